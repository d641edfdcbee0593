#include "KeptReceipt.h"

#include "FinishClaim.h"
#include "PaidOrders.h"
#include "ReceiptCancel.h"
#include "BillRecords.h"

#include "client/ApiCore.h"
#include "records/BillDetailModel.h"
#include "documents/StockDocument.h"
#include "documents/DocumentSteps.h"
#include "documents/JournalRecords.h"

#include <QDate>

#include "shell/Money.h"
#include "shell/TextFormat.h"

#include <QDebug>

#include <algorithm>

namespace keptreceipt {

namespace {

const QString kCheckStep = QStringLiteral("bill.check");

bool anyPending(const journal::SaveJournal &j, const QList<journal::Step> &steps)
{
    for (const journal::Step &s : steps)
        if (!j.isDone(s.name))
            return true;
    return false;
}

// A line stored under the receipt that this till never sent: another till
// wrote its lines. nullopt when they could not be read.
QCoro::Task<std::optional<bool>> linesByAnother(journal::SaveJournal j, paidbill::PaidBill bill)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sDocNo"), bill.header.docNo});
    const myAPI::ListResult<BillDetailModel> stored =
        co_await myAPI::readListChecked<BillDetailModel>(QStringLiteral("GetBillDetail.php"), f);
    if (!stored)
        co_return std::nullopt;
    for (const BillDetailModel &l : *stored)
        if (j.state(QStringLiteral("bill.line/") + l.itemNo.trimmed()) == journal::StepState::Pending)
            co_return true;
    co_return false;
}

// A stock document out for the receipt that is not this till's: another
// till finished it. nullopt when the documents could not be read.
QCoro::Task<std::optional<bool>> stockByAnother(journal::SaveJournal j, paidbill::PaidBill bill)
{
    const QDate kept = QDate::fromString(j.record<journal::PaidBillRecord>().day, Qt::ISODate);
    const std::optional<QStringList> docs = co_await stockdoc::referring(
        docsteps::dateRange(kept.isValid() ? kept : QDate::currentDate()), bill.stockDocType, bill.header.docNo);
    if (!docs)
        co_return std::nullopt;
    const QString ours = paidbill::stockNo(j);
    for (const QString &no : *docs)
        if (ours.isEmpty() || no != ours)
            co_return true;
    co_return false;
}

journal::RunResult stoppedAtRead(const QString &why)
{
    journal::RunResult r;
    r.ok = false;
    r.step = kCheckStep;
    r.result = myAPI::WriteResult::unreached(why, false);
    return r;
}

// The stock this bill moved out (each move known stored), as a cancel
// brings it back.
QList<stockdoc::Line> movedOut(const journal::SaveJournal &j, const paidbill::PaidBill &bill)
{
    QList<stockdoc::Line> out;
    int n = 0;
    for (const BillDetailModel &line : bill.lines) {
        if (!ReceiptUpdate::isStockLine(line))
            continue;
        ++n;
        if (j.state(QStringLiteral("stock.move/%1").arg(n)) != journal::StepState::Done)
            continue;
        const StockDetailModel d = ReceiptUpdate::stockDetailOf(line, QString(), QString(), n);
        out.append({d.productID, d.productItem, d.description, d.qty, d.cost, d.price});
    }
    return out;
}

// The receipt was cancelled under this save: what it had stored, and its
// stock back.
QCoro::Task<void> cancelledUnder(journal::SaveJournal j, paidbill::PaidBill bill, Finish *out)
{
    out->outcome = Finish::Outcome::Cancelled;
    // What was sent without an answer is read back before anything is told
    // as not stored (a payment held on the wire may have landed).
    const journal::Settled settled = co_await journal::settle(j, paidbill::storeSteps(j, bill));
    if (settled == journal::Settled::Unknown)
        qDebug().noquote() << "kept receipt:" << bill.header.docNo << "some steps sent could not be read back";
    for (const BillPaymentModel &p : bill.payments) {
        const journal::StepState s = j.state(QStringLiteral("bill.payment/") + p.itemNo);
        if (s == journal::StepState::Done || s == journal::StepState::MaybeDone)
            out->paymentsStored << p;
        else if (s == journal::StepState::Begun)
            out->paymentsInDoubt << p;
    }
    for (const BillDetailModel &l : bill.lines)
        out->linesStored = out->linesStored || j.isDone(QStringLiteral("bill.line/") + l.itemNo);
    const QList<stockdoc::Line> back = movedOut(j, bill);
    if (back.isEmpty())
        co_return;
    for (const stockdoc::Line &l : back)
        out->stockBack << l.description;
    const journal::RunResult r = co_await receiptcancel::returnStock(bill.header.docNo, back, bill.header.userID);
    if (!r.ok && !r.settledElsewhere) {
        qDebug().noquote() << "kept receipt:" << bill.header.docNo << "stock not back yet:" << r.userMessage();
        out->stockBackKept = true;
    }
}

// Reads whether the receipt still stands; false (and `out` says why) when
// it does not, or could not be read.
QCoro::Task<bool> stillStands(journal::SaveJournal j, paidbill::PaidBill bill, Finish *out)
{
    const Standing s = co_await standingOf(bill.header.docNo);
    switch (s) {
    case Standing::Standing:
        co_return true;
    case Standing::Cancelled:
        qDebug().noquote() << "kept receipt:" << bill.header.docNo << "cancelled under its save";
        co_await cancelledUnder(j, bill, out);
        co_return false;
    case Standing::Missing:
        out->outcome = Finish::Outcome::Stopped;
        out->run = stoppedAtRead(QStringLiteral("receipt not listed"));
        out->why = NoticeText::tr("bill.ReceiptNotFound", {bill.header.docNo});
        co_return false;
    case Standing::Unread:
        break;
    }
    out->outcome = Finish::Outcome::Stopped;
    out->run = stoppedAtRead(QStringLiteral("receipt state not read"));
    out->why = NoticeText::tr("bill.ReceiptStateNotRead", {bill.header.docNo});
    co_return false;
}

// The stock this till put back, said after what it stored.
NoticeText stockBackText(const Finish &finish)
{
    if (finish.stockBack.isEmpty())
        return {};
    const QString items = finish.stockBack.join(QStringLiteral(", "));
    return NoticeText(QStringLiteral(" "))
           + (finish.stockBackKept ? NoticeText::tr("bill.StockBackKept", {items}) : NoticeText::tr("bill.StockBack", {items}));
}

} // namespace

