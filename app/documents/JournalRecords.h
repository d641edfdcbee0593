#pragma once
// What each document kind keeps in the save journal (SaveJournal.h), as
// typed records: the only place a stored key is spelt. A property's name is
// its key on disk (or the class info "key:<property>" names it), so a
// journal an older build left on a till reads the same; keep the names and
// types as they are. Read with j.record<R>(), keep with j.put(r).
//
// Kind by kind, with the code that runs its steps:
//   kitchen order "TableOrder" (sale/OrderWriter, OrderSteps): KitchenOrderRecord,
//     TableOrderRecord, KitchenDepartmentRecord per department
//   counter sale "CounterSale" (sale/CounterSaleReceipt): CounterSaleRecord,
//     with the kitchen order's and the paid bill's
//   counter table reset "CounterSaleReset" (sale/CounterSaleReceipt):
//     CounterSaleResetRecord
//   table bill "TableBill" (tills/TableBillSave, PaidBillSteps):
//     TableBillRecord, PaidBillRecord
//   table close "TableClose" (tills/PaidBillSteps): TableCloseRecord
//   check list "CheckList" (sale/PreviewReceiptDialogState): CheckListRecord
//   shift close "shift-close" (checkout/CloseShiftState): ShiftCloseRecord,
//     ShiftGroupBookingRecord per group, DocumentHeadRecord, BooksClaimRecord
//   cash-book close "ledger-close" (checkout/LedgerState): CashBookShownRecord,
//     CashBookRecord, DocumentHeadRecord, BooksClaimRecord
//   receipt cancel "receipt-cancel" (checkout/ReceiptCancel): ReceiptCancelRecord,
//     and its stock return's StockDocumentRecord, DocumentHeadRecord, BooksClaimRecord
//   stock adjustment "stock-adjust" (stock/StockAdjustState, StockDocument):
//     StockDocumentRecord, StockCountRecord, StockLineCountRecord per line,
//     DocumentHeadRecord
//   clear-then-add sequences "ChoiceRows", "PrinterLinks", "DailyTotals"
//     (SaveSequence): SequenceRecord

#include "SaveJournal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace journal {

// --- The documents of the books and stock documents (DocumentSteps) ---

// The number's type, the number drawn ("" when it went without one) and
// the day the document began (for the read-backs' date range).
struct DocumentHeadRecord {
    Q_GADGET
    Q_PROPERTY(QString docType MEMBER docType)
    Q_PROPERTY(QString docNo MEMBER docNo)
    Q_PROPERTY(QDate date MEMBER date)
public:
    QString docType;
    QString docNo;
    QDate date;
};

// The claim on the books (BooksClaim): whose working list holds it, what it
// claims, another till's claim that held the books, the claim line the
// user agreed to take over, and the close that took this one over (found
// by the check before a write).
struct BooksClaimRecord {
    Q_GADGET
    Q_PROPERTY(QString claimUser MEMBER claimUser)
    Q_PROPERTY(QString claimOn MEMBER claimOn)
    Q_PROPERTY(QString heldBy MEMBER heldBy)
    Q_PROPERTY(QString heldLine MEMBER heldLine)
    Q_PROPERTY(QString heldDevice MEMBER heldDevice)
    Q_PROPERTY(QVariant heldSince MEMBER heldSince)   // seconds since the epoch, or none
    Q_PROPERTY(QString takeOver MEMBER takeOver)
    Q_PROPERTY(bool takenOver MEMBER takenOver)
    Q_PROPERTY(QString takenBy MEMBER takenBy)
    Q_PROPERTY(QString takenDevice MEMBER takenDevice)
    Q_PROPERTY(QString takenNote MEMBER takenNote)
    Q_PROPERTY(QString tookOver MEMBER tookOver)
    Q_PROPERTY(QString tookLine MEMBER tookLine)
    Q_PROPERTY(QString takenAdopted MEMBER takenAdopted)
    Q_PROPERTY(QString scope MEMBER scope)
    Q_PROPERTY(QString tookScope MEMBER tookScope)
    Q_PROPERTY(QString tookScopeLine MEMBER tookScopeLine)
    Q_PROPERTY(QStringList tookChain MEMBER tookChain)
    Q_PROPERTY(QStringList tookScopes MEMBER tookScopes)
    Q_PROPERTY(QStringList tookScopeLines MEMBER tookScopeLines)
    Q_PROPERTY(QString tookSince MEMBER tookSince)
public:
    QString claimUser;
    QString claimOn;
    QString heldBy;
    QString heldLine;
    QString heldDevice;
    QVariant heldSince;
    QString takeOver;
    bool takenOver = false;   // our claim was gone at a check before a write
    QString takenBy;          // the close that took it over ("" when unknown)
    QString takenDevice;      // its till's device id
    QString takenNote;        // the note line that names it, removed once told
    QString tookOver;         // the close this one took over ("" when none)
    QString tookLine;         // that close's claim line, removed at the take-over
    QString takenAdopted;     // what the taker booked of this close's stamps, from its note ("" unknown)
    QString scope;            // what this close may stamp, kept in a line of its own before it does
    QString tookScope;        // the scope of the close taken over ("" none read)
    QString tookScopeLine;    // its line, removed at this close's release
    // The close taken over and every close it had taken over in turn (its
    // notes name them), first the one taken; their dates lines (scope
    // words and line ids), removed at this close's release; and the first
    // line any of them wrote (their bookings come after it).
    QStringList tookChain;
    QStringList tookScopes;
    QStringList tookScopeLines;
    QString tookSince;
};

