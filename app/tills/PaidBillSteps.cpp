/*
 * Turns a paid bill into named journal steps that store it, and into further steps that take it
 * back. The bill travels as JSON: keep writes it into the journal's PaidBillRecord, keptIn
 * rebuilds it from there, and storeSteps turns it into writes that the journal runs later. The
 * record also holds the drawn receipt and stock numbers. Step names tie everything together:
 * undoSteps, movesInDoubt, anythingSent and headerStored look up the state of steps that
 * storeSteps named, so both sides must number the stock lines alike. A small separate journal per
 * table keeps the orders and receipts still waiting for that table to be closed.
 */
#include "PaidBillSteps.h"

#include "BillRecords.h"

#include "client/BillApi.h"
#include "documents/DocNumbers.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"
#include "client/PaymentApi.h"
#include "client/SaleLookupApi.h"
#include "documents/StockDocument.h"
#include "records/JsonRecord.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace paidbill {

namespace {

using journal::PaidBillRecord;

// The header's state is stored and looked up under this one text. undoSteps, anythingSent and
// headerStored all ask for it, so they must share the name given in storeSteps.
const QString kHeaderStep = QStringLiteral("bill.header");

// The day the bill was kept: a stock document kept with it is looked for
// from the day before (a till clock behind the service's) to tomorrow.
myAPI::Fields keptDays(const journal::SaveJournal &j)
{
    // The day comes from the record and not from the clock, so a bill settled after midnight is
    // still looked for around the day it was kept.
    return docsteps::dateRange(QDate::fromString(j.record<PaidBillRecord>().day, Qt::ISODate));
}

// Row order is kept and matters: the stock steps are numbered by a line's place in the bill, so
// rows restored in another order would be matched with the wrong step states.
template <class R>
QJsonArray arrayOf(const QList<R> &rows)
{
    QJsonArray a;
    for (const R &r : rows)
        a.append(records::toJson(r));
    return a;
}

// All or nothing: one row that cannot be read gives nullopt, so a bill is never rebuilt with a
// line missing. A value that is absent or is no array gives an empty list, which counts as read.
template <class R>
std::optional<QList<R>> listOf(const QJsonValue &v)
{
    QList<R> out;
    for (const QJsonValue &e : v.toArray()) {
        const auto r = records::fromJson<R>(e.toObject());
        if (!r)
            return std::nullopt;
        out.append(*r);
    }
    return out;
}

myAPI::Fields fieldsOf(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    myAPI::Fields f;
    for (const auto &p : pairs)
        f.append({QString::fromLatin1(p.first), p.second});
    return f;
}

// n counts the stock lines from 1 and skips the others: for lines stock, non-stock, stock the
// moves are stock.move/1 and stock.move/2. storeSteps, undoSteps and movesInDoubt each count
// again, so they must use the same test in the same order.
QString paidMoveStep(int n)
{
    return QStringLiteral("stock.move/%1").arg(n);
}

// The stock number is read when the step runs, so "stock.number" must have been done before. The
// arguments are taken by value because the coroutine still needs them after its caller has
// returned.
QCoro::Task<myAPI::WriteResult> stockHeader(journal::SaveJournal j, PaidBill b)
{
    const StockHeaderModel h = ReceiptUpdate::stockHeaderOf(b.stockDocType, stockNo(j),
                                                            b.header.docNo, b.header.userID, b.header.deviceID);
    co_return co_await myAPI::addStockHeader(h);
}

QCoro::Task<myAPI::WriteResult> stockLine(journal::SaveJournal j, PaidBill b, BillDetailModel line, int n)
{
    // n becomes the line's number in the stock document; the read-back in storeSteps looks for the
    // same n.
    StockDetailModel d = ReceiptUpdate::stockDetailOf(line, b.stockDocType, stockNo(j), n);
    // The on-hand before the move, which settles a move in doubt: a failed
    // read stops rather than record a made-up "0".
    myAPI::WriteResult refused;
    const std::optional<QString> before =
        co_await myAPI::getQuantityForwardChecked(line.productCode, line.item, &refused);
    if (!before)
        co_return refused;
    d.befQty = *before;
    co_return co_await myAPI::addStockDetail(d);
}

// A move whose reply never came, settled from its own stock line (line n,
// the `occurrence`-th of the bill's stock lines of this item).
QCoro::Task<journal::ReadBack> moveArrived(journal::SaveJournal j, BillDetailModel line, int occurrence)
{
    stockdoc::Move m;
    m.docNo = stockNo(j);
    m.occurrence = occurrence;
    m.productID = line.productCode;
    m.productItem = line.item;
    m.qty = line.qty;
    // The direction the move step sends to updateOnHand; the undo sends "I" for the same quantity.
    m.direction = QStringLiteral("D");
    m.days = keptDays(j);
    co_return co_await stockdoc::moveSettled(m);
}

// The second write goes out only when the first succeeded. If the second fails, the step fails as
// a whole and a retry sends both again, so each must bear being sent twice.
QCoro::Task<myAPI::WriteResult> reference(PaidBill b)
{
    const myAPI::WriteResult r = co_await myAPI::updatePaymentReceiptNo(
        b.header.docNo, b.gatewayReference, b.cloudId, b.gatewayStatus, b.header.grandTotalAmount);
    if (!r)
        co_return r;
    co_return co_await myAPI::updateBillPaymentReferenceNo(b.header.docNo, b.gatewayProvider, b.gatewayReference);
}

// Cancels the receipt only while it stands (a header whose write got no reply
// may not be there at all). A header that cannot be read stops the undo:
// nothing is cancelled and the step stays to do.
QCoro::Task<myAPI::WriteResult> cancelIfStanding(QString docNo)
{
    QList<BillHeaderModel> rows;
    try {
        rows = co_await myAPI::getBillHeader(docNo);
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "paid bill" << docNo << "not taken back: its header not read:" << e.what();
        co_return myAPI::WriteResult::readFailed(e);
    }
    // One row with status "A" is enough. An empty list, or rows in other states only, leaves
    // nothing to cancel, and the step ends without sending anything.
    bool standing = false;
    for (const BillHeaderModel &h : rows)
        standing = standing || h.status == QLatin1String("A");
    if (!standing)
        co_return myAPI::WriteResult{};
    co_return co_await myAPI::cancelReceipt(docNo);
}

} // namespace