QCoro::Task<Standing> standingOf(QString docNo)
{
    const auto header = co_await paidorders::headerOf(docNo);
    if (!header)
        co_return Standing::Unread;
    if (!*header)
        co_return Standing::Missing;
    co_return (*header)->status == QLatin1String("I") ? Standing::Cancelled : Standing::Standing;
}

namespace {

// Any line or stock step sent without an answer.
bool anyBegun(const journal::SaveJournal &j, const QList<journal::Step> &steps)
{
    for (const journal::Step &s : steps)
        if (j.state(s.name) == journal::StepState::Begun)
            return true;
    return false;
}

// Whether this till may write the receipt's lines and stock now: its
// finish claim taken (`had`: taken earlier in this finish, read again);
// false, and `out` says why, when not.
QCoro::Task<bool> claimHolds(journal::SaveJournal j, paidbill::PaidBill bill, QList<journal::Step> steps,
                             bool *had, Finish *out)
{
    const QString receipt = bill.header.docNo;
    finishclaim::Claim c;
    if (*had)
        c = co_await finishclaim::check(receipt, bill.header.userID);
    else
        c = co_await finishclaim::take(receipt, bill.header.userID);
    switch (c.state) {
    case finishclaim::Claim::State::Ours:
        *had = true;
        co_return true;
    case finishclaim::Claim::State::Held: {
        // The claim first may be one left behind by a till that is done.
        const std::optional<bool> done = co_await finishedWhole(j, bill);
        if (done && *done) {
            qDebug().noquote() << "kept receipt:" << receipt << "held by" << c.holder << "but finished";
            out->outcome = Finish::Outcome::FinishedElsewhere;
            if (anyBegun(j, steps))
                out->why = NoticeText::tr("bill.FinishTakenOverSent", {receipt});
            co_return false;
        }
        out->outcome = Finish::Outcome::Held;
        out->why = finishclaim::heldText(receipt, c);
        co_return false;
    }
    case finishclaim::Claim::State::TakenOver:
        // Another till finished it; a line or stock step of ours sent
        // without an answer is never read back as ours (what is listed
        // may be that till's).
        qDebug().noquote() << "kept receipt:" << receipt << "finish claim taken over by" << c.holder;
        out->outcome = Finish::Outcome::FinishedElsewhere;
        if (anyBegun(j, steps))
            out->why = NoticeText::tr("bill.FinishTakenOverSent", {receipt});
        co_return false;
    case finishclaim::Claim::State::Unread:
        break;
    }
    out->outcome = Finish::Outcome::Stopped;
    out->run = stoppedAtRead(QStringLiteral("finish claim not read: ") + c.why);
    out->why = NoticeText::tr("bill.ReceiptStateNotRead", {receipt});
    co_return false;
}

QCoro::Task<Finish> finishParts(journal::SaveJournal j, paidbill::PaidBill bill, bool resumed, bool claimed,
                                bool *claimTaken)
{
    Finish out;
    // The header and the display's line, the payments, the bill's lines,
    // the stock document.
    QList<journal::Step> first;
    QList<journal::Step> payments;
    QList<journal::Step> lines;
    QList<journal::Step> stockNumber;   // drawn before the check: the check is then one read from the document
    QList<journal::Step> stock;
    for (const journal::Step &s : paidbill::storeSteps(j, bill)) {
        if (s.name == QLatin1String("stock.number"))
            stockNumber << s;
        else if (s.name.startsWith(QLatin1String("stock.")))
            stock << s;
        else if (s.name.startsWith(QLatin1String("bill.line")))
            lines << s;
        else if (s.name.startsWith(QLatin1String("bill.payment")) || s.name == QLatin1String("bill.reference"))
            payments << s;
        else
            first << s;
    }
    // A line or stock step sent without an answer by an earlier try: read
    // back later it may be found as another till's, so said before any settle.
    const bool sentUnanswered = anyBegun(j, lines + stock);
    bool wrote = false;
    enum Part { First, Payments, Lines, StockNumber, Stock };
    const QList<QList<journal::Step>> parts{first, payments, lines, stockNumber, stock};
    // Parts with no read between them go in one run: the steps found by a
    // key of their own are then recorded begun in one commit (a sync each
    // as runs of their own, protecting nothing: no check stands between).
    QList<journal::Step> batch;
    journal::RunResult stored;   // what the runs before stored, for a stop's message
    for (int part = First; part <= parts.size(); ++part) {
        const bool last = part == parts.size();
        if (!last && !anyPending(j, parts.at(part)))
            continue;
        // A save resumed (its receipt may have been taken over while its
        // till was away) reads it before its payments and its lines; any
        // save reads it right before its stock document.
        // A save resumed (or claimed) reads it before its lines too.
        const bool check = !last
                           && ((resumed && (part == Payments || part == Lines)) || (claimed && part == Lines)
                               || part == Stock);
        if ((check || last) && !batch.isEmpty()) {
            wrote = true;
            journal::RunResult r = co_await journal::run(j, batch);
            batch.clear();
            r.storedAfter(stored);
            if (!r.ok) {
                out.outcome = Finish::Outcome::Stopped;
                out.run = r;
                co_return out;
            }
            stored = r;
        }
        if (last)
            break;
        // Its lines and stock only under the receipt's finish claim: read
        // before any step of them is sent or settled by a read-back.
        if (claimed && (part == Lines || part == Stock)) {
            const bool ours = co_await claimHolds(j, bill, lines + stock, claimTaken, &out);
            if (!ours)
                co_return out;
        }
        // Away after its payments for long, another till may have finished
        // it: lines of it stored that this till never sent.
        if ((part == Lines || part == Stock) && resumed) {
            std::optional<bool> elsewhere;
            if (part == Lines)
                elsewhere = co_await linesByAnother(j, bill);
            else
                elsewhere = co_await stockByAnother(j, bill);
            if (!elsewhere) {
                out.outcome = Finish::Outcome::Stopped;
                out.run = stoppedAtRead(QStringLiteral("receipt lines not read"));
                out.why = NoticeText::tr("bill.ReceiptStateNotRead", {bill.header.docNo});
                co_return out;
            }
            if (*elsewhere) {
                // A line or stock step of ours sent without an answer may
                // have landed beside that till's.
                out.outcome = Finish::Outcome::FinishedElsewhere;
                if (sentUnanswered || anyBegun(j, lines + stock))
                    out.why = NoticeText::tr("bill.FinishTakenOverSent", {bill.header.docNo});
                co_return out;
            }
        }
        // The receipt's state is the last read before the write, under the
        // claim: a cancel landing while the claim was taken is seen here.
        if (check) {
            const bool stands = co_await stillStands(j, bill, &out);
            if (!stands)
                co_return out;
        }
        batch << parts.at(part);
    }
    // A write on its way while another till cancelled the receipt landed on
    // a cancelled receipt: found here, never told as finished.
    if (wrote) {
        const bool stands = co_await stillStands(j, bill, &out);
        if (!stands)
            co_return out;
    }
    co_return out;
}

} // namespace

