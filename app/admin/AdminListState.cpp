/*
 * Keeps a master list in step with the service through four scripts: read, save, take out of use
 * and sort. Each write holds the busy flag while it waits for the service, so a second write is
 * turned away, and clears it before telling the user the outcome. The service's copy rules: after
 * an add, a duplicate, a delete or a move the rows are read again and put into the model, while a
 * plain rename is patched in place. The subclasses give their script names, and the table list
 * adds a check for open orders.
 */
#include "AdminListState.h"

#include "client/ApiCore.h"
#include "records/OrderTableModel.h"
#include "shell/MasterSaveResult.h"
#include "shell/ReorderListModel.h"

#include <QDebug>
#include <QPointer>

AdminListState::AdminListState(Scripts scripts, QObject *parent)
    : QObject(parent), m_scripts(std::move(scripts)), m_model(new ReorderListModel(this))
{
}

// The scripts are given by position: list, save, take out of use, sort, then the label key.
SeatState::SeatState(QObject *parent)
    : AdminListState({QStringLiteral("GetTableView.php"), QStringLiteral("UpdateTable.php"),
                       QStringLiteral("InActiveTable.php"), QStringLiteral("UpdateTableSort.php"), "app.Seat"},
                      parent)
{
}

OrderTypeState::OrderTypeState(QObject *parent)
    : AdminListState({QStringLiteral("GetOrderType.php"), QStringLiteral("UpdateOrderType.php"),
                       QStringLiteral("InActiveOrderType.php"), QStringLiteral("UpdateOrderTypeSort.php"),
                       "app.OrderType"},
                      parent)
{
}

QCoro::Task<QString> AdminListState::reasonToKeep(QString recordID, QString name)
{
    Q_UNUSED(recordID);
    Q_UNUSED(name);
    co_return QString();
}

QCoro::Task<QString> SeatState::reasonToKeep(QString recordID, QString name)
{
    Q_UNUSED(recordID);
    // The tables that have open orders, by name (names are unique among tables in use).
    myAPI::Fields f{{QStringLiteral("sShowTable"), QStringLiteral("0")}, {QStringLiteral("sZoneID"), QString()}};
    // A failed read is not taken as "no open orders": the row is kept and the user is told the
    // check could not be made.
    const auto open = co_await myAPI::readListChecked<OrderTableModel>(QStringLiteral("GetTableOrderView.php"), f);
    if (!open)
        co_return qtTrId("admin.TableOrdersNotChecked").arg(name);
    for (const OrderTableModel &t : *open)
        if (t.tableName == name)
            co_return qtTrId("admin.TableHasOpenOrder").arg(name);
    co_return QString();
}

QCoro::Task<> AdminListState::doInitial()
{
    co_await getData();
}

void AdminListState::showIn(ReorderListModel *model, const QList<ListViewModel> &rows)
{
    QList<ReorderListModel::Row> shown;
    for (const auto &r : rows)
        shown.append({r.recordID, r.description});
    model->setRows(shown);
}

void AdminListState::showRows()
{
    showIn(m_model, rows);
    emit rowsChanged();
}

void AdminListState::setBusy(bool on)
{
    m_busy = on;
    emit busyChanged(on);
}

QCoro::Task<bool> AdminListState::getData()
{
    // The state can be destroyed while the reply is awaited, so each coroutine that uses members
    // after a wait tests such a pointer first.
    QPointer<AdminListState> self(this);
    myAPI::Fields f;
    const auto read = co_await myAPI::readListChecked<ListViewModel>(m_scripts.list, f);
    if (!self)
        co_return false;
    // A failed read empties the rows before the message goes out, so no later move can post from
    // an outdated list.
    rows = read.value_or(QList<ListViewModel>{});
    showRows();
    if (!read)
        emit message(qtTrId("app.ErrorLoading"));
    co_return read.has_value();
}

