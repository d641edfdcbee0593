#pragma once
// The save of a counter sale once it is paid: the cart as a kitchen order,
// a receipt number, the bill header, the payment rows, the bill lines and the
// stock-out document; then the receipt
// print and, when the receipt-number dialog closes, the customer display and
// the cart cleared and the sale's own order closed. No widget here: the sale
// screen shows the progress, the failures and the dialogs.
//
// Every step runs through the save journal (documents/SaveJournal.h), so what
// is stored survives a failure, a closed screen and a closed app. Rule: a Pay
// for the same cart and payment finishes the sale left unfinished; any other
// Pay, and the sale screen's start, undo it (receipt cancelled, order
// cancelled, stock known moved returned) and say so. A sale whose every step
// is stored is finished instead, never undone. An on-hand move in doubt is
// never moved either way: the user is told which item to check. One Pay, one
// receipt: a save that runs ignores a second one.
//
// Every till sells on the shop's counter table (GetDefaultPosTable). Its
// reset closes the sale there once every open order on it is paid
// (CounterClose.h); until then the close is kept and tried again. A sale on
// any other table is refused before anything is written when the table holds
// an open order that is not the sale's own: the table's reset would close it
// unpaid.
//
// A sale left unfinished is settled when the cashier leaves it (Back,
// sign-out, the app's next start: settleLeft), not only at the next sale
// screen, so a given-up sale does not stay on the counter as a payable order.

#include "CounterSaleInput.h"
#include "tills/PaymentOutcome.h"
#include "ReceiptUpdate.h"
#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"
#include "tills/CounterClose.h"
#include "tills/KeptReceipt.h"
#include "tills/PaidOrders.h"

