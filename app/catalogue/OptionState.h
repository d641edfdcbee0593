#pragma once
#include "client/SortableListState.h"
#include "records/OptionModel.h"

#include <QList>

// The option groups, in the service's order; a group opens in its own editor.
class OptionState : public SortableListState
{
    Q_OBJECT
public:
    explicit OptionState(QObject *parent = nullptr);

    // The groups as read, row for row with rows().
    const QList<OptionModel> &options() const { return m_options; }

    // The group dialog's callback after a save: "Add" reads the groups anew,
    // "Edit" renames the row in place.
    void actionBack(const QString &mode, int index, const QString &recordID, const QString &name);

protected:
    QCoro::Task<myAPI::ListResult<ListViewModel>> readRows() override;

private:
    QList<OptionModel> m_options;
};
