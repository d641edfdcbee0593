/*
 * Adds tables and zone-table links to a sortable master list, whose base supplies the rows, the
 * busy flag and the handling of new zones. An edit is refused while the table read stands as
 * failed. doEditProcess first has the missing links added and then reads them into links; the
 * editor changes the ticks there, and saveZone writes them back after the name.
 */
#include "ZoneState.h"

#include "client/AdminApi.h"
#include "client/TryRead.h"
#include "client/WriteAll.h"

#include <QPointer>

ZoneState::ZoneState(QObject *parent)
    : SortableListState({QStringLiteral("GetZoneActiveList.php"), &myAPI::updateZone, &myAPI::deleteZone, nullptr,
                         "app.Zone"},
                        parent)
{
}

namespace {
// The table read is noted and later asked for under this one key, so both uses must match.
const QString kTablesRead = QStringLiteral("tables");
}

QCoro::Task<> ZoneState::readTables()
{
    QPointer<ZoneState> self(this);
    QCoro::Task<QList<myAPI::TableList>> read = myAPI::getTableList();
    const auto tableRead = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    noteRead(kTablesRead, tableRead.failure);
    // A failed read leaves tables read earlier in place; it is the noted failure that blocks
    // editing.
    if (tableRead)
        tables = *tableRead.value;
}

QCoro::Task<> ZoneState::doInitial()
{
    QPointer<ZoneState> self(this);
    co_await readTables();
    if (!self)
        co_return;
    co_await getData();
}

QCoro::Task<> ZoneState::readWhatFailed()
{
    QPointer<ZoneState> self(this);
    if (hasFailed(kTablesRead)) {
        co_await readTables();
        if (!self)
            co_return;
    }
    co_await SortableListState::readWhatFailed();
}

QCoro::Task<bool> ZoneState::doEditProcess(int index)
{
    if (busy() || index < 0 || index >= rows().size())
        co_return false;
    if (hasFailed(kTablesRead)) {
        // Its links would leave out every table not read.
        emit message(reads()->text());
        co_return false;
    }
    QPointer<ZoneState> self(this);
    // Each later exit with the object still alive must pass setBusy(false), or every further edit
    // and save would be refused.
    setBusy(true);
    // Copied before the first wait, since the rows may change while the links are added.
    const QString zoneID = rows().at(index).recordID;
    myAPI::WriteResult linked;
    for (const auto &t : std::as_const(tables)) {
        linked = co_await myAPI::addNotExistZoneTable(zoneID, t.recordID);
        if (!self)
            co_return false;
        if (!linked.ok())
            break;
    }
    bool read = linked.ok();
    if (read) {
        myAPI::Fields f{{QStringLiteral("sZoneID"), zoneID}};
        const auto rows = co_await myAPI::readListChecked<ZoneTableModel>(QStringLiteral("GetZoneTableList.php"), f);
        if (!self)
            co_return false;
        read = rows.has_value();
        // A failed read empties links, so the ticks of a zone edited before cannot be taken for
        // this one's.
        links = rows.value_or(QList<ZoneTableModel>{});
    }
    setBusy(false);
    // Two failures meet here. If every link was accepted, it was the read that failed and the
    // general loading text is shown; otherwise the message comes from the refused link.
    if (!read)
        emit message(linked.ok() ? qtTrId("app.ErrorLoading") : linked.userMessage());
    co_return read;
}

QCoro::Task<bool> ZoneState::saveZone(QString mode, int index, QString recordID, QString name)
{
    // A new zone goes to the base class with -1 for both ID and index. No ticks are written, and
    // the checks below apply to edits only.
    if (mode == QLatin1String("Add")) {
        const QString added = QStringLiteral("-1");
        co_return co_await saveData(mode, added, -1, name);
    }
    if (busy() || refuseBlank(name))
        co_return false;
    if (hasFailed(kTablesRead)) {
        // The ticks were made from a table list that was not read.
        emit message(reads()->text());
        co_return false;
    }
    QPointer<ZoneState> self(this);
    setBusy(true);
    QCoro::Task<QString> save = myAPI::updateZone(recordID, name);
    const MasterSaveResult result = co_await saveResultOf(std::move(save));
    if (!self)
        co_return false;
    if (!result.isDone()) {
        setBusy(false);
        emit message(result.problemText(name));
        co_return false;
    }
    // The name went through: now every tick, in list order, each one awaited.
    myAPI::WriteResult ticks;
    // A copy, so that links changed or replaced during the waits cannot disturb the loop.
    const auto ticked = links;
    for (const auto &l : ticked) {
        ticks = co_await myAPI::updateZoneTableItem(l.zoneID, l.tableID, l.selectCheck);
        if (!self)
            co_return false;
        // The name is already stored by now. If the third of five ticks fails, the name and two
        // ticks stay written, the row is not renamed and the editor stays open; another save sends
        // everything again.
        if (!ticks.ok())
            break;
    }
    setBusy(false);
    if (!ticks.ok()) {
        emit message(ticks.userMessage());
        co_return false;
    }
    renameRow(index, name);
    emit message(qtTrId("app.Save"));
    co_return true;
}