namespace {

// The keys must match those read in keptIn; a field added to PaidBill but not to both is lost on a
// restart. fingerprintOf digests this same object, so a new key here also changes the digest.
// QJsonObject sorts its keys, so the order of the inserts has no effect.
QJsonObject objectOf(const PaidBill &b)
{
    QJsonObject o;
    o.insert(QStringLiteral("header"), records::toJson(b.header));
    o.insert(QStringLiteral("payWith"), b.payWith);
    o.insert(QStringLiteral("payments"), arrayOf(b.payments));
    o.insert(QStringLiteral("gatewayProvider"), b.gatewayProvider);
    o.insert(QStringLiteral("gatewayReference"), b.gatewayReference);
    o.insert(QStringLiteral("gatewayStatus"), b.gatewayStatus);
    o.insert(QStringLiteral("cloudId"), b.cloudId);
    o.insert(QStringLiteral("lines"), arrayOf(b.lines));
    o.insert(QStringLiteral("stockDocType"), b.stockDocType);
    return o;
}

} // namespace

void keep(journal::SaveJournal j, const PaidBill &b)
{
    // The present record is read first and only day and bill are replaced. Starting from an empty
    // record would wipe a receipt or stock number already drawn.
    PaidBillRecord r = j.record<PaidBillRecord>();
    r.day = QDate::currentDate().toString(Qt::ISODate);
    r.bill = QString::fromUtf8(QJsonDocument(objectOf(b)).toJson(QJsonDocument::Compact));
    j.put(r);
}

// Two bills compare equal only when their header, payments, lines and gateway fields all give the
// same JSON. The result is the digest as 40 hex characters.
QByteArray fingerprintOf(const PaidBill &b)
{
    return QCryptographicHash::hash(QJsonDocument(objectOf(b)).toJson(QJsonDocument::Compact),
                                    QCryptographicHash::Sha1)
        .toHex();
}

std::optional<PaidBill> keptIn(const journal::SaveJournal &j)
{
    const QJsonObject o = QJsonDocument::fromJson(j.record<PaidBillRecord>().bill.toUtf8()).object();
    // A journal without a bill and a text that is no JSON object both end here.
    if (o.isEmpty())
        return std::nullopt;
    const auto header = records::fromJson<BillHeaderModel>(o.value(QStringLiteral("header")).toObject());
    const auto payments = listOf<BillPaymentModel>(o.value(QStringLiteral("payments")));
    const auto lines = listOf<BillDetailModel>(o.value(QStringLiteral("lines")));
    // The header and both lists must be readable, or the bill counts as not kept. The plain text
    // fields are more lenient: a missing one becomes an empty string, and without gatewayProvider
    // the bill simply gets no reference step.
    if (!header || !payments || !lines)
        return std::nullopt;
    PaidBill b;
    b.header = *header;
    b.payWith = o.value(QStringLiteral("payWith")).toString();
    b.payments = *payments;
    b.gatewayProvider = o.value(QStringLiteral("gatewayProvider")).toString();
    b.gatewayReference = o.value(QStringLiteral("gatewayReference")).toString();
    b.gatewayStatus = o.value(QStringLiteral("gatewayStatus")).toString();
    b.cloudId = o.value(QStringLiteral("cloudId")).toString();
    b.lines = *lines;
    b.stockDocType = o.value(QStringLiteral("stockDocType")).toString();
    return b;
}

