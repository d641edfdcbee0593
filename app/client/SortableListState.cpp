/*
 * Keeps the rows of one list in step with the service: each save, delete or move is posted first,
 * and the rows then change by a rename in place or a new read. The long steps share m_busy, which
 * is set before their first wait and cleared on the way out. The object may be destroyed during
 * any wait, so a QPointer is checked before members are touched again. Results reach the screen
 * through signals as well as the returned bool.
 */
#include "SortableListState.h"

#include "client/ApiCore.h"
#include "client/WriteAll.h"
#include "shell/ReorderListModel.h"

#include <QPointer>

#include <vector>

SortableListState::SortableListState(Calls calls, QObject *parent)
    : QObject(parent), m_calls(std::move(calls)), m_model(new ReorderListModel(this))
{
    m_model->setReorderable(m_calls.sort != nullptr);
    // The task moveRow returns is not awaited here; QCoro tasks start at once, so the move runs on
    // by itself and reports through signals.
    if (m_model->reorderable())
        connect(m_model, &ReorderListModel::rowMoved, this, [this](int from, int to) { moveRow(from, to); });
}

void SortableListState::setBusy(bool on)
{
    m_busy = on;
    emit processing(on);
}

bool SortableListState::refuseBlank(const QString &text)
{
    // Blanks alone count as empty, but the text itself is not trimmed for the save.
    if (!text.trimmed().isEmpty())
        return false;
    emit message(qtTrId(m_calls.fieldLabel) + QLatin1Char(' ') + qtTrId("app.MustBeEnter"));
    return true;
}

void SortableListState::setRows(const QList<ListViewModel> &rows)
{
    // moveRow passes m_rows itself to restore the screen; assigning the list to itself changes
    // nothing.
    m_rows = rows;
    m_positions = ReorderListModel::freshPositions(int(rows.size()));
    QList<ReorderListModel::Row> shown;
    shown.reserve(rows.size());
    for (const ListViewModel &r : rows)
        shown.append({r.recordID, r.description});
    m_model->setRows(shown);
    emit rowsChanged();
}

void SortableListState::renameRow(int index, const QString &text)
{
    // An index outside the list is ignored, so a row that is not shown cannot be renamed by
    // mistake.
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].description = text;
    m_model->setText(index, text);
    emit rowsChanged();
}

QCoro::Task<> SortableListState::doInitial()
{
    co_await getData();
}

QCoro::Task<myAPI::ListResult<ListViewModel>> SortableListState::readRows()
{
    const QString script = m_calls.listScript;
    const myAPI::Fields none;
    co_return co_await myAPI::readListChecked<ListViewModel>(script, none);
}

// By default no row is held back; a kind whose rows are in use elsewhere overrides this to name
// the reason.
QCoro::Task<QString> SortableListState::reasonToKeep(QString recordID, QString text)
{
    Q_UNUSED(recordID);
    Q_UNUSED(text);
    co_return QString();
}

QCoro::Task<QString> SortableListState::afterDelete(QString recordID)
{
    Q_UNUSED(recordID);
    co_return QString();
}

// Does not look at m_busy, because saveData, deleteData and moveRow call it while they hold it.
QCoro::Task<bool> SortableListState::getData()
{
    QPointer<SortableListState> self(this);
    const myAPI::ListResult<ListViewModel> read = co_await readRows();
    if (!self)
        co_return false;
    m_readFailed = !read.has_value();
    // A failed read keeps the rows shown before: never an empty list in its place.
    if (read)
        setRows(*read);
    noteRead(listRead(), read ? QString() : read.failure);
    co_return read.has_value();
}

QCoro::Task<> SortableListState::readWhatFailed()
{
    if (hasFailed(listRead()))
        co_await getData();
}

QCoro::Task<> SortableListState::refresh()
{
    QPointer<SortableListState> self(this);
    // Taken before the repeat, since a successful read clears the mark. If the list had failed,
    // readWhatFailed() has just read it, and a second read would be wasted.
    const bool listFailed = hasFailed(listRead());
    co_await readWhatFailed();
    if (!self || listFailed)
        co_return;
    co_await getData();
}

