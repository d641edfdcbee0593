/*
 * Keeps the rows of one catalogue list and mirrors them into the model the view shows. getData()
 * fills them from the list script, while saveThrough() and deleteThrough() wait for a write and
 * then bring the rows into line with its result. m_rows and the model must keep the same order,
 * because renameRow() uses one index for both. Each wait is followed by a test that the state
 * still exists.
 */
#include "MasterListState.h"

#include "WriteAll.h"

#include "client/ApiCore.h"
#include "shell/ReorderListModel.h"

#include <QPointer>

MasterListState::MasterListState(QString listScript, QObject *parent)
    : CatalogueState(parent), m_listScript(std::move(listScript)), m_model(new ReorderListModel(this))
{
    m_model->setReorderable(false);
}

void MasterListState::setRows(const QList<ListViewModel> &rows)
{
    m_rows = rows;
    QList<ReorderListModel::Row> shown;
    shown.reserve(rows.size());
    for (const ListViewModel &r : rows)
        shown.append({r.recordID, r.description});
    m_model->setRows(shown);
    emit rowsChanged();
}

void MasterListState::renameRow(int index, const QString &text)
{
    // An index outside the list, such as -1 for no row, is ignored without a signal.
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].description = text;
    m_model->setText(index, text);
    emit rowsChanged();
}

// Goes by record id and not by index, so it still hits the right row if the list was read again
// meanwhile.
void MasterListState::removeRecord(const QString &recordID)
{
    QList<ListViewModel> kept;
    for (const ListViewModel &r : std::as_const(m_rows))
        if (r.recordID != recordID)
            kept.append(r);
    setRows(kept);
}

QCoro::Task<QList<ListViewModel>> MasterListState::getData()
{
    QPointer<MasterListState> self(this);
    // The old rows go before the read starts, so a failed read leaves the list empty.
    setRows({});
    const QString script = m_listScript;
    const myAPI::Fields none;
    const myAPI::ListResult<ListViewModel> read = co_await myAPI::readListChecked<ListViewModel>(script, none);
    if (!self)
        co_return {};
    // An empty list that was read properly is not a failure; only a missing result sets the flag.
    m_readFailed = !read.has_value();
    if (!read) {
        emit loadFailed(qtTrId("masters.ListNotRead"));
        co_return {};
    }
    setRows(*read);
    co_return *read;
}

QCoro::Task<> MasterListState::applySaveResult(MasterSaveResult result, int index, QString text)
{
    QPointer<MasterListState> self(this);
    switch (result.code()) {
    case MasterSaveResult::Code::UpdateComplete:
        renameRow(index, text);
        emit message(qtTrId("app.Save"));
        break;
    case MasterSaveResult::Code::AddComplete:
        emit message(qtTrId("app.Add") + QStringLiteral(" : ") + text);
        // The added row is not appended here; it appears through this new read.
        co_await getData();
        break;
    case MasterSaveResult::Code::AddErrorDuplicate:
        emit message(result.problemText(text));
        co_await getData();
        break;
    case MasterSaveResult::Code::AddNoChange:
    case MasterSaveResult::Code::UpdateNoChange:
        break;
    default:
        // A duplicate rename, an empty or unknown answer, or no answer at all.
        if (self)
            emit message(result.problemText(text));
        break;
    }
}

QCoro::Task<> MasterListState::saveThrough(QCoro::Task<QString> save, int index, QString text)
{
    QPointer<MasterListState> self(this);
    emit processing(true);
    const MasterSaveResult result = co_await saveResultOf(std::move(save));
    if (!self)
        co_return;
    // Includes the new read after an add, so the processing display stays on until the list is up
    // to date.
    co_await applySaveResult(result, index, text);
    if (self)
        emit processing(false);
}

QCoro::Task<bool> MasterListState::deleteThrough(QCoro::Task<myAPI::WriteResult> remove, QString recordID,
                                             QString text)
{
    QPointer<MasterListState> self(this);
    emit processing(true);
    const myAPI::WriteResult done = co_await remove;
    if (!self)
        co_return false;
    emit processing(false);
    // A failed delete keeps the row and shows the reason; the row is removed only once the write
    // has succeeded.
    if (!done.ok()) {
        emit message(done.userMessage());
        co_return false;
    }
    removeRecord(recordID);
    emit message(qtTrId("app.Delete") + QStringLiteral(" : ") + text);
    co_return true;
}
