#pragma once
// The choice rows of a product as radio rows under a titled box.

#include "client/SaleReplyRecords.h"

#include <QGroupBox>

class QButtonGroup;

class ChoiceList : public QGroupBox
{
    Q_OBJECT
public:
    // `firstIndex` -1 marks no row.
    ChoiceList(int firstIndex, const QList<myAPI::ProductChoice> &rows, const QString &title,
               QWidget *parent = nullptr);
    int checkedIndex() const;
    void setChecked(int index);

signals:
    void changed(int index);

private:
    QButtonGroup *m_group;
};