// Nothing is sent here: each step holds closures over copies of the bill, run later. The order
// matters: the header comes first because headerStep takes the first step, and the stock number is
// drawn before the steps that read it.
QList<journal::Step> storeSteps(journal::SaveJournal j, PaidBill b)
{
    QList<journal::Step> steps;
    const QString docNo = b.header.docNo;

    journal::Step header;
    header.name = kHeaderStep;
    header.write = [b]() { return myAPI::addBillHeader(b.header); };
    header.readBack = [docNo]() {
        return journal::drawnKeyListed(docNo, QStringLiteral("GetBillHeader.php"), fieldsOf({{"sBillNo", docNo}}),
                                       QStringLiteral("DocNo"), docNo, stored::Kind::Text);
    };
    header.exactReadBack = true;   // the receipt number this bill drew
    header.told = [b]() { return qtTrId("payment.StoredReceipt").arg(b.header.docNo, b.header.grandTotalAmount); };
    steps << header;

    journal::Step display;
    display.name = QStringLiteral("bill.display");
    // Repeatable and without a read-back: each send carries the same values, so a try without an
    // answer can be sent again.
    display.repeatable = true;
    display.write = [b]() {
        return myAPI::updatePaymentCDS(b.header.deviceID, b.header.docNo, b.payWith, b.header.productAmount,
                                       b.header.receiveAmount, b.header.changeAmount);
    };
    steps << display;

    for (const BillPaymentModel &p : b.payments) {
        journal::Step pay;
        // The item number makes the step name, so it must be unique among the bill's payments; two
        // payments with one number would share a single state in the journal.
        pay.name = QStringLiteral("bill.payment/") + p.itemNo;
        pay.write = [p]() { return myAPI::addBillPayment(p); };
        pay.readBack = [p]() {
            return journal::drawnKeyListed(p.docNo, QStringLiteral("GetBillPayment.php"),
                                           fieldsOf({{"sUpdateType", p.updateType}, {"sBillNo", p.docNo}}),
                                           QStringLiteral("ItemNo"), p.itemNo, stored::Kind::Number);
        };
        pay.exactReadBack = true;   // a line number under that receipt
        pay.told = [p]() { return qtTrId("payment.StoredPayment").arg(p.payAmount, p.description); };
        steps << pay;
    }

    // The provider is filled by setGateway only, so a cash bill gets no such step.
    if (!b.gatewayProvider.isEmpty()) {
        journal::Step ref;
        ref.name = QStringLiteral("bill.reference");
        ref.repeatable = true;   // both writes set the same values again
        ref.write = [b]() { return reference(b); };
        steps << ref;
    }

    for (const BillDetailModel &line : b.lines) {
        journal::Step s;
        s.name = QStringLiteral("bill.line/") + line.itemNo;
        s.write = [line]() { return myAPI::addBillDetail(line); };
        s.readBack = [line]() {
            return journal::drawnKeyListed(line.docNo, QStringLiteral("GetBillDetail.php"),
                                           fieldsOf({{"sDocNo", line.docNo}}), QStringLiteral("ItemNo"),
                                           line.itemNo, stored::Kind::Number);
        };
        s.exactReadBack = true;   // a line number under that receipt
        // Every line's step reports the size of the whole bill: with three lines, each of them
        // says 3.
        s.told = [n = b.lines.size()]() { return qtTrId("payment.StoredReceiptLines").arg(n); };
        steps << s;
    }

    // A bill without stock lines draws no stock number and leaves no empty stock document.
    if (ReceiptUpdate::stockLineCount(b.lines) > 0) {
        const QString docType = b.stockDocType;
        // The number goes into the record's stockNo field. It does not exist yet while this list
        // is built, which is why the closures below capture the journal and ask for the number
        // when they run.
        steps << journal::numberStep(QStringLiteral("stock.number"), j, &PaidBillRecord::stockNo,
                                     [docType]() { return myAPI::getDocNo(docType); });

        journal::Step sh;
        sh.name = QStringLiteral("stock.header");
        sh.write = [j, b]() { return stockHeader(j, b); };
        sh.readBack = [j]() {
            // The qualified name is needed: the local variable hides the function, and an
            // unqualified call would refer to the variable itself.
            const QString stockNo = paidbill::stockNo(j);
            return journal::drawnKeyListed(stockNo, QStringLiteral("GetStockTrans.php"), keptDays(j),
                                           QStringLiteral("DocNo"), stockNo, stored::Kind::Text);
        };
        sh.exactReadBack = true;   // the stock number drawn just before
        sh.told = [j]() { return qtTrId("payment.StoredStock").arg(paidbill::stockNo(j)); };
        steps << sh;

        int n = 0;
        // Two counts run side by side: n numbers all stock lines, occurrence only those with the
        // same item. Items X, Y, X give n 1, 2, 3 and occurrence 1, 1, 2. A missing key starts at
        // 0, so the first occurrence is 1.
        QHash<QString, int> ofItem;
        for (const BillDetailModel &line : b.lines) {
            if (!ReceiptUpdate::isStockLine(line))
                continue;
            ++n;
            const int occurrence = ++ofItem[line.item];
            // The stock line is stored before its move. It records the on-hand from before the
            // move, and moveArrived needs that line to settle a move without a reply.
            journal::Step sl;
            sl.name = QStringLiteral("stock.line/%1").arg(n);
            sl.write = [j, b, line, n]() { return stockLine(j, b, line, n); };
            sl.readBack = [j, n]() {
                const QString stockNo = paidbill::stockNo(j);
                return journal::drawnKeyListed(stockNo, QStringLiteral("GetStockTransDetail.php"),
                                               fieldsOf({{"sDocNo", stockNo}}), QStringLiteral("Item"),
                                               QString::number(n), stored::Kind::Number);
            };
            sl.exactReadBack = true;   // a line number under that stock number
            sl.told = []() { return qtTrId("payment.StoredStockLines"); };
            steps << sl;

            // A move whose reply never came is read back from its stock
            // line; one that cannot be told is taken as done, never sent
            // again, and the user is told to check the item on the stock card.
            journal::Step mv;
            mv.name = paidMoveStep(n);
            mv.write = [line]() {
                return myAPI::updateOnHand(QStringLiteral("D"), line.productCode, line.item, line.qty);
            };
            mv.readBack = [j, line, occurrence]() { return moveArrived(j, line, occurrence); };
            mv.told = []() { return qtTrId("payment.StoredOnHand"); };
            steps << mv;
        }
    }

    return steps;
}

