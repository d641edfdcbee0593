#pragma once
// The save of one table's bill, from Pay to the table's close, among tills
// that pay the same tables. The bill preview shows the bill and asks; this
// stores it.
//
// The receipt runs through the save journal (rule: finish): a bill of this
// table left unfinished - by a failure, a closed preview or a closed app - is
// finished as it was paid by the next Pay or the next opening of the
// preview, never written anew. A receipt names the orders it covers; an
// order covered by any till's standing receipt is paid. Before the first
// write the bill must be what the table holds; after its header it stands
// only when no other till's receipt for its orders came first (else it is
// taken back before anything is charged); a kept bill goes on only while its
// receipt stands (KeptReceipt.h). The table's reset closes every open order
// of the table, so it is sent only when each is paid; a billed order moved
// to another table meanwhile is brought back and closed here.

#include "PaidBillSteps.h"
#include "PaidOrders.h"
#include "PaymentOutcome.h"
#include "BillRecords.h"
#include "KeptReceipt.h"
#include "documents/SaveJournal.h"
#include "records/OrderGroupItemModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tablebill {

// The standing receipts of any till that cover orders of `lines` (orders
// this till keeps for the table's close need no read); not read: no value,
// and its failure says why. `listing`: the receipts as listed for this
// opening of the bill (none: listed afresh).
QCoro::Task<myAPI::ListResult<paidorders::Receipt>> paidElsewhere(QString tableNo, QList<OrderGroupItemModel> lines,
                                                                  std::shared_ptr<paidorders::Listing> listing = {});
// The table's lines without those of orders paid on this till whose table
// close is still to come, and those `paid` covers.
QList<OrderGroupItemModel> unpaidLines(const QString &tableNo, const QList<OrderGroupItemModel> &lines,
                                       const QList<paidorders::Receipt> &paid);

} // namespace tablebill

class TableBillSave : public QObject
{
    Q_OBJECT
public:
    TableBillSave(QString tableNo, QString tableName, QObject *parent = nullptr);

    const QString tableNo;
    const QString tableName;

    // What a new Pay stores: the bill as the preview shows it.
    struct Bill {
        ReceiptUpdate::TableBill totals;
        QList<OrderGroupItemModel> lines;
        QStringList buffetFlags;   // one per line
        QString cloudId;
    };
    // Reads the bill again (lines, totals, the cart) after it changed
    // under a Pay or was taken back; set by the preview.
    std::function<QCoro::Task<void>()> readAgain;

    bool isSaving() const { return m_saving; }

    // The payment dialog's save: receipt number, header, payments, gateway
    // reference, lines, stock, then the table's orders closed. Emits
    // progress and then receiptSaved or saveFailed. A same-second tie with
    // another till is paid again by itself, in the tied tills' order.
    QCoro::Task<bool> saveReceipt(PaymentOutcome payment, Bill bill);
    // Between the tied tills' second tries, per place in their order.
    static int tieGapMs;

    // A bill of this table left unfinished is finished (unfinishedHandled
    // says so). False when it could not be yet.
    QCoro::Task<bool> finishUnfinished();
    // Paid orders waiting for the table's close (another order came onto
    // it) are closed once nothing unpaid is left on the table.
    QCoro::Task<bool> closeWaiting();
    // The same for every table with a bill left unfinished (the sale
    // screen's start); the notes say what became of each.
    static QCoro::Task<QList<NoticeText>> finishAllUnfinished();

    // Finishes `paid`, another till's receipt of this table that is paid
    // but whose till stopped before its lines (paidorders::mayFinish), after
    // the cashier confirmed: its lines from `lines` of the orders it covers
    // (with their buffet flags), its stock out, the table closed. Its till,
    // back, finds its lines stored and writes nothing twice.
    QCoro::Task<bool> finishStopped(paidorders::Receipt paid, QList<OrderGroupItemModel> lines,
                                    QStringList buffetFlags);

    QString receiptNo() const { return m_receiptNo; }
    QString stockNo() const { return m_stockNo; }
    PaymentOutcome lastPayment() const { return m_payment; }
    // The header of the receipt the last save stored (it may be one an
    // earlier preview left unfinished), and its payment line.
    const BillHeaderModel &savedHeader() const { return m_savedHeader; }
    QString savedPayWith() const { return m_savedPayWith; }

