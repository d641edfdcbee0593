#pragma once
// Shift closing without a window: the signed-in user's receipts of a range of
// days that no shift has closed yet, their payment groups, and the closing
// (shift number, receipts stamped, one cash-book line per payment group,
// and last the shift record).

#include "shell/Money.h"
#include "records/PrepareCloseShiftModel.h"
#include "records/ViewListPaymentGroupModel.h"
#include "documents/BooksClaim.h"
#include "documents/ReceiptStates.h"
#include "documents/SaveJournal.h"
#include "client/ReadState.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class CloseShiftState : public QObject
{
    Q_OBJECT
public:
    explicit CloseShiftState(QObject *parent = nullptr);

    QDate dateFrom;
    QDate dateTo;
    QList<PrepareCloseShiftModel> PrepareShiftCloseData;
    QList<ViewListPaymentGroupModel> paymentGroupList;
    // Each listed receipt's state, in the same order.
    QList<receiptstates::Receipt> receiptStates;
    Money totalAmount;

    QCoro::Task<> doInitial();
    // Both lists of the range; false when a read failed (the lists stay).
    QCoro::Task<bool> loadPrepareCloseShift();
    // A picked date that differs from the current one reloads; true then.
    QCoro::Task<bool> selectDateFrom(QDate date);
    QCoro::Task<bool> selectDateTo(QDate date);

    // The failed read of the range's receipts, and the receipts whose state
    // could not be read, for the read-again bar (text(), readAgain(): the
    // range read again).
    ReadState *reads() { return &m_reads; }

    // The range as the service takes it.
    QString rangeFrom() const;
    QString rangeTo() const;
    // The sum of the paid receipts (a cancelled sale brought no money in, one
    // in progress none yet); "0" with no rows, else "#,##0.00".
    QString buildSummary();
    // The total handed to the summary dialogs (shortest decimal text).
    QString totalText() const;
    // The listed receipt `row` is in progress (its payments not stored in full).
    bool inProgress(int row) const;
    // Its state could not be read: shown "?", not counted, not closed.
    bool notRead(int row) const;
    bool paid(int row) const;
    // A card's payment text: the payment type, "in progress at POS02 since
    // 10:41", or "?" for a receipt not read.
    QString paymentText(int row) const;
    // Active receipts in the list: only they can be closed.
    int activeReceipts() const;
    // Why none of them can be closed now (none paid: each waits for its
    // payments or could not be read); "" when one can.
    QString nothingPaid() const;

    // SettledElsewhere: another run of the same close, or another till's,
    // closed it meanwhile. Held: another till's close holds the books
    // (heldBooks(); told, or offered to take over once stale).
    using CloseResult = booksclaim::Closed;
    // Closes the shift once across tills (booksclaim::close): the receipts
    // still open are read again, the books claimed, and only the first
    // claim goes on, with the receipts, payment groups and total open at
    // that moment, recorded on this terminal before its first write; once
    // that may be stored, a retry, a reopened screen or the next start
    // finishes that recorded shift with its one number (rule: finish), so
    // no second shift is begun and nothing is booked or stamped twice.
    // A receipt is closed only paid: the shift books exactly the payments
    // of the receipts it stamps; one in progress (its payments short of its
    // total) waits for a later close, and one cancelled meanwhile is left
    // out. Each write that books goes only while the claim still holds; a
    // close taken over part-way stops and says what it stored and which
    // till took over. `takeOver`: the claim line of another till's close
    // the user agreed to take over.
    QCoro::Task<CloseResult> doCloseShiftProcess(QString takeOver = QString());
    bool busy() const { return m_books.busy; }
    // The close that held the books when the last close stopped on it.
    const booksclaim::Holder &heldBooks() const { return m_books.held; }
    booksclaim::ScreenClose &books() { return m_books; }
    // The number of a shift close left part-way, or "".
    QString unfinishedShift() const;
    journal::SaveJournal journal() const;

signals:
    void receiptsChanged();
    void loading(bool on);
    void message(const QString &text);  // red snack bar
    void told(const QString &text);     // closed, finished, or settled elsewhere
    // Another till's close has held the books past the take-over age: the
    // screen asks this, and on yes closes again with heldBooks().recordId.
    void takeOverOffered(const QString &question);

private:
    // A failed read of another range than the one shown leaves nothing
    // listed: the other range's receipts would read as this one's.
    void failRange(const QString &failure);
    const receiptstates::Receipt *stateOf(int row) const;
    int m_loadSerial = 0;
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_shownRange;
    // What a close records once the books are its own: the receipts still
    // open, their payment groups and total, as just read.
    QCoro::Task<booksclaim::Recorded> recordShift(journal::SaveJournal j);
    // The shift as the document its close writes.
    class ShiftDocument;
    booksclaim::ScreenClose m_books;
};