QCoro::Task<Finish> finish(journal::SaveJournal j, paidbill::PaidBill bill, bool resumed, bool claimed)
{
    bool claimTaken = false;
    Finish out = co_await finishParts(j, bill, resumed, claimed, &claimTaken);
    // Done with its lines and stock, or stopped: the claim goes back (a
    // till stopped here holds it until it ages out on the other till).
    if (claimTaken)
        co_await finishclaim::release(bill.header.docNo, bill.header.userID);
    co_return out;
}

QCoro::Task<std::optional<bool>> finishedByAnother(journal::SaveJournal j, paidbill::PaidBill bill)
{
    const std::optional<bool> lines = co_await linesByAnother(j, bill);
    if (!lines || *lines)
        co_return lines;
    co_return co_await stockByAnother(j, bill);
}

QCoro::Task<std::optional<bool>> finishedWhole(journal::SaveJournal j, paidbill::PaidBill bill)
{
    const bool movesStock = std::any_of(bill.lines.cbegin(), bill.lines.cend(), [](const BillDetailModel &l) {
        return ReceiptUpdate::isStockLine(l);
    });
    if (movesStock)
        co_return co_await stockByAnother(j, bill);
    co_return co_await linesByAnother(j, bill);
}

QString toldFinishedElsewhere(const journal::SaveJournal &j, const paidbill::PaidBill &bill)
{
    QList<journal::Step> written;
    for (const journal::Step &s : paidbill::storeSteps(j, bill))
        if (s.name.startsWith(QLatin1String("bill.line")) || s.name.startsWith(QLatin1String("stock.")))
            written << s;
    return qtTrId(anyBegun(j, written) ? "bill.FinishTakenOverSent" : "bill.FinishedElsewhere").arg(bill.header.docNo);
}

