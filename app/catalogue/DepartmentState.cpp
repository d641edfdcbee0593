#include "DepartmentState.h"

#include "client/WriteAll.h"
#include "client/CatalogueApi.h"

#include <QPointer>

#include <vector>

DepartmentState::DepartmentState(QObject *parent)
    : SortableListState({QStringLiteral("GetDepartmentList.php"), nullptr, nullptr, nullptr, "menu.department"}, parent)
{
}

QCoro::Task<> DepartmentState::doInitial()
{
    QPointer<DepartmentState> self(this);
    try {
        const QList<ListViewModel> types = co_await myAPI::getProductTypeListView();
        if (!self)
            co_return;
        m_productTypes = types;
        emit productTypesChanged();
    } catch (const myAPI::ApiError &) {
        if (!self)
            co_return;
        emit loadFailed(qtTrId("masters.ListNotRead"));
    }
    co_await getData();
}

QCoro::Task<> DepartmentState::doEditProcess(int index)
{
    QPointer<DepartmentState> self(this);
    if (busy() || index < 0 || index >= rows().size())
        co_return;
    const QString departmentID = rows().at(index).recordID;
    setBusy(true);
    // The service adds a link row only where none exists yet; all are
    // answered before the links are read, so none is missing from the editor.
    std::vector<QCoro::Task<myAPI::WriteResult>> pending;
    for (const ListViewModel &type : std::as_const(m_productTypes))
        pending.push_back(myAPI::addNotExistProductTypeItem(departmentID, type.recordID));
    const WritesOutcome added = co_await awaitAll(std::move(pending));
    QString failure = added.firstFailure;
    if (!self)
        co_return;
    std::optional<QList<DepartmentProductTypeModel>> links;
    if (failure.isEmpty()) {
        try {
            links = co_await myAPI::getDepartmentProductType(departmentID);
        } catch (const myAPI::ApiError &) {
            failure = qtTrId("masters.ListNotRead");
        }
    }
    if (!self)
        co_return;
    setBusy(false);
    if (!failure.isEmpty() || !links) {
        emit message(failure.isEmpty() ? qtTrId("masters.ListNotRead") : failure);
        co_return;
    }
    m_links = *links;
    emit linksChanged();
    emit editRequested(index);
}

void DepartmentState::actionBack(const QString &mode, int index, const QString &recordID, const QString &name)
{
    Q_UNUSED(recordID);
    if (mode == QLatin1String("Add")) {
        getData();
        return;
    }
    renameRow(index, name);
}
