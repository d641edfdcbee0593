#pragma once
#include "CatalogueState.h"
#include "records/OptionModel.h"

#include <QList>

#include <qcoro/qcorotask.h>

class ReorderListModel;

// The option groups, in the service's order.
class OptionState : public CatalogueState
{
    Q_OBJECT
public:
    explicit OptionState(QObject *parent = nullptr);

    const QList<OptionModel> &rows() const { return m_rows; }
    ReorderListModel *model() const { return m_model; }

    QCoro::Task<> doInitial();
    QCoro::Task<> getData();
    // The group dialog's callback after a save: "Add" reads the groups anew,
    // "Edit" renames the row in place.
    void actionBack(const QString &mode, int index, const QString &recordID, const QString &name);

signals:
    void rowsChanged();

private:
    void setRows(const QList<OptionModel> &rows);

    QList<OptionModel> m_rows;
    ReorderListModel *m_model = nullptr;
};
