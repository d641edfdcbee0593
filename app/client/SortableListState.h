#pragma once
// A master list the owner keeps (product types, remarks, departments, option
// groups, coupons, tables, order types, zones): the rows one list script
// answers in the service's order, one-row saves read as result codes, deletes
// that take effect only when the service made them, and, where the list has a
// sort script, the order a drag stores as every row's place from 0. Positions
// always come from the list as last read, so a move never posts stale places.
// One long step at a time: while one runs (`busy()`), another is refused.

#include "client/ApiCore.h"
#include "client/ReadState.h"
#include "records/ListViewModel.h"
#include "shell/MasterSaveResult.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class ReorderListModel;

class SortableListState : public QObject
{
    Q_OBJECT
public:
    // The calls of one kind of list; a missing call is a step the list does not offer.
    struct Calls {
        QString listScript;  // answers Status, RecordID, Description, SortID
        // Record id ("-1" adds) and name; answers a result code.
        QCoro::Task<QString> (*save)(QString recordId, QString description) = nullptr;
        // Deletes the row or takes it out of use.
        QCoro::Task<myAPI::WriteResult> (*remove)(QString recordId) = nullptr;
        // Stores one row's place; none: the list keeps the service's order.
        QCoro::Task<myAPI::WriteResult> (*sort)(QString recordId, QString position) = nullptr;
        const char *fieldLabel = "";  // the name field's label key
    };

    explicit SortableListState(Calls calls, QObject *parent = nullptr);

    const QList<ListViewModel> &rows() const { return m_rows; }
    ReorderListModel *model() const { return m_model; }
    const char *fieldLabel() const { return m_calls.fieldLabel; }
    // Whether the last read of the list failed (service down or refused), as distinct from an empty list.
    bool readFailed() const { return m_readFailed; }
    // The screen's failed reads, one per line, naming each read and why
    // (text(), "" when every read answered), for the read-again bar.
    ReadState *reads() { return &m_reads; }
    bool anyReadFailed() const { return m_reads.any(); }
    bool busy() const { return m_busy; }
    // Row indexes in the order in which the rows are to be stored; renewed
    // as 0 .. n - 1 whenever the rows are replaced.
    const QList<int> &positions() const { return m_positions; }

    // What the screen reads when it opens; the list alone unless a kind reads more first.
    virtual QCoro::Task<> doInitial();
    // Reads the list. On failure the rows shown before stay, readFailed()
    // and reads() say so; false.
    QCoro::Task<bool> getData();
    // The refresh: what failed, and the list in any case.
    QCoro::Task<> refresh();
    // Saves one row ("-1" adds; the mode is the dialog's and not posted). True
    // when the service stored it or had nothing to change. A rename shows in
    // place with "app.Save", an addition says "app.Add : text" and reads the
    // list anew, a duplicate names the text; a blank name is refused unsent.
    QCoro::Task<bool> saveData(QString mode, QString recordID, int index, QString text);
    // Deletes the row (after reasonToKeep); it leaves the list only when the
    // service took it out ("app.Delete : text"), and the list is read anew.
    QCoro::Task<bool> deleteData(QString recordID, QString text);
    // A row dropped elsewhere, with old and new as the list reports them (a
    // row dragged downwards reports one past where it lands). Every row's place
    // is posted at once; the list is read after the last answer, so it shows
    // the order the service has either way.
    QCoro::Task<bool> moveRow(int from, int to);

signals:
    void rowsChanged();
    // A long step starts (true) or ends (false).
    void processing(bool on);
    void message(const QString &text);
    // Every position post of a move was answered, before the list is read again.
    void positionsPosted(int posts, int failed);

protected:
    // The rows of the list; no value, with the failure named, when they could not be read.
    virtual QCoro::Task<myAPI::ListResult<ListViewModel>> readRows();
    // Why the row must stay ("" when it may go); asked before the delete and
    // again when the service refuses it.
    virtual QCoro::Task<QString> reasonToKeep(QString recordID, QString text);
    // What follows a stored delete (a failure text, or "").
    virtual QCoro::Task<QString> afterDelete(QString recordID);

    // Reads again what failed (the list, or what a kind reads before it).
    virtual QCoro::Task<> readWhatFailed();
    void setBusy(bool on);
    // Notes what became of the read `key` ("" failure: it answered).
    void noteRead(const QString &key, const QString &failure) { m_reads.note(key, failure); }
    bool hasFailed(const QString &key) const { return m_reads.has(key); }
    // The key of the list's own read.
    static QString listRead() { return QStringLiteral("list"); }
    // A blank name is refused before anything is sent ("<label> app.MustBeEnter").
    bool refuseBlank(const QString &text);
    void setRows(const QList<ListViewModel> &rows);
    // Shows a stored rename in place.
    void renameRow(int index, const QString &text);
    // For a list of richer records: awaits `read`, keeps its records in `kept`
    // (as they were when the read failed) and answers their rows (record id and text).
    template <class R>
    QCoro::Task<myAPI::ListResult<ListViewModel>> readRecords(QCoro::Task<QList<R>> read, QList<R> &kept,
                                                                 QString R::*id, QString R::*text);

private:
    Calls m_calls;
    QList<ListViewModel> m_rows;
    QList<int> m_positions;
    ReorderListModel *m_model = nullptr;
    bool m_readFailed = false;
    bool m_busy = false;
    ReadState m_reads{[this] { return readWhatFailed(); }};
};

template <class R>
QCoro::Task<myAPI::ListResult<ListViewModel>> SortableListState::readRecords(QCoro::Task<QList<R>> read,
                                                                             QList<R> &kept, QString R::*id,
                                                                             QString R::*text)
{
    QPointer<SortableListState> self(this);
    const myAPI::ReadOutcome<QList<R>> records = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return myAPI::ListResult<ListViewModel>::failing(records.failure);
    if (!records)
        co_return myAPI::ListResult<ListViewModel>::failing(records.failure);
    kept = *records.value;
    QList<ListViewModel> rows;
    for (const R &r : std::as_const(kept)) {
        ListViewModel row;
        row.recordID = r.*id;
        row.description = r.*text;
        rows.append(row);
    }
    co_return myAPI::ListResult<ListViewModel>(rows);
}