QCoro::Task<bool> SortableListState::saveData(QString mode, QString recordID, int index, QString text)
{
    Q_UNUSED(mode);
    if (m_busy || !m_calls.save)
        co_return false;
    if (refuseBlank(text))
        co_return false;
    QPointer<SortableListState> self(this);
    setBusy(true);
    QCoro::Task<QString> save = m_calls.save(recordID, text);
    const MasterSaveResult result = co_await saveResultOf(std::move(save));
    if (!self)
        co_return false;
    bool stored = true;
    using Code = MasterSaveResult::Code;
    switch (result.code()) {
    case Code::UpdateComplete:
        renameRow(index, text);
        emit message(qtTrId("app.Save"));
        break;
    case Code::AddComplete:
        emit message(qtTrId("app.Add") + QStringLiteral(" : ") + text);
        co_await getData();
        break;
    case Code::AddNoChange:
    case Code::UpdateNoChange: {
        // Nothing differed: an earlier try (its reply lost) stored it. The
        // list shows what the service holds; unread, the name as sent.
        emit message(qtTrId("app.Save"));
        const myAPI::ListResult<ListViewModel> read = co_await readRows();
        if (!self)
            co_return false;
        if (read) {
            m_readFailed = false;
            setRows(*read);
            noteRead(listRead(), QString());
        } else if (result.code() == Code::UpdateNoChange) {
            // Only a rename has a row to correct in place; after an unchanged addition with no
            // list to show, the rows stay as they are.
            renameRow(index, text);
        }
        break;
    }
    case Code::AddErrorDuplicate:
        stored = false;
        emit message(result.problemText(text));
        // The name exists on the service, perhaps in a row not shown yet, so the list is read
        // again.
        co_await getData();
        break;
    default:
        // A duplicate rename, an empty or unknown answer, or no answer at all.
        stored = false;
        emit message(result.problemText(text));
        break;
    }
    // The reads inside the switch may have outlived the object; the result is still returned, but
    // the busy flag is gone with it.
    if (self)
        setBusy(false);
    co_return stored;
}

QCoro::Task<bool> SortableListState::deleteData(QString recordID, QString text)
{
    if (m_busy || !m_calls.remove)
        co_return false;
    QPointer<SortableListState> self(this);
    // Set before reasonToKeep(), which may wait on the service; otherwise a second step could
    // start in the meantime.
    setBusy(true);
    const QString keep = co_await reasonToKeep(recordID, text);
    if (!self)
        co_return false;
    if (!keep.isEmpty()) {
        setBusy(false);
        emit message(keep);
        co_return false;
    }
    const myAPI::WriteResult r = co_await m_calls.remove(recordID);
    if (!self)
        co_return false;
    if (!r.ok()) {
        // Something may have come to depend on the row in between.
        QString why;
        // Only a refusal is worth asking about; when the service was not reached, the result's own
        // message says why.
        if (r.refused())
            why = co_await reasonToKeep(recordID, text);
        if (!self)
            co_return false;
        setBusy(false);
        emit message(why.isEmpty() ? r.userMessage() : why);
        co_return false;
    }
    emit message(qtTrId("app.Delete") + QStringLiteral(" : ") + text);
    const QString after = co_await afterDelete(recordID);
    if (!self)
        co_return false;
    // A failure in the follow-up is told but does not change the result: the row itself is
    // deleted.
    if (!after.isEmpty())
        emit message(after);
    // The list as the service now has it: later moves post from these rows.
    co_await getData();
    if (self)
        setBusy(false);
    co_return true;
}

QCoro::Task<bool> SortableListState::moveRow(int from, int to)
{
    if (!m_calls.sort || from < 0 || from >= m_rows.size())
        co_return false;
    if (m_busy) {
        // The list already moved the row on screen: put it back.
        setRows(m_rows);
        co_return false;
    }
    QPointer<SortableListState> self(this);
    setBusy(true);
    // m_positions holds row indexes in the wanted order, while m_rows keeps the order last read.
    // With rows A, B, C and A dragged to the end, the positions are 1, 2, 0, so B gets place 0, C
    // place 1 and A place 2.
    m_positions = ReorderListModel::movePosition(m_positions, from, to);
    QStringList ids;
    for (const ListViewModel &r : std::as_const(m_rows))
        ids << r.recordID;
    const QList<ReorderListModel::SortPost> posts = ReorderListModel::sortPosts(ids, m_positions);

    // Every row carries its absolute place, so the posts may arrive in any
    // order: all start at once, and the list is read only after the last answer.
    std::vector<QCoro::Task<myAPI::WriteResult>> pending;
    pending.reserve(posts.size());
    for (const ReorderListModel::SortPost &p : posts)
        pending.push_back(m_calls.sort(p.recordID, p.position));
    // Tasks can be moved but not copied, so the whole vector is handed over.
    const WritesOutcome stored = co_await awaitAll(std::move(pending));
    if (!self)
        co_return false;
    emit positionsPosted(stored.count, stored.failed);
    // Either way the list shows the order the service now has.
    co_await getData();
    if (!self)
        co_return false;
    // Busy holds until the list has been read, so another drag cannot start from rows about to be
    // replaced.
    setBusy(false);
    if (stored.ok())
        emit message(qtTrId("app.Save"));
    else
        emit message(qtTrId("masters.OrderNotSaved") + QLatin1Char(' ') + stored.firstFailure);
    co_return stored.ok();
}