    // The journal kind of table bills.
    static const QString kBillKind;
    // Told that a stored bill's receipt is due, just before the bill's
    // record goes (so in the same commit); `printNow` when no Pay is there to
    // print it (a bill finished later). Set by the sale, which prints.
    using ReceiptDue = std::function<void(const QString &receiptNo, bool printNow)>;
    static ReceiptDue &receiptDue();

signals:
    void progress(double percent);
    void receiptSaved(const QString &receiptNo);
    void saveFailed(const QString &message);
    void unfinishedHandled(const QString &message);
    // The opening finished a bill left unfinished (for its reprint).
    void unfinishedFinished(const QString &receiptNo);

private:
    // One Pay; `quietTie`: a same-second tie is paid again by the caller
    // without a word to the cashier.
    QCoro::Task<bool> saveReceiptOnce(PaymentOutcome payment, Bill bill, bool quietTie);
    // `j` holds the table's bill. True also when the bill ended without
    // being the table's (m_lostNote says why). `resumed`: kept from an
    // earlier try, its receipt may be gone since.
    QCoro::Task<bool> finishKeptBill(journal::SaveJournal j, bool resumed = false);
    // A kept bill's receipt still stands first for its orders; else it ends.
    QCoro::Task<bool> stillStanding(journal::SaveJournal j, paidbill::PaidBill bill);
    // Our header is not among the standing ones: cancelled since (the bill
    // ends, said), else the save stops for now.
    QCoro::Task<bool> endIfCancelled(journal::SaveJournal j, paidbill::PaidBill bill);
    // What the cashier is told of a receipt cancelled under this save.
    QCoro::Task<NoticeText> toldOnCancelled(paidbill::PaidBill bill, keptreceipt::Finish finish);
    // The bill ends without another write; `why` is what the cashier is told.
    QCoro::Task<bool> overtaken(journal::SaveJournal j, paidbill::PaidBill bill, NoticeText why);
    // Before the first write and after the header: the bill stands only when
    // no other till's receipt covers its orders first.
    QCoro::Task<bool> storeHeaderOnce(journal::SaveJournal j, paidbill::PaidBill bill);
    // Takes back what the bill stored and forgets it; m_lostNote = `why`.
    QCoro::Task<bool> takeBack(journal::SaveJournal j, paidbill::PaidBill bill, NoticeText why);
    // Closes the billed orders wherever they stand now: moved ones come back
    // first; none closed while an unpaid order shares the table.
    QCoro::Task<bool> closeBilled(journal::SaveJournal j);
    // The table's reset as the step `step` of `j` (which holds it); false,
    // and said, when it was not stored.
    QCoro::Task<bool> closeTable(journal::SaveJournal j, QString step);
    // The notes of a bill just stored: that it was finished when left by an
    // `earlier` try, the table's close waiting, the stock moves to check.
    void toldFinishedBill(bool earlier);
    void fail(const char *stepId, const NoticeText &why);
    // The save stopped at `r`'s step: `why`, or what `r` says, led by what
    // the service holds (nothing, part of the bill, or maybe a write).
    void failAt(const journal::RunResult &r, const NoticeText &why = {});
    // What the cashier is told (unfinishedHandled, saveFailed), also kept as
    // text ids: a start's notes are shown in the language chosen later.
    void say(const NoticeText &note);
    void sayFailed(const NoticeText &note);

    bool m_saving = false;
    bool m_finishingOther = false;   // finishStopped: the receipt is another till's
    bool m_paying = false;   // saveReceipt: its Pay prints the receipt
    NoticeText m_closeNote;   // the bill is stored, its table closes with the next bill
    NoticeText m_lostNote;    // the bill ended without being the table's: why
    int m_tieRank = -1;    // taken back on a same-second tie: place among the tied
    QList<NoticeText> m_stockNotes;   // items whose on-hand move is in doubt
    QList<NoticeText> m_told;
    PaymentOutcome m_payment;
    QString m_receiptNo;
    QString m_stockNo;
    BillHeaderModel m_savedHeader;
    QString m_savedPayWith;
};