// A claim whose release failed, to be tried again (documents/Claim):
// journal kind "claim-release".
struct ClaimReleaseRecord {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString user MEMBER user)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString subject MEMBER subject)
public:
    QString type;
    QString user;
    QString number;
    QString subject;
};

// A shift's payment group, booked as one working line.
struct ShiftGroup {
    Q_GADGET
    Q_PROPERTY(QString payType MEMBER payType)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString sale MEMBER sale)
public:
    QString payType;
    QString description;
    QString sale;
};

// What a shift close closes, recorded once the books are ours; with its
// receipts (written last) it is complete.
struct ShiftCloseRecord {
    Q_GADGET
    Q_PROPERTY(QString groups READ groupsText WRITE setGroupsText)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(int waiting MEMBER waiting)
    Q_PROPERTY(QString from MEMBER from)
    Q_PROPERTY(QString to MEMBER to)
    Q_PROPERTY(QStringList amounts MEMBER amounts)
    Q_PROPERTY(QStringList adopted MEMBER adopted)
    Q_PROPERTY(QString adoptedSale MEMBER adoptedSale)
    Q_PROPERTY(QStringList adoptedOf MEMBER adoptedOf)
    Q_PROPERTY(QStringList receipts MEMBER receipts)
public:
    QList<ShiftGroup> groups;
    QString total;
    int waiting = 0;   // receipts left for a later close (payment not stored)
    QString from;
    QString to;
    QStringList amounts;    // each receipt's sale, as `receipts`
    // Receipts the close taken over stamped and never booked, booked here,
    // and what of them was not booked.
    QStringList adopted;
    QString adoptedSale;
    // What of that was each close's of the chain taken over, and how many of
    // its receipts: "<close>=<amount>=<receipts>".
    QStringList adoptedOf;
    QStringList receipts;
    QString groupsText() const { return listText(groups); }
    void setGroupsText(const QString &t) { groups = listOf<ShiftGroup>(t); }
};

// Per payment group (its index): the working lines like it counted just
// before it was booked, for its read-back.
struct ShiftGroupBookingRecord {
    Q_GADGET
    Q_CLASSINFO("key:bookedBefore", "booked-before-")
    Q_PROPERTY(int bookedBefore MEMBER bookedBefore)
public:
    int bookedBefore = 0;
};

// The working lines the cash book showed when its close began.
struct CashBookShownRecord {
    Q_GADGET
    Q_PROPERTY(QStringList shown MEMBER shown)
public:
    QStringList shown;
};

struct CashBookLine {
    Q_GADGET
    Q_PROPERTY(QString recordID MEMBER recordID)
    Q_PROPERTY(QString payType MEMBER payType)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString amount MEMBER amount)
public:
    QString recordID;
    QString payType;
    QString description;
    QString amount;
};

// What a cash-book close closes; with its lines (written last) it is complete.
struct CashBookRecord {
    Q_GADGET
    Q_PROPERTY(QString income MEMBER income)
    Q_PROPERTY(QString cash MEMBER cash)
    Q_PROPERTY(QString lines READ linesText WRITE setLinesText)
public:
    QString income;
    QString cash;
    QList<CashBookLine> lines;
    QString linesText() const { return listText(lines); }
    void setLinesText(const QString &t) { lines = listOf<CashBookLine>(t); }
};

// A receipt cancel: another stock return of the receipt that holds it.
struct ReceiptCancelRecord {
    Q_GADGET
    Q_PROPERTY(QString heldBy MEMBER heldBy)
public:
    QString heldBy;
};

// --- Stock documents (StockDocument) ---

struct StockLineRecord {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString item MEMBER item)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString qty MEMBER qty)
    Q_PROPERTY(QString cost MEMBER cost)
    Q_PROPERTY(QString price MEMBER price)
public:
    QString id;
    QString item;
    QString name;
    QString qty;
    QString cost;
    QString price;
};

struct StockDocumentRecord {
    Q_GADGET
    Q_PROPERTY(bool numberOptional MEMBER numberOptional)
    Q_PROPERTY(QString direction MEMBER direction)
    Q_PROPERTY(QString docRefer MEMBER docRefer)
    Q_PROPERTY(QString lines READ linesText WRITE setLinesText)
public:
    bool numberOptional = false;
    QString direction;
    QString docRefer;
    QList<StockLineRecord> lines;
    QString linesText() const { return listText(lines); }
    void setLinesText(const QString &t) { lines = listOf<StockLineRecord>(t); }
};