// The list depends on the step states at the time of the call, so build it once storing has
// stopped. It holds no steps for payment lines, bill lines or the stock document.
QList<journal::Step> undoSteps(journal::SaveJournal j, PaidBill b)
{
    QList<journal::Step> steps;
    const QString docNo = b.header.docNo;
    // Every state but Pending counts, since a header sent without a reply may have arrived.
    if (j.state(kHeaderStep) != journal::StepState::Pending) {
        journal::Step cancel;
        cancel.name = QStringLiteral("undo.bill");
        cancel.repeatable = true;   // looks before it cancels
        cancel.write = [docNo]() { return cancelIfStanding(docNo); };
        steps << cancel;
    }

    int n = 0;
    for (const BillDetailModel &line : b.lines) {
        if (!ReceiptUpdate::isStockLine(line))
            continue;
        // Counted before the state is looked at, so a skipped move still uses up its number: with
        // moves 1 and 3 done and 2 in doubt, the steps are undo.move/1 and undo.move/3.
        ++n;
        // Only a move known stored is returned; one in doubt is left as it
        // is (movesInDoubt names it for the stock card).
        if (j.state(paidMoveStep(n)) != journal::StepState::Done)
            continue;
        journal::Step back;
        // Not marked repeatable, unlike the cancel: each send would add the quantity to the
        // on-hand once more.
        back.name = QStringLiteral("undo.move/%1").arg(n);
        back.write = [line]() {
            return myAPI::updateOnHand(QStringLiteral("I"), line.productCode, line.item, line.qty);
        };
        steps << back;
    }
    return steps;
}

// Begun and MaybeDone count as doubt; Pending and Done do not. A move still under way is Begun as
// well, so ask only after the steps have stopped.
QList<BillDetailModel> movesInDoubt(const journal::SaveJournal &j, const PaidBill &b)
{
    QList<BillDetailModel> out;
    int n = 0;
    for (const BillDetailModel &line : b.lines) {
        if (!ReceiptUpdate::isStockLine(line))
            continue;
        ++n;
        const journal::StepState s = j.state(paidMoveStep(n));
        if (s == journal::StepState::Begun || s == journal::StepState::MaybeDone)
            out << line;
    }
    return out;
}

