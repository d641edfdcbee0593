#pragma once
// The bill of one table before and while it is paid: the lines of its open
// orders, each line's buffet flag, the customer and the totals; the device's
// cart holds a copy of the lines for the customer display. Pay, the check
// list and the receipt save run here; the dialog shows what this decides.
//
// One Pay, one receipt: a tap while Pay is under way does nothing, and the
// guard is released when the payment dialog closes unpaid or a save fails.
// The receipt runs through the save journal (rule: finish): a bill of this
// table left unfinished - by a failure, a closed preview or a closed app - is
// finished as it was paid by the next Pay or the next opening of the
// preview, never written anew. The table's reset closes every open order of
// the table, so a bill is paid only when the table holds exactly its lines,
// and the table closed only when every open order is paid; an order that
// came onto it meanwhile becomes the table's next bill, shown here, and
// paying it closes the table with both bills' orders. The
// check list of the same bill is finished under its number; one of another
// bill is cleared first.
//
// Other tills pay the same tables: a receipt names the orders it covers, and
// an order covered by any till's standing receipt is paid (never offered,
// never keeping a table open). The receipt's save among tills is
// TableBillSave's; this shows what it decides.

#include "CounterSaleReceipt.h"
#include "tills/PaidBillSteps.h"
#include "tills/PaidOrders.h"
#include "tills/PaymentOutcome.h"
#include "ReceiptUpdate.h"
#include "SaleSummary.h"
#include "tills/TableBillSave.h"
#include "tills/TakenOverPayments.h"
#include "client/ReadState.h"
#include "client/SaleReplyRecords.h"
#include "documents/SaveJournal.h"
#include "records/CustomerModel.h"
#include "records/OrderGroupItemModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class PreviewReceiptDialogState : public QObject
{
    Q_OBJECT
public:
    PreviewReceiptDialogState(QString tableNo, QString tableName, QString customerCode, QObject *parent = nullptr);

    const QString tableNo;
    const QString tableName;

    // Read from the preferences when loading starts.
    QString cloudID;
    QString deviceID;
    QString userName;
    QString serviceChargeSetting = QStringLiteral("0");
    QString taxType = QStringLiteral("N");
    QString taxRate = QStringLiteral("0");
    QString posID;

    QList<OrderGroupItemModel> OrderGroupItem;
    QStringList buffet;   // one flag per line of OrderGroupItem
    QList<myAPI::BuffetList> buffetList;

    QString customerCode;   // the bill's customer (billCustomerCode)
    QString customerName;
    QString discountPercent;
    QList<CustomerModel> customerInfo;
    QList<CustomerModel> customerList;

    // Totals of the last summary.
    sale::SaleSummary summary;
    QString orderType = QStringLiteral("1");
    QString discountText;
    QString serviceText;
    QString taxText;
    QString grandTotal = QStringLiteral("0");   // the amount due as decimal text

    int payTapCount = 0;

    // The lines, flags and totals are all there (false after a failed read:
    // Pay then pays nothing).
    bool loaded() const { return m_loaded; }
    QString loadError() const { return m_loadError; }
    // The bill not read, for the read-again bar (text(), readAgain(): the
    // whole opening again).
    ReadState *reads() { return &m_reads; }
    bool isSaving() const { return m_save->isSaving() || m_takingOver; }

    // Loading: preferences, cart emptied and prepared, lines, buffet flags,
    // customer, customers for the picker, POS number, summary with the cart
    // filled from the lines. Emits loadingChanged(true) first and
    // loadingChanged(false) at the end, whatever happened. The first post
    // left without an answer, or a read of the bill that fails, ends it
    // there, told: what comes after it is not sent.
    QCoro::Task<> doInitial();
    void getBuffet();
    QCoro::Task<> doGetCustomerInfo(QString code);
    // The totals, then (fillCart) the device's cart replaced by the lines,
    // then the customer display. False when the cart or the lines' numbers
    // failed.
    QCoro::Task<bool> doSaleSummary(bool fillCart);

    // The picker's callback: the table's orders take the new customer, the
    // lines are read again with their flags and totals, the cart replaced.
    QCoro::Task<bool> saveCustomer(QString code, QString name);

    // The Pay button's first half, before the payment dialog.
    enum class PayStart {
        Busy,              // another Pay is under way
        NotAllowed,        // the user lacks the receipt right
        NothingToPay,      // no lines, or the bill could not be read
        MoreThanOneCustomer,
        AskPosID,          // the device has no POS number yet
        Open,              // open the payment dialog for grandTotal
        // A receipt taken over (on any till) holds a payment for orders of
        // this bill (payMessage names the receipt, its till and the amount):
        // the cashier confirms before the guests are charged again
        // (confirmPayAgain), then Pay again. Asked on every Pay until the
        // orders are paid.
        ConfirmPayAgain,
        Failed             // the service failed; payMessage says why
    };
    QCoro::Task<PayStart> beginPay();
    // After "AskPosID" answered Yes: the number created and stored.
    QCoro::Task<bool> createPosID();
    void releasePay() { payTapCount = 0; }
    QString payMessage;

    // The payment dialog's save: receipt number, header, payments, gateway
    // reference, lines, stock, then the table's orders closed. Emits
    // progress and then receiptSaved or saveFailed.
    QCoro::Task<bool> saveReceipt(PaymentOutcome payment);
    // Takes over another till's receipt that the preview showed
    // (takeOverOffered) after the cashier confirmed: one in progress is
    // cancelled when it is still in progress, unchanged and old enough, and
    // its orders become payable; one paid whose till stopped before its
    // lines is finished here (lines, stock, the table closed). The bill is
    // read again. unfinishedHandled says what happened; true when the
    // receipt no longer holds the orders.
    QCoro::Task<bool> takeOver(QString receiptNo);
    // The cashier confirmed charging the guests after ConfirmPayAgain: the
    // next Pay goes on, unless what is stored on the cancelled receipts
    // changed meanwhile.
    void confirmPayAgain();
    // The receipts in progress holding orders of this table, as last read.
    const QList<paidorders::Receipt> &heldReceipts() const { return m_held; }
    // What explains the bill as it stands (orders paid or being paid on
    // another till, what a take-over found): shown on the preview for as
    // long as it holds, not only in a passing snack bar.
    const QStringList &standingNotes() const { return m_standingNotes; }
    QString receiptNo() const { return m_save->receiptNo(); }
    QString stockNo() const { return m_save->stockNo(); }
    PaymentOutcome lastPayment() const { return m_save->lastPayment(); }
    // The header of the receipt the last save stored (it may be one an
    // earlier preview left unfinished), and its payment line.
    const BillHeaderModel &savedHeader() const { return m_save->savedHeader(); }
    QString savedPayWith() const { return m_save->savedPayWith(); }
    // The preview's opening: a bill of this table left unfinished is
    // finished (unfinishedHandled says so). False when it could not be yet.
    QCoro::Task<bool> finishUnfinished();
    // Paid orders waiting for the table's close (another order came onto
    // it) are closed once nothing unpaid is left on the table; until then
    // that other order is the bill shown.
    QCoro::Task<bool> closeWaiting();
    // The same for every table with a bill left unfinished (the sale
    // screen's start); the notes say what became of each.
    static QCoro::Task<QList<NoticeText>> finishAllUnfinished();

    // The payment dialog's check list: number, the device's preview rows,
    // lines, header, payments. The number on success, "" on failure
    // (checkListFailed says why).
    QCoro::Task<QString> saveCheckList(PaymentOutcome payment);

    // The first receipt printer of the print path (the check list: of the
    // shared pool) prints the document; the screen's `prompts` ask the print question.
    // `again`: a reprint, which never opens the cash drawer.
    QCoro::Task<ReceiptPrintResult> doPrintReceipt(QString receiptNo, PrintJobs::Prompts prompts = {},
                                                   bool again = false);
    QCoro::Task<ReceiptPrintResult> doPrintCheckList(QString checkListNo, PrintJobs::Prompts prompts = {});

    // The receipt-number dialog's close: the customer display's QR cleared
    // and the cart emptied.
    QCoro::Task<myAPI::WriteResult> clearSale();
    // The close button: the cart emptied (a failure is only logged: the
    // next bill empties it first).
    QCoro::Task<> closeCart();

    // What the bill header holds, taken from the current totals and customer.
    ReceiptUpdate::TableBill tableBill() const;

signals:
    void loadingChanged(bool loading);
    void linesChanged();
    void customerChanged();
    void totalsChanged();
    void customersChanged();
    void loadFailed(const QString &message);
    void customerSelected(const QString &customerCode, const QString &tableNo);
    void customerChangeFailed(const QString &message);
    void progress(double percent);
    void receiptSaved(const QString &receiptNo);
    void saveFailed(const QString &message);
    void checkListFailed(const QString &message);
    void unfinishedHandled(const QString &message);
    // Another till's receipt in progress has held orders of this table long
    // enough to be taken over; `question` names the till, its age and what
    // is stored on it. Offered only to a user who may cancel receipts.
    void takeOverOffered(const QString &receiptNo, const QString &question);
    void standingNotesChanged();
    // The opening finished a bill left unfinished (for its reprint).
    void unfinishedFinished(const QString &receiptNo);

private:
    QCoro::Task<bool> readLines();
    // The lines read again with their totals, the cart filled anew.
    QCoro::Task<> readAgain();
    // Clears a check list left of another bill; why it could not be cleared ("" when cleared).
    QCoro::Task<QString> undoCheckList();
    void setStandingNotes(const QStringList &notes);
    QCoro::Task<bool> finishStopped(paidorders::Receipt paid);

    bool m_loaded = false;
    QString m_loadError;
    // Sets the bill's failure ("" once read); the bar follows it.
    void setLoadError(const QString &error);
    ReadState m_reads{[this] { return doInitial(); }};
    bool m_takingOver = false;
    bool m_checkListRunning = false;
    QList<paidorders::Receipt> m_held;   // receipts in progress holding orders here
    QList<paidorders::Receipt> m_paidUnfinished;   // paid elsewhere, their lines never written
    QList<OrderGroupItemModel> m_allLines;   // the table's lines as last read, paid ones too
    QStringList m_standingNotes;
    // Payments on cancelled receipts covering this bill's orders, as last
    // read; what the cashier confirmed of it for the next Pay.
    QString m_paidElsewhereCheck;
    QString m_payAgainConfirmed;
    TableBillSave *m_save;
};