#include <QHash>
#include "documents/SaveJournal.h"
#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "records/StockHeaderModel.h"
#include "shell/Money.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class CounterSaleReceipt : public QObject
{
    Q_OBJECT
public:
    explicit CounterSaleReceipt(QObject *parent = nullptr);

    // What the last save wrote (kept for the receipt dialog and the print).
    QString orderNo;
    QString receiptNo;
    QString stockNo;
    int stockLineCount = 0;
    BillHeaderModel billHeader;

    bool isSaving() const { return m_saving; }
    // A save stopped half way and kept its numbers for a retry.
    bool hasUnfinishedSave() const;

    // Settles every counter sale a closed screen, app or crash left
    // unfinished: finished when every step is stored, else undone; the notes
    // say which (empty: nothing was left). False when one could not be
    // settled yet (the service not reached): it stays kept.
    QCoro::Task<bool> undoUnfinished();
    QStringList notes;   // of the last undoUnfinished or savePOS

    // Runs the save; true when every record is stored. Emits progress at 30,
    // 60, 80 and 90 %, then saved(), or failed() with the step and why.
    // A call while a save runs does nothing and gives false.
    QCoro::Task<bool> savePOS(CounterSaleInput input, PaymentOutcome payment);

    // The receipt printers of the terminal's print path; the first one prints
    // the receipt ("NEW"). The screen's `prompts` ask the print question.
    QCoro::Task<ReceiptPrintResult> doPrintReceipt(QString receiptNo, PrintJobs::Prompts prompts = {});

    // The close of the receipt-number dialog: the customer display's QR
    // cleared and the terminal's cart emptied; stops at the first failure.
    QCoro::Task<myAPI::WriteResult> clearSale(QString deviceId);
    // Then the sale's table reset for the kitchen display. On the shop's
    // counter table only once every open order there is paid; until then the
    // close is kept (nothing to tell the cashier) and tried again.
    // On another table where an order came meanwhile, the sale's own order
    // (paid: never cancelled) is moved to the counter table and closed there,
    // and the other stays open for its bill. Until this is stored the sale
    // keeps a record, so a receipt dialog left by a closed app or a service
    // that was down still gets its order closed.
    QCoro::Task<myAPI::WriteResult> resetTable(QString showKds, QString tableNo, QString orderNo);
    // Clears and closes what paid sales left open; false when one could not
    // be done yet (it stays kept, and a close that waits for another till's
    // sale is tried again in `retryAfterMs`). `clearedOnly`: only the sales
    // whose receipt dialog closed (a retry beside the next sale must not
    // empty its cart).
    QCoro::Task<bool> finishResets(bool clearedOnly = false);

    // The cashier left the sale screen, signed out, or the app started: every
    // counter sale left unfinished is settled (finished when stored whole,
    // else undone) and kept closes are tried, in the background on the
    // app-wide object, whose signals say what was done.
    static QCoro::Task<bool> settleLeft();
    static CounterSaleReceipt *appWide();
    // Between tries of a kept close; 0: not tried again by a timer.
    static int retryAfterMs;

    // The records of a save, as written.
    static OrderHeaderModel orderHeaderOf(const CounterSaleInput &in, const QString &orderNo);
    static QList<OrderDetailModel> orderLinesOf(const CounterSaleInput &in, const QString &orderNo);
    static BillHeaderModel billHeaderOf(const CounterSaleInput &in, const PaymentOutcome &pay,
                                        const QString &receiptNo, const QString &orderNo,
                                        const QString &changeAmount);
    // The part of the bill paid in cash: the total of a cash ("CS") payment, the
    // cash rows of a split, "0" otherwise.
    static QString cashAmountOf(const CounterSaleInput &in, const PaymentOutcome &pay);

    // The journal kind of counter sales, and what identifies one sale.
    static const QString kJournalKind;
    // Paid sales whose order is not closed yet, by order number
    // (tableclose::counterResetKind).
    static const QString kResetKind;
    static QString fingerprintOf(const CounterSaleInput &in, const PaymentOutcome &pay);

signals:
    void progress(double percent);
    void saved(const QString &receiptNo, const QString &orderNo);
    void failed(const QString &message);
    // A sale left unfinished was undone; the message says which.
    void unfinishedHandled(const QString &message);
    // Another till's receipt in progress has held the counter table long
    // enough to be taken over; `question` names the till and its age.
    void takeOverOffered(const QString &receiptNo, const QString &question);
    // settleLeft ended; `all`: every sale left unfinished is settled.
    void leftSettled(bool all);
    // A sale left unfinished with its payment kept was finished (paid and
    // stored) or undone; `amount` is its total as stored.
    void leftSaleSettled(const QString &receiptNo, const QString &amount, bool finished);

private:
    QCoro::Task<bool> run(journal::SaveJournal j, CounterSaleInput in, PaymentOutcome pay);
    QCoro::Task<bool> undo(QString key);
    // The held sale finished or undone by what its journal holds.
    QCoro::Task<bool> settle(journal::SaveJournal j);
    // Its receipt was finished by another till: forgotten, and said.
    void endFinishedElsewhere(journal::SaveJournal j, const paidbill::PaidBill &bill);
    // The sale's receipt was taken over by another till while it was kept:
    // its order is cancelled, the sale forgotten and the cashier told.
    QCoro::Task<void> endTakenOver(journal::SaveJournal j, paidbill::PaidBill bill, keptreceipt::Finish finish);
    // Says which orders a close closed unpaid (seen unpaid there too long),
    // and offers receipts in progress that hold it for take-over.
    static void tellClosedUnpaid(const counterclose::Result &r);
public:
    // The cashier confirmed taking over a receipt the app-wide object
    // offered (takeOverOffered): cancelled when still in progress and old
    // enough; the closes it held go on.
    static QCoro::Task<bool> takeOverAtCounter(QString receiptNo);
private:
    // tableclose::othersOnTable for a sale: one without a table stands beside no order.
    static QCoro::Task<QStringList> othersBesideSale(QString tableNo, QString ownOrder, bool heldIsOther = true);
    // Why a sale on the table is refused before anything is written; "" when not.
    static QCoro::Task<QString> refusalOfTable(QString tableNo);
    // `counter`: the shop's counter table as read by the caller (nullopt: not read).
    static QCoro::Task<counterclose::Result> closeOrder(QString showKds, QString tableNo, QString orderNo,
                                                        std::optional<QString> counter);
    // What this till knows of the counter table's orders.
    static counterclose::Known knownAtCounter(const QString &counter);
    // After an undo on the counter table: closes what is paid there.
    static QCoro::Task<void> closePaidAtCounter(QString showKds, QString tableNo);
    static void scheduleRetry();
    static void keepReset(const QString &order, const QString &device, const QString &showKds,
                          const QString &table);
    void fail(const char *stepId, const QString &why);
    // The sale stopped at `r`'s step: `why`, or what `r` says (the till's
    // disk after a part was stored: what the service holds, after
    // `storedBefore`, what an earlier run of the sale stored).
    void failAt(const journal::RunResult &r, const QString &why = QString(), const QString &storedBefore = QString());
    void takeNumbers(const QString &key);

    bool m_saving = false;
    QString m_key;   // journal key of the sale this object saves
    QString m_undoFailure;   // why the last unfinished sale could not be undone ("" when unknown)
    QHash<QString, paidorders::Receipt> m_offered;   // offered for take-over, by receipt
};