// One note for each doubtful line, not for each product: a product on two such lines is named
// twice.
QList<NoticeText> stockCardTold(const journal::SaveJournal &j, const PaidBill &b)
{
    QList<NoticeText> out;
    for (const BillDetailModel &line : movesInDoubt(j, b))
        out << NoticeText::tr("payment.CheckStockCard", {NoticeText(line.productName), NoticeText(b.header.docNo)});
    return out;
}

QStringList stockCardNotes(const journal::SaveJournal &j, const PaidBill &b)
{
    QStringList out;
    for (const NoticeText &note : stockCardTold(j, b))
        out << note.text();
    return out;
}

// The number lands only in the record. storeSteps sends the one in bill.header.docNo, so the
// caller runs this step first and puts the number into the bill before keeping it.
journal::Step receiptNumberStep(journal::SaveJournal j, QString deviceId)
{
    return journal::numberStep(QStringLiteral("receipt.number"), j, &PaidBillRecord::receiptNo,
                               [deviceId]() { return myAPI::getPosNo(deviceId); });
}

QString receiptNo(const journal::SaveJournal &j)
{
    return j.record<PaidBillRecord>().receiptNo;
}

// Without a reference, or for another provider, the bill is left untouched; gateway values set
// earlier are not cleared. The provider is compared exactly, including case, and also decides the
// status: "A" for one gateway, "I" for the other.
void setGateway(PaidBill &b, const QString &provider, const QString &reference, const QString &cloudId)
{
    if (reference.isEmpty()
        || (provider != QLatin1String("PaySolution") && provider != QLatin1String("Velqua")))
        return;
    b.gatewayProvider = provider;
    b.gatewayReference = reference;
    b.gatewayStatus = provider == QLatin1String("PaySolution") ? QStringLiteral("A") : QStringLiteral("I");
    b.cloudId = cloudId;
}

// Reads the record at each call, which lets closures built before the draw see the number
// afterwards.
QString stockNo(const journal::SaveJournal &j)
{
    return j.record<PaidBillRecord>().stockNo;
}

// The header's state can speak for the whole receipt because it is the first step of storeSteps. A
// receipt number merely drawn does not count as sent.
bool anythingSent(const journal::SaveJournal &j)
{
    return j.state(kHeaderStep) != journal::StepState::Pending;
}

// Stricter than anythingSent: for a header in state MaybeDone that one is true and this one false.
bool headerStored(const journal::SaveJournal &j)
{
    return j.state(kHeaderStep) == journal::StepState::Done;
}

// storeSteps adds the header without any condition, so its list is never empty. Being the same
// step under the same name, it shares its journal state with the full list.
journal::Step headerStep(journal::SaveJournal j, const PaidBill &bill)
{
    return storeSteps(j, bill).first();
}

const QString kTableCloseKind = QStringLiteral("TableClose");

// Adds to what already waits and skips duplicates: with A waiting, a call with A and B leaves A
// and B. Repeating a call changes nothing.
void keepForClose(const QString &tableNo, const QStringList &orders, const QString &receiptNo)
{
    journal::SaveJournal j(kTableCloseKind, tableNo);
    j.open(journal::Rule::Finish);
    QStringList kept = waitingForClose(tableNo);
    for (const QString &o : orders)
        if (!kept.contains(o))
            kept << o;
    // The put below replaces the whole record, so the receipts already waiting must be read and
    // carried over along with the orders.
    QStringList receipts = receiptsWaitingForClose(tableNo);
    if (!receiptNo.isEmpty() && !receipts.contains(receiptNo))
        receipts << receiptNo;
    j.put(journal::TableCloseRecord{kept, receipts});
}

QStringList waitingForClose(const QString &tableNo)
{
    return journal::SaveJournal(kTableCloseKind, tableNo).record<journal::TableCloseRecord>().orders;
}

QStringList receiptsWaitingForClose(const QString &tableNo)
{
    return journal::SaveJournal(kTableCloseKind, tableNo).record<journal::TableCloseRecord>().receipts;
}

// Numbered steps are matched by their prefix, since names such as "bill.payment/2" end in the item
// number. Whatever matches nothing, such as the header, the display, the receipt number and the
// undo steps, is reported as the receipt.
const char *stepLabel(const QString &step)
{
    if (step.startsWith(QLatin1String("bill.payment")) || step == QLatin1String("bill.reference"))
        return "payment.StepPayments";
    if (step.startsWith(QLatin1String("bill.line")))
        return "payment.StepLines";
    if (step.startsWith(QLatin1String("stock.")))
        return "payment.StepStock";
    return "payment.StepReceipt";
}

} // namespace paidbill
