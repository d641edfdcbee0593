/*
 * Feeds the department list and prepares a department for its editor. The product types are read
 * before the departments and kept, because doEditProcess() needs them to add missing link rows. It
 * then reads the department's links, stores them and emits editRequested, on which the page opens
 * the editor. The outcome of the product type read is noted under a key of its own, so
 * readWhatFailed() can repeat that read alone.
 */
#include "DepartmentState.h"

#include "client/WriteAll.h"
#include "client/CatalogueApi.h"

#include <QPointer>

#include <vector>

DepartmentState::DepartmentState(QObject *parent)
    : SortableListState({QStringLiteral("GetDepartmentList.php"), nullptr, nullptr, nullptr, "menu.department"}, parent)
{
}

namespace {
const QString kTypesRead = QStringLiteral("productTypes");
}

QCoro::Task<> DepartmentState::readProductTypes()
{
    QPointer<DepartmentState> self(this);
    QCoro::Task<QList<ListViewModel>> read = myAPI::getProductTypeListView();
    const auto types = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    // Noted whichever way the read went, because hasFailed(kTypesRead) later decides whether to
    // read again and whether a row may be edited.
    noteRead(kTypesRead, types.failure);
    if (!types)
        co_return;
    m_productTypes = *types.value;
    emit productTypesChanged();
}

QCoro::Task<> DepartmentState::doInitial()
{
    QPointer<DepartmentState> self(this);
    co_await readProductTypes();
    if (!self)
        co_return;
    co_await getData();
}

QCoro::Task<> DepartmentState::readWhatFailed()
{
    QPointer<DepartmentState> self(this);
    if (hasFailed(kTypesRead)) {
        co_await readProductTypes();
        if (!self)
            co_return;
    }
    co_await SortableListState::readWhatFailed();
}

QCoro::Task<> DepartmentState::doEditProcess(int index)
{
    QPointer<DepartmentState> self(this);
    // The busy check keeps a second tap from starting another run during the waits below; two runs
    // would both write m_links and ask for an editor.
    if (busy() || index < 0 || index >= rows().size())
        co_return;
    if (hasFailed(kTypesRead)) {
        // Which types it serves cannot be shown without them.
        emit message(reads()->text());
        co_return;
    }
    // Taken before the first wait, so the writes and the read use the same department whatever
    // happens to rows() meanwhile.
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
        QCoro::Task<QList<DepartmentProductTypeModel>> read = myAPI::getDepartmentProductType(departmentID);
        const auto linksRead = co_await myAPI::tryRead(std::move(read));
        failure = linksRead.failure;
        links = linksRead.value;
    }
    if (!self)
        co_return;
    setBusy(false);
    // links has no value if adding the rows failed, as the read is then skipped, or if the read
    // itself failed. The general text is used when no failure text came along.
    if (!failure.isEmpty() || !links) {
        emit message(failure.isEmpty() ? qtTrId("masters.ListNotRead") : failure);
        co_return;
    }
    // Stored before editRequested goes out, because the page's slot runs during the emit and
    // copies links() into the dialog.
    m_links = *links;
    emit linksChanged();
    emit editRequested(index);
}

void DepartmentState::actionBack(const QString &mode, int index, const QString &recordID, const QString &name)
{
    Q_UNUSED(recordID);
    // The editor reports an added department with record id "-1", so only a new read can bring its
    // real id. An edited one keeps its row and id, and changing the name is enough.
    if (mode == QLatin1String("Add")) {
        getData();
        return;
    }
    renameRow(index, name);
}