QCoro::Task<Finish> endOnCancelled(journal::SaveJournal j, paidbill::PaidBill bill)
{
    Finish out;
    co_await cancelledUnder(j, bill, &out);
    co_return out;
}

QCoro::Task<NoticeText> toldCancelled(paidbill::PaidBill bill, Finish finish, QString tableName)
{
    // Where the guests' orders stand now: the receipt that covers them.
    NoticeText till;
    const QStringList orders = paidorders::ordersIn(bill.header.orderNo);
    if (!orders.isEmpty()) {
        const auto now = co_await paidorders::covering(bill.header.tableNo, orders, QString());
        if (now)
            for (const paidorders::Receipt &r : *now)
                if (r.docNo != bill.header.docNo && (till.isEmpty() || r.paid))
                    till = NoticeText::tr("bill.TakenOverBy", {r.till.isEmpty() ? r.deviceID : r.till, r.docNo});
    }
    Money taken;
    for (const BillPaymentModel &p : finish.paymentsStored)
        taken += Money::parseOrZero(p.payAmount);
    Money unsure;
    for (const BillPaymentModel &p : finish.paymentsInDoubt)
        unsure += Money::parseOrZero(p.payAmount);
    // A take-over cancels only a receipt in progress: one paid in full here
    // was cancelled by a manager. One in progress was taken over when
    // another till's receipt now pays its orders; with none, either.
    const std::optional<Money> total = Money::parse(bill.header.grandTotalAmount);
    const bool paidInFull = !finish.paymentsStored.isEmpty() && finish.paymentsInDoubt.isEmpty() && total
                            && taken == *total;
    const QString table = tableName.isEmpty() ? bill.header.tableNo : tableName;
    const QString amount = TextFormat::numberFormat(bill.header.grandTotalAmount);
    const NoticeText space(QStringLiteral(" "));
    NoticeText text;
    if (paidInFull) {
        text = NoticeText::tr("bill.KeptReceiptCancelledByManager", {bill.header.docNo, table, amount});
        if (!till.isEmpty())
            text = text + space + NoticeText::tr("bill.OrdersPaidOn", {till});
    } else if (!till.isEmpty()) {
        text = NoticeText::tr("bill.KeptReceiptCancelled", {bill.header.docNo, table, amount, till});
    } else {
        text = NoticeText::tr("bill.KeptReceiptCancelledElsewhere", {bill.header.docNo, table, amount});
    }
    if (!finish.paymentsStored.isEmpty())
        text = text + space + NoticeText::tr("bill.PaymentOnCancelled", {taken.displayText()});
    else if (finish.paymentsInDoubt.isEmpty())
        text = text + space
               + NoticeText::tr(till.isEmpty() ? "bill.NothingChargedNotCovered" : "bill.NothingChargedOnCancelled",
                                {amount});
    if (!finish.paymentsInDoubt.isEmpty())
        text = text + space + NoticeText::tr("bill.PaymentInDoubtOnCancelled", {unsure.displayText()});
    co_return text + stockBackText(finish);
}

NoticeText toldFinishCancelled(const paidbill::PaidBill &bill, const Finish &finish, const QString &tableName)
{
    const QString table = tableName.isEmpty() ? bill.header.tableNo : tableName;
    NoticeText text = NoticeText::tr("bill.FinishOfOtherCancelled",
                                     {bill.header.docNo, table, TextFormat::numberFormat(bill.header.grandTotalAmount)});
    if (finish.linesStored)
        text = text + NoticeText(QStringLiteral(" ")) + NoticeText::tr("bill.FinishLinesOnCancelled");
    return text + stockBackText(finish);
}

} // namespace keptreceipt
