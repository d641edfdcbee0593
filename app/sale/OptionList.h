#pragma once
// The option items of a group as check rows under the title "app.Option".

#include "client/SaleReplyRecords.h"

#include <QGroupBox>
#include <QList>

class QCheckBox;

class OptionList : public QGroupBox
{
    Q_OBJECT
public:
    explicit OptionList(QWidget *parent = nullptr);
    void setItems(const QList<myAPI::ProductChoiceOption> &items, const QList<bool> &ticks);
    QList<QCheckBox *> boxes() const { return m_boxes; }

signals:
    void changed(int index, bool ticked);

private:
    QList<QCheckBox *> m_boxes;
};