// An unnumbered document's header: the headers like it counted just before
// it was sent (none: it never left).
struct StockCountRecord {
    Q_GADGET
    Q_PROPERTY(QVariant headersBefore MEMBER headersBefore)
public:
    QVariant headersBefore;
};

// The same per line (its item number).
struct StockLineCountRecord {
    Q_GADGET
    Q_CLASSINFO("key:linesBefore", "linesBefore-")
    Q_PROPERTY(QVariant linesBefore MEMBER linesBefore)
public:
    QVariant linesBefore;
};

// --- Clear-then-add sequences (SaveSequence) ---

struct SequenceRecord {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString posts MEMBER posts)     // JSON text
    Q_PROPERTY(QVariant read MEMBER read)      // JSON text; none: no read-back
    Q_PROPERTY(QVariant before MEMBER before)  // JSON text of the rows before the clear
public:
    QString label;
    QString posts;
    QVariant read;
    QVariant before;
};

// --- The sale (OrderSteps, PaidBillSteps, CounterSaleReceipt, PreviewReceiptDialogState) ---

// A kitchen order: its number.
struct KitchenOrderRecord {
    Q_GADGET
    Q_PROPERTY(QString orderNo MEMBER orderNo)
public:
    QString orderNo;
};

// Per department (its id): its name, for the note on a kitchen row in doubt.
struct KitchenDepartmentRecord {
    Q_GADGET
    Q_CLASSINFO("key:name", "kds.name/")
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
};

// A table's kitchen order: where it goes and what it holds, so a start
// after a kill can finish it or tell what it undid; `withdrawn` once its
// save gave up on it and the cashier kept the cart (never finished then).
struct TableOrderRecord {
    Q_GADGET
    Q_PROPERTY(QString orderTable MEMBER orderTable)
    Q_PROPERTY(QString orderTableName MEMBER orderTableName)
    Q_PROPERTY(QString dishes MEMBER dishes)
    Q_PROPERTY(int lineCount MEMBER lineCount)
    Q_PROPERTY(bool withdrawn MEMBER withdrawn)
public:
    QString orderTable;
    QString orderTableName;
    QString dishes;       // "Pad Thai x1, Som Tam x2"
    int lineCount = 0;    // 0: not kept (an older record)
    bool withdrawn = false;
};

// A paid bill: the whole receipt as it will be written (JSON text, the day it
// began as ISO text) and the numbers drawn for it.
struct PaidBillRecord {
    Q_GADGET
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(QString bill MEMBER bill)
    Q_PROPERTY(QString receiptNo MEMBER receiptNo)
    Q_PROPERTY(QString stockNo MEMBER stockNo)
public:
    QString day;
    QString bill;
    QString receiptNo;
    QString stockNo;
};

// A counter sale: the cart's fingerprint and where it was sold.
struct CounterSaleRecord {
    Q_GADGET
    Q_PROPERTY(QString fingerprint MEMBER fingerprint)
    Q_PROPERTY(QString device MEMBER device)
    Q_PROPERTY(QString showKds MEMBER showKds)
    Q_PROPERTY(QString table MEMBER table)
public:
    QString fingerprint;
    QString device;
    QString showKds;
    QString table;
};

// A counter sale's reset of the counter table, waiting for the close;
// `cleared` once its kitchen rows are cleared.
struct CounterSaleResetRecord {
    Q_GADGET
    Q_PROPERTY(QString device MEMBER device)
    Q_PROPERTY(QString showKds MEMBER showKds)
    Q_PROPERTY(QString table MEMBER table)
    Q_PROPERTY(bool cleared MEMBER cleared)
public:
    QString device;
    QString showKds;
    QString table;
    bool cleared = false;
};

// A table bill: the orders it bills, the earliest order's date, and the
// verdict of the race among headers.
struct TableBillRecord {
    Q_GADGET
    Q_PROPERTY(QStringList orders MEMBER orders)
    Q_PROPERTY(QString since MEMBER since)
    Q_PROPERTY(bool won MEMBER won)
public:
    QStringList orders;
    QString since;
    bool won = false;
};

// Orders of a paid table bill waiting for the table's next close, and the
// receipts that paid them.
struct TableCloseRecord {
    Q_GADGET
    Q_PROPERTY(QStringList orders MEMBER orders)
    Q_PROPERTY(QStringList receipts MEMBER receipts)
public:
    QStringList orders;
    QStringList receipts;
};

// A check list: the bill's fingerprint and the number drawn.
struct CheckListRecord {
    Q_GADGET
    Q_PROPERTY(QString fingerprint MEMBER fingerprint)
    Q_PROPERTY(QString checkListNo MEMBER checkListNo)
public:
    QString fingerprint;
    QString checkListNo;
};

} // namespace journal
