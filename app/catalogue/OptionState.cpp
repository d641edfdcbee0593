/*
 * Reads the option groups and keeps the full records in m_options beside the rows the list shows.
 * Saving and deleting happen in the group's dialog, which reports back through actionBack.
 */
#include "OptionState.h"

#include "client/CatalogueApi.h"


OptionState::OptionState(QObject *parent)
    : SortableListState({QString(), nullptr, nullptr, nullptr, "app.Option"}, parent)
{
}

QCoro::Task<myAPI::ListResult<ListViewModel>> OptionState::readRows()
{
    QCoro::Task<QList<OptionModel>> read = myAPI::getOptionList();
    co_return co_await readRecords(std::move(read), m_options, &OptionModel::recordID, &OptionModel::optionName);
}

void OptionState::actionBack(const QString &mode, int index, const QString &recordID, const QString &name)
{
    Q_UNUSED(recordID);
    if (mode == QLatin1String("Add")) {
        getData();
        return;
    }
    if (index < 0 || index >= m_options.size())
        return;
    // The record and the row must both change: the editor takes its starting name from options().
    m_options[index].optionName = name;
    renameRow(index, name);
}