// The strings are taken by value: callers may drop the task and let their own strings go while
// this still waits for the service.
QCoro::Task<bool> AdminListState::saveData(QString mode, QString recordID, int index, QString name)
{
    Q_UNUSED(mode);
    if (m_busy)
        co_return false;
    if (name.trimmed().isEmpty()) {
        emit message(qtTrId(m_scripts.fieldLabel) + QLatin1Char(' ') + qtTrId("app.MustBeEnter"));
        co_return false;
    }
    QPointer<AdminListState> self(this);
    setBusy(true);
    // This value stands if the post throws, so an unreached service ends in the default case below
    // with its problem text.
    MasterSaveResult result = MasterSaveResult::notReached();
    try {
        myAPI::Fields f{{QStringLiteral("sRecordID"), recordID}, {QStringLiteral("sDescription"), name}};
        const myAPI::Reply reply = co_await myAPI::post(m_scripts.save, f);
        // A reply that is not ok has its body ignored; the empty text goes through the same parser
        // instead.
        result = reply.ok() ? MasterSaveResult::fromReply(QString::fromUtf8(reply.body))
                            : MasterSaveResult::fromReply(QString());
    } catch (const myAPI::ApiError &e) {
        qWarning() << "save not reached:" << e.what();
    }
    if (!self)
        co_return false;
    // Cleared before any message or return, as the page reopens its dialog only when the state is
    // no longer busy.
    setBusy(false);
    using Code = MasterSaveResult::Code;
    switch (result.code()) {
    case Code::UpdateComplete:
        // The index is -1 for an added row, and the rows may have been replaced during the wait,
        // so it is checked before use.
        if (index >= 0 && index < rows.size()) {
            rows[index].description = name;
            m_model->setText(index, name);
        }
        emit message(qtTrId("app.Save"));
        co_return true;
    case Code::AddComplete:
        emit message(qtTrId("app.Add") + QStringLiteral(" : ") + name);
        co_await getData();
        co_return true;
    // Nothing to change counts as stored, but without a message or a new read.
    case Code::AddNoChange:
    case Code::UpdateNoChange:
        co_return true;
    case Code::AddErrorDuplicate:
        emit message(result.problemText(name));
        co_await getData();
        co_return false;
    default:
        emit message(result.problemText(result.isDuplicate() ? name : QString()));
        co_return false;
    }
}

QCoro::Task<bool> AdminListState::deleteData(QString recordID, QString name)
{
    if (m_busy)
        co_return false;
    QPointer<AdminListState> self(this);
    setBusy(true);
    // Busy is already set here, so no other write can start between this check and the post that
    // relies on it.
    const QString keep = co_await reasonToKeep(recordID, name);
    if (!self)
        co_return false;
    if (!keep.isEmpty()) {
        setBusy(false);
        emit message(keep);
        co_return false;
    }
    myAPI::Fields f{{QStringLiteral("sRecordID"), recordID}};
    const myAPI::WriteResult r = co_await myAPI::postWrite(m_scripts.inactive, f);
    if (!self)
        co_return false;
    if (!r.ok()) {
        // An order may have been opened in between.
        QString why;
        // Only a refusal by the service is worth asking about again; any other failure goes
        // straight to its own message.
        if (r.refused())
            why = co_await reasonToKeep(recordID, name);
        if (!self)
            co_return false;
        setBusy(false);
        emit message(why.isEmpty() ? r.userMessage() : why);
        co_return false;
    }
    setBusy(false);
    emit message(qtTrId("app.Delete") + QStringLiteral(" : ") + name);
    // The list as the service now has it: later moves post from these rows.
    co_await getData();
    co_return true;
}

QCoro::Task<bool> AdminListState::moveRow(int from, int to)
{
    // Only the source row is checked here; the insertion point goes to the model's helper as it
    // came.
    if (m_busy || from < 0 || from >= rows.size())
        co_return false;
    QPointer<AdminListState> self(this);
    setBusy(true);
    QStringList ids;
    for (const auto &r : rows)
        ids.append(r.recordID);
    const QList<int> order = ReorderListModel::movePosition(ReorderListModel::freshPositions(int(ids.size())), from, to);
    const auto posts = ReorderListModel::sortPosts(ids, order);
    myAPI::WriteResult last;
    for (const auto &p : posts) {
        myAPI::Fields f{{QStringLiteral("sRecordID"), p.recordID}, {QStringLiteral("sSort"), p.position}};
        last = co_await myAPI::postWrite(m_scripts.sort, f);
        if (!self)
            co_return false;
        // The first failed post ends the run. Positions already posted stay with the service,
        // which is why the list is read again below on failure too.
        if (!last.ok())
            break;
    }
    setBusy(false);
    co_await getData();
    if (!self)
        co_return false;
    emit message(last.ok() ? qtTrId("app.Save") : last.userMessage());
    co_return last.ok();
}
