#include "TableBillSave.h"

#include "TableClose.h"
#include "KeptReceipt.h"

#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/JournalRecords.h"
#include "documents/JournalStore.h"
#include "records/JsonRecord.h"
#include "records/OrderHeaderModel.h"

#include <QDebug>
#include <QPointer>

#include <qcoro/qcorotimer.h>

const QString TableBillSave::kBillKind = QStringLiteral("TableBill");

TableBillSave::TableBillSave(QString tableNo_, QString tableName_, QObject *parent)
    : QObject(parent), tableNo(std::move(tableNo_)), tableName(std::move(tableName_))
{
}

namespace tablebill {

QCoro::Task<myAPI::ListResult<paidorders::Receipt>> paidElsewhere(QString tableNo, QList<OrderGroupItemModel> lines,
                                                                  std::shared_ptr<paidorders::Listing> listing)
{
    // Orders this till knows paid need no read.
    const QStringList waiting = tableclose::paidOrdersWaiting(tableNo);
    QStringList orders;
    QStringList dates;
    for (const OrderGroupItemModel &l : lines)
        if (!waiting.contains(l.orderID) && !orders.contains(l.orderID)) {
            orders << l.orderID;
            dates << l.docDate;
        }
    if (orders.isEmpty())
        co_return QList<paidorders::Receipt>{};
    paidorders::Options options;
    options.listing = std::move(listing);
    co_return co_await paidorders::covering(tableNo, orders, paidorders::earliest(dates), options);
}

QList<OrderGroupItemModel> unpaidLines(const QString &tableNo, const QList<OrderGroupItemModel> &lines,
                                       const QList<paidorders::Receipt> &paid)
{
    // Orders paid on this till whose table could not be closed yet, and
    // those another till's standing receipt covers, are not billed again.
    const QStringList paidOrders = tableclose::paidOrdersWaiting(tableNo) + paidorders::coveredBy(paid);
    QList<OrderGroupItemModel> out;
    for (const OrderGroupItemModel &l : lines)
        if (!paidOrders.contains(l.orderID))
            out << l;
    return out;
}

} // namespace tablebill

void TableBillSave::say(const NoticeText &note)
{
    m_told << note;
    emit unfinishedHandled(note.text());
}

void TableBillSave::sayFailed(const NoticeText &note)
{
    m_told << note;
    emit saveFailed(note.text());
}

void TableBillSave::fail(const char *stepId, const NoticeText &why)
{
    qDebug().noquote() << "table bill: stopped at" << stepId << "-" << why.text();
    sayFailed(NoticeText::tr("bill.BillNotSaved", {NoticeText::tr(stepId), why}));
}

namespace {

constexpr const char *kPreviewUpdateType = "RECEIPT";
constexpr const char *kPreviewStockDocType = "SDS";

// The stock document that goes with a receipt of `updateType`: a counter
// sale's "SDP", a table bill's "SDS".
QString stockDocTypeOf(const QString &updateType)
{
    return updateType == QLatin1String("POS") ? QStringLiteral("SDP") : QString::fromLatin1(kPreviewStockDocType);
}
const QString kCloseStep = QStringLiteral("close");
// The bill's header stands and no other till's receipt came first.
void markWon(journal::SaveJournal &j)
{
    journal::TableBillRecord r = j.record<journal::TableBillRecord>();
    r.won = true;
    j.put(r);
}
// Rounds of bringing moved orders back before the close gives up for now.
constexpr int kCloseRounds = 3;
// Pays again after a same-second tie before the cashier is asked to.
constexpr int kTieRounds = 3;

// The bill's lines are the table's lines as the service has them now.
bool sameLines(const QList<OrderGroupItemModel> &a, const QList<OrderGroupItemModel> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (records::toJsonBytes(a.at(i)) != records::toJsonBytes(b.at(i)))
            return false;
    return true;
}

// The orders a bill's lines come from, each once.
QStringList ordersOf(const QList<OrderGroupItemModel> &lines)
{
    QStringList out;
    for (const OrderGroupItemModel &l : lines)
        if (!out.contains(l.orderID))
            out << l.orderID;
    return out;
}

const char *previewStepLabel(const QString &step)
{
    if (step.startsWith(QLatin1String("close")))
        return "bill.StepTable";
    return paidbill::stepLabel(step);
}

// The whole check list under its number. It starts by clearing what an
} // namespace

void TableBillSave::failAt(const journal::RunResult &r, const NoticeText &why)
{
    const char *stepId = previewStepLabel(r.step);
    if (!why.isEmpty()) {
        fail(stepId, why);
    } else if (r.partStored()) {
        // Said as it stands: part of the bill is on the service, listed.
        qDebug().noquote() << "table bill: stopped at" << r.step << "on the journal's disk after" << r.stored;
        sayFailed(NoticeText::tr("bill.BillPartlyStored", {NoticeText::tr(stepId), NoticeText(r.userMessage())}));
    } else if (r.unanswered()) {
        qDebug().noquote() << "table bill: no answer at" << r.step;
        sayFailed(NoticeText::tr("bill.BillMayBeStored", {NoticeText::tr(stepId), NoticeText(r.userMessage())}));
    } else if (r.step.endsWith(QLatin1String(".number")) && !r.journalFault) {
        fail(stepId, NoticeText::tr("payment.NoDocumentNumber"));
    } else {
        fail(stepId, r.userMessage());
    }
}

QCoro::Task<bool> TableBillSave::finishKeptBill(journal::SaveJournal j, bool resumed)
{
    QPointer<TableBillSave> self(this);
    const std::optional<paidbill::PaidBill> kept = paidbill::keptIn(j);
    if (!kept)
        co_return false;
    m_receiptNo = kept->header.docNo;
    m_savedHeader = kept->header;
    m_savedPayWith = kept->payWith;
    m_closeNote = {};
    m_lostNote = {};
    m_stockNotes.clear();
    if (!j.record<journal::TableBillRecord>().won) {
        const bool stands = co_await storeHeaderOnce(j, *kept);
        if (!self || !stands || !m_lostNote.isEmpty())
            co_return self && stands;
    } else if (resumed) {
        // Kept from an earlier try: its receipt may have been cancelled (by
        // a manager, or taken over by another till) since. Then nothing
        // more is written onto it.
        const bool stands = co_await stillStanding(j, *kept);
        if (!self || !stands || !m_lostNote.isEmpty())
            co_return self && stands;
    }
    // Its receipt is read right before its first payment (resumed), before
    // its stock and after its last write: taken over meanwhile, it ends.
    // A paid receipt resumed may be finished by another till at the same
    // moment (finishStopped there): its lines and stock under its claim.
    const keptreceipt::Finish f = co_await keptreceipt::finish(j, *kept, resumed, resumed);
    if (!self)
        co_return false;
    m_stockNo = paidbill::stockNo(j);
    if (f.outcome == keptreceipt::Finish::Outcome::Cancelled) {
        const NoticeText told = co_await toldOnCancelled(*kept, f);
        if (!self)
            co_return false;
        m_stockNotes = paidbill::stockCardTold(j, *kept);
        co_return co_await overtaken(j, *kept, told);
    }
    if (f.outcome == keptreceipt::Finish::Outcome::FinishedElsewhere) {
        // Another till wrote its lines, stock and close while this one was
        // away: the bill is done; nothing is written twice.
        NoticeText why = f.why;
        if (why.isEmpty())
            why = NoticeText::tr("bill.FinishedElsewhere", {kept->header.docNo});
        co_return co_await overtaken(j, *kept, why);
    }
    if (f.outcome == keptreceipt::Finish::Outcome::Held) {
        // Another till is writing its lines and stock now. Another till's
        // receipt this till meant to finish is left to it; this till's
        // own stays kept, for the next try to find finished.
        if (m_finishingOther)
            co_return co_await overtaken(j, *kept, f.why);
        qDebug().noquote() << "table bill:" << kept->header.docNo << "held by another till's finish";
        sayFailed(f.why);
        co_return false;
    }
    if (f.outcome == keptreceipt::Finish::Outcome::Stopped) {
        failAt(f.run, f.why);
        co_return false;
    }
    if (!j.isDone(kCloseStep)) {
        const bool closed = co_await closeBilled(j);
        if (!self || !closed)
            co_return false;
    }
    // A move in doubt was taken as done: the cashier checks it on the stock card.
    m_stockNotes = paidbill::stockCardTold(j, *kept);
    if (!m_finishingOther && receiptDue())
        receiptDue()(kept->header.docNo, !m_paying);
    // Told while the record reads (its stock number), in case its end is refused.
    journal::RunResult end = journal::endNotRecorded(paidbill::storeSteps(j, *kept), journal::Rule::Finish);
    if (j.isDone(kCloseStep))   // the billed orders closed, now or by an earlier try
        end.storedTold << qtTrId("bill.StoredTableClosed");
    if (!j.forget()) {
        // The till's disk refused the bill's end, and with it its receipt
        // due: nothing prints unrecorded. The bill stays kept; the next Pay
        // or opening finishes it (nothing is sent twice) and prints it then.
        qDebug().noquote() << "table bill:" << kept->header.docNo << "stored, its end not recorded";
        sayFailed(NoticeText::tr("bill.BillStoredNotEnded",
                                 {NoticeText(kept->header.docNo),
                                  journal::store::unwritablePartNote(end.storedText(),
                                                                     NoticeText::tr("bill.EndNotRecordedNext"))}));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> TableBillSave::finishStopped(paidorders::Receipt paid, QList<OrderGroupItemModel> lines,
                                               QStringList buffetFlags)
{
    QPointer<TableBillSave> self(this);
    journal::SaveJournal j(kBillKind, tableNo);
    if (m_saving)
        co_return false;   // a second tap while saving
    if (const auto own = paidbill::keptIn(j)) {
        // This till's own bill of the table comes first: finished by Pay or
        // the table opened again, then this receipt can be finished.
        say(NoticeText::tr("bill.OwnBillFirst", {NoticeText(own->header.docNo), NoticeText(paid.docNo)}));
        co_return false;
    }
    m_saving = true;
    const journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return false;
    const auto header = co_await paidorders::headerOf(paid.docNo);
    if (!self)
        co_return false;
    std::optional<bool> missing(false);
    if (header && *header) {
        missing = co_await paidorders::linesMissing(paid.docNo);
        if (!self)
            co_return false;
    }
    if (!header || !missing) {
        m_saving = false;
        say(NoticeText::tr("bill.TakeOverFailed", {NoticeText(paid.docNo)}));
        co_return false;
    }
    if (!*header || (*header)->status != QLatin1String("A") || !*missing) {
        m_saving = false;
        say(NoticeText::tr("bill.TakeOverNotNeeded", {NoticeText(paid.docNo)}));
        co_return false;
    }
    // The receipt as the service holds it, its header and payments stored:
    // what is left is written in its own kind (a counter sale rung up on a
    // table is "POS"), as its till would have. Its payments are that till's
    // and stay out of this journal: nothing here took the guests' money.
    paidbill::PaidBill b;
    b.header = **header;
    b.stockDocType = stockDocTypeOf(b.header.updateType);
    b.lines = ReceiptUpdate::tableBillLinesOf(lines, buffetFlags, b.header.updateType, paid.docNo);
    j.forget();
    j.open(journal::Rule::Finish);
    journal::TableBillRecord kept = j.record<journal::TableBillRecord>();
    kept.orders = paid.orders;
    kept.since = paid.docDate;
    kept.won = true;
    j.put(kept);
    paidbill::keep(j, b);
    for (const journal::Step &step : paidbill::storeSteps(j, b))
        if (!step.name.startsWith(QLatin1String("bill.line")) && !step.name.startsWith(QLatin1String("stock.")))
            j.setState(step.name, journal::StepState::Done);
    m_finishingOther = true;
    const bool ok = co_await finishKeptBill(j, true);
    if (!self)
        co_return false;
    m_finishingOther = false;
    m_saving = false;
    if (ok && !m_lostNote.isEmpty()) {
        say(m_lostNote);
        co_return false;
    }
    if (ok) {
        say(NoticeText::tr("bill.StoppedFinished", {NoticeText(paid.docNo), NoticeText(paid.till)}));
        toldFinishedBill(false);
    }
    co_return ok;
}

QCoro::Task<bool> TableBillSave::storeHeaderOnce(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<TableBillSave> self(this);
    const QString table = tableNo;
    const QStringList billed = j.record<journal::TableBillRecord>().orders;
    const QString since = j.record<journal::TableBillRecord>().since;
    const QString own = bill.header.docNo;
    if (billed.isEmpty() || bill.header.orderNo.isEmpty()) {
        // Kept before bills named their orders: nothing to tell it by.
        markWon(j);
        co_return true;
    }
    if (!paidbill::headerStored(j)) {
        // Not stored yet (or in doubt): another till may have paid these
        // orders since this bill was made. Then this one is not stored.
        const auto paid = co_await paidorders::covering(table, billed, since);
        if (!self)
            co_return false;
        if (!paid) {
            fail("payment.StepReceipt", paid.failure);
            co_return false;
        }
        QList<paidorders::Receipt> others;
        for (const paidorders::Receipt &p : *paid)
            if (p.docNo != own)
                others << p;
        if (!others.isEmpty()) {
            const NoticeText where = paidorders::whereItWasPaid(others);
            co_return co_await takeBack(j, bill, where);
        }
        QList<journal::Step> first;
        first << paidbill::headerStep(j, bill);
        const journal::RunResult r = co_await journal::run(j, first);
        if (!self)
            co_return false;
        if (!r.ok) {
            failAt(r);
            co_return false;
        }
    }
    // The header stands: read back whether another till stored one for the
    // same orders. Nothing is charged before this is settled.
    const auto paid = co_await paidorders::covering(table, billed, since);
    if (!self)
        co_return false;
    if (!paid) {
        fail("payment.StepReceipt", paid.failure);
        co_return false;
    }
    const paidorders::Race race = paidorders::raceOf(*paid, own);
    if (race.verdict == paidorders::Verdict::Unknown)
        co_return co_await endIfCancelled(j, bill);
    if (race.verdict == paidorders::Verdict::Lost) {
        qDebug().noquote() << "table bill:" << own << "lost to" << race.first->docNo << race.first->docDate
                           << (race.sameMoment ? "(same second)" : "");
        const NoticeText where = paidorders::whereItWasPaid(race);
        const bool back = co_await takeBack(j, bill, where);
        if (self && back && race.sameMoment)
            m_tieRank = race.tieRank;
        co_return back;
    }
    markWon(j);
    co_return true;
}

QCoro::Task<bool> TableBillSave::stillStanding(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<TableBillSave> self(this);
    const QStringList billed = j.record<journal::TableBillRecord>().orders;
    if (billed.isEmpty() || bill.header.orderNo.isEmpty())
        co_return true;   // kept before bills named their orders
    const auto paid = co_await paidorders::covering(tableNo, billed, j.record<journal::TableBillRecord>().since);
    if (!self)
        co_return false;
    if (!paid) {
        fail("payment.StepReceipt", paid.failure);
        co_return false;
    }
    const paidorders::Race race = paidorders::raceOf(*paid, bill.header.docNo);
    if (race.verdict == paidorders::Verdict::Won)
        co_return true;
    if (race.verdict == paidorders::Verdict::Unknown)
        co_return co_await endIfCancelled(j, bill);
    // Another receipt came first after all: this one is not the table's.
    co_return co_await overtaken(j, bill, paidorders::whereItWasPaid(race));
}

QCoro::Task<bool> TableBillSave::endIfCancelled(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<TableBillSave> self(this);
    const QString own = bill.header.docNo;
    QString why;
    const auto header = co_await paidorders::headerOf(own, &why);
    if (!self)
        co_return false;
    if (header && *header && (*header)->status == QLatin1String("I")) {
        // Cancelled on another till (a manager, or a take-over): whatever
        // stands of the table now decides; this bill writes nothing more.
        // Its cashier is told the table, the receipt, its amount, where the
        // orders are paid now and what this till had stored on it.
        const keptreceipt::Finish ended = co_await keptreceipt::endOnCancelled(j, bill);
        if (!self)
            co_return false;
        const NoticeText told = co_await toldOnCancelled(bill, ended);
        if (!self)
            co_return false;
        co_return co_await overtaken(j, bill, told);
    }
    // Our header is not listed among the table's receipts and not cancelled:
    // the service could not be read whole, or it is not there yet.
    fail("payment.StepReceipt", header ? NoticeText::tr("bill.ReceiptNotFound", {own}) : NoticeText(why));
    co_return false;
}

QCoro::Task<NoticeText> TableBillSave::toldOnCancelled(paidbill::PaidBill bill, keptreceipt::Finish finish)
{
    // Finishing another till's receipt, this till took no money for it.
    if (m_finishingOther)
        co_return keptreceipt::toldFinishCancelled(bill, finish, tableName);
    co_return co_await keptreceipt::toldCancelled(bill, finish, tableName);
}

QCoro::Task<bool> TableBillSave::overtaken(journal::SaveJournal j, paidbill::PaidBill bill, NoticeText why)
{
    Q_UNUSED(bill)
    // Nothing is written onto a receipt that is not the table's: no
    // payment, no line, no stock. The record goes; the cashier is told.
    qDebug().noquote() << "table bill:" << bill.header.docNo << "ended:" << why.text();
    j.forget();
    m_lostNote = why;
    co_return true;
}

QCoro::Task<bool> TableBillSave::takeBack(journal::SaveJournal j, paidbill::PaidBill bill, NoticeText why)
{
    QPointer<TableBillSave> self(this);
    const journal::RunResult r = co_await journal::run(j, paidbill::undoSteps(j, bill));
    if (!self)
        co_return false;
    if (!r.ok) {
        fail("payment.StepReceipt", r.userMessage());
        co_return false;
    }
    m_stockNotes = paidbill::stockCardTold(j, bill);
    j.forget();
    m_lostNote = why;
    co_return true;
}

QCoro::Task<bool> TableBillSave::closeBilled(journal::SaveJournal j)
{
    QPointer<TableBillSave> self(this);
    const QString table = tableNo;
    const QStringList billed = j.record<journal::TableBillRecord>().orders;
    bool reset = false;
    for (int round = 1;; ++round) {
        // Where each billed order stands now: another terminal may have
        // moved it (or the whole table) since the bill was made.
        QStringList open;
        QList<QPair<QString, QString>> moved;   // order, the table it stands on
        for (const QString &order : billed) {
            myAPI::Fields byNo;
            byNo.append({QStringLiteral("sOrderNo"), order});
            const myAPI::ListResult<OrderHeaderModel> rows =
                co_await myAPI::readListChecked<OrderHeaderModel>(QStringLiteral("GetOrderHeader.php"), byNo);
            if (!self)
                co_return false;
            if (!rows) {
                fail("bill.StepTable", rows.failure);
                co_return false;
            }
            for (const OrderHeaderModel &h : *rows)
                if (h.orderStatus == QLatin1String("A")) {
                    open << order;
                    if (h.tableNo != table)
                        moved << qMakePair(order, h.tableNo);
                    break;
                }
        }
        if (open.isEmpty()) {
            j.setState(kCloseStep, journal::StepState::Done);
            if (reset)   // the paid orders that waited for this close are closed too
                journal::SaveJournal(paidbill::kTableCloseKind, table).forget();
            co_return true;
        }
        if (round > kCloseRounds) {
            QStringList names;
            for (const auto &m : moved)
                names << m.first;
            fail("bill.StepTable", NoticeText::tr("bill.OrderKeptMoving", {names.join(QStringLiteral(", "))}));
            co_return false;
        }
        // A paid order moved elsewhere comes back and closes here, never
        // by a reset of a table whose other orders are unpaid.
        if (!moved.isEmpty()) {
            QString name = tableName;
            if (name.isEmpty())
                name = co_await paidorders::tableNameOf(table);
            if (!self)
                co_return false;
            for (const auto &m : moved) {
                const myAPI::WriteResult back = co_await myAPI::updateMoveTableWithOrder(m.second, table, name,
                                                                                         m.first);
                if (!self)
                    co_return false;
                if (!back) {
                    fail("bill.StepTable", back.userMessage());
                    co_return false;
                }
                qDebug().noquote() << "table bill: paid order" << m.first << "brought back from" << m.second;
            }
        }
        // The reset closes every open order of the table: only when each of
        // them is paid (on this bill, or by any till's standing receipt).
        // One added meanwhile is never closed unpaid: this bill's orders
        // then wait for the table's next close, and that order is the
        // table's next bill.
        const QStringList others = co_await tableclose::othersOnTable(table, billed);
        if (!self)
            co_return false;
        if (others.value(0) == QLatin1String("?")) {
            fail("bill.StepTable", others.value(1));
            co_return false;
        }
        if (!others.isEmpty()) {
            paidbill::keepForClose(table, billed, m_receiptNo);
            m_closeNote = NoticeText::tr("bill.TableHasOtherOrders",
                                         {NoticeText(m_receiptNo), NoticeText(others.join(QStringLiteral(", ")))});
            qDebug().noquote() << "table bill: close waits for other orders:" << others.join(QLatin1Char(' '));
            co_return true;
        }
        QString step = kCloseStep + QStringLiteral(".reset");
        if (round > 1)
            step += QLatin1Char('/') + QString::number(round);
        const bool closed = co_await closeTable(j, step);
        if (!self || !closed)
            co_return false;
        reset = true;
    }
}

QCoro::Task<bool> TableBillSave::closeTable(journal::SaveJournal j, QString step)
{
    QPointer<TableBillSave> self(this);
    const QString table = tableNo;
    journal::Step close;
    close.name = step;
    close.repeatable = true;   // the orders it closes are all paid
    close.write = [table]() { return myAPI::resetOrderHeader(table); };
    QList<journal::Step> steps;
    steps << close;
    const journal::RunResult r = co_await journal::run(j, steps);
    if (!self)
        co_return false;
    if (!r.ok)
        fail("bill.StepTable", r.userMessage());
    co_return r.ok;
}

QCoro::Task<bool> TableBillSave::closeWaiting()
{
    QPointer<TableBillSave> self(this);
    journal::SaveJournal j(paidbill::kTableCloseKind, tableNo);
    if (!j.exists())
        co_return true;
    const journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return false;
    if (!j.exists())
        co_return true;
    // Another till's close of the table may have closed them already: then
    // nothing waits here any more, and new guests' bill is theirs alone.
    const auto open = co_await paidorders::openOrders(tableNo);
    if (!self)
        co_return false;
    if (!open)
        co_return false;
    bool waiting = false;
    for (const OrderTransModel &o : *open)
        waiting = waiting || paidbill::waitingForClose(tableNo).contains(o.orderID);
    if (!waiting) {
        j.forget();
        co_return true;
    }
    const QStringList others = co_await tableclose::othersOnTable(tableNo, QStringList());
    if (!self)
        co_return false;
    if (others.value(0) == QLatin1String("?"))
        co_return false;
    const QStringList receipts = paidbill::receiptsWaitingForClose(tableNo);
    if (!others.isEmpty()) {
        // Still another order on the table: the preview shows it to be paid
        // (said once: a bill finished just now has said so).
        if (m_closeNote.isEmpty())
            say(NoticeText::tr("bill.TableClosesWithNextBill", {NoticeText(receipts.join(QStringLiteral(", "))),
                                                                NoticeText(others.join(QStringLiteral(", ")))}));
        co_return true;
    }
    const bool closed = co_await closeTable(j, kCloseStep);
    if (!self || !closed)
        co_return false;
    j.forget();
    say(NoticeText::tr("bill.TableClosedForPaidBills", {NoticeText(receipts.join(QStringLiteral(", ")))}));
    co_return true;
}

QCoro::Task<bool> TableBillSave::finishUnfinished()
{
    QPointer<TableBillSave> self(this);
    journal::SaveJournal j(kBillKind, tableNo);
    // Closed by a full disk, the journal would show no bill to finish.
    journal::store::retry();
    if (m_saving || !paidbill::keptIn(j))
        co_return true;
    m_saving = true;
    // The sale screen's start, the check-out board, another preview or the
    // next Pay may come to this bill at once: one finishes it.
    const journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return false;
    bool ok = true;
    const bool kept = paidbill::keptIn(j).has_value();
    if (kept)
        ok = co_await finishKeptBill(j, true);
    if (!self)
        co_return false;
    m_saving = false;
    if (kept && ok && !m_lostNote.isEmpty()) {
        for (const NoticeText &note : m_stockNotes)
            say(note);
        say(m_lostNote);
        co_return true;
    }
    if (kept && ok) {
        toldFinishedBill(true);
        emit unfinishedFinished(m_receiptNo);
    }
    co_return ok;
}

void TableBillSave::toldFinishedBill(bool earlier)
{
    if (earlier)
        say(NoticeText::tr("client.UnfinishedFinished", {NoticeText(m_receiptNo)}));   // journal::toldFinished
    if (!m_closeNote.isEmpty())
        say(m_closeNote);
    for (const NoticeText &note : m_stockNotes)
        say(note);
}

QCoro::Task<QList<NoticeText>> TableBillSave::finishAllUnfinished()
{
    QList<NoticeText> notes;
    QStringList tables = journal::SaveJournal::unfinished(kBillKind);
    for (const QString &table : journal::SaveJournal::unfinished(paidbill::kTableCloseKind))
        if (!tables.contains(table))
            tables << table;
    for (const QString &table : tables) {
        TableBillSave bill(table, QString());
        const bool finished = co_await bill.finishUnfinished();
        if (finished)
            co_await bill.closeWaiting();
        notes << bill.m_told;
    }
    co_return notes;
}

QCoro::Task<bool> TableBillSave::saveReceipt(PaymentOutcome payment, Bill bill)
{
    QPointer<TableBillSave> self(this);
    for (int round = 1;; ++round) {
        m_tieRank = -1;
        const bool last = round >= kTieRounds;
        const bool ok = co_await saveReceiptOnce(payment, bill, !last);
        if (!self)
            co_return false;
        if (ok || m_tieRank < 0 || last)
            co_return ok;
        // Stored in the same second as another till's, and both taken back
        // before anything was charged. The tied tills pay again one after
        // another, in the order of their receipt numbers (every till
        // computes the same): the first at once, the next a gap later, when
        // it finds the first one's receipt and tells its cashier where.
        qDebug().noquote() << "table bill: same second as another till, paying again as" << m_tieRank + 1;
        co_await QCoro::sleepFor(std::chrono::milliseconds(tieGapMs * m_tieRank));
        if (!self)
            co_return false;
    }
}

int TableBillSave::tieGapMs = 1500;

TableBillSave::ReceiptDue &TableBillSave::receiptDue()
{
    static ReceiptDue due;
    return due;
}

QCoro::Task<bool> TableBillSave::saveReceiptOnce(PaymentOutcome payment, Bill input, bool quietTie)
{
    if (m_saving)
        co_return false;   // the first Pay is saving this bill
    m_saving = true;
    QPointer<TableBillSave> self(this);
    journal::SaveJournal j(kBillKind, tableNo);
    // Held from the first look to the last write: the sale screen's start or
    // another preview finishing this table's bill waits, and is waited for.
    const journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return false;
    // A bill of this table left unfinished (here, by an earlier preview or
    // before the app closed) is finished as it was paid, never written anew.
    const bool earlier = paidbill::keptIn(j).has_value();
    if (!earlier) {
        j.forget();   // at most a number drawn: nothing of it was sent
        const ReceiptUpdate::TableBill bill = input.totals;
        const auto change = ReceiptUpdate::changeAmountText(payment.receivedAmount, bill.grandTotal);
        if (!change) {
            m_saving = false;
            fail("payment.StepReceipt", NoticeText::tr("payment.AmountNotANumber", {payment.receivedAmount}));
            co_return false;
        }
        // Before the first write: the bill must be what the table holds now.
        // An order added while it was open would be closed unpaid by the
        // table's reset: the bill is read again and paid anew instead.
        const QString table = tableNo;
        const auto now = co_await myAPI::getOrderGroupItemChecked(table);
        if (!self)
            co_return false;
        const QStringList billed = ordersOf(input.lines);
        const QStringList added = co_await tableclose::othersOnTable(tableNo, billed, false);
        if (!self)
            co_return false;
        // Any till's standing receipt for these orders (closed by now, or
        // still open) or the table's others: they are paid.
        myAPI::ListResult<paidorders::Receipt> paid;
        if (now)
            paid = co_await tablebill::paidElsewhere(table, *now + input.lines);
        if (!self)
            co_return false;
        if (!now || !paid || added.value(0) == QLatin1String("?")) {
            m_saving = false;
            fail("payment.StepReceipt", !now ? now.failure : !paid ? paid.failure : added.value(1));
            co_return false;
        }
        QList<paidorders::Receipt> ofBill;
        for (const paidorders::Receipt &r : *paid)
            for (const QString &o : r.orders)
                if (billed.contains(o) && !ofBill.contains(r))
                    ofBill << r;
        if (!ofBill.isEmpty() || !added.isEmpty() || !sameLines(tablebill::unpaidLines(table, *now, *paid), input.lines)) {
            if (readAgain)
                co_await readAgain();
            if (!self)
                co_return false;
            m_saving = false;
            const NoticeText why = ofBill.isEmpty() ? NoticeText::tr("bill.BillChanged") : paidorders::whereItWasPaid(ofBill);
            qDebug().noquote() << "table bill: changed while open, read again" << added.join(QLatin1Char(' '))
                               << paidorders::coveredBy(ofBill).join(QLatin1Char(' '));
            sayFailed(why);
            co_return false;
        }
        QStringList dates;
        for (const OrderGroupItemModel &l : input.lines)
            dates << l.docDate;
        j.open(journal::Rule::Finish);
        journal::TableBillRecord kept = j.record<journal::TableBillRecord>();
        kept.orders = billed;
        kept.since = paidorders::earliest(dates);
        j.put(kept);
        const QList<OrderGroupItemModel> items = input.lines;
        const QStringList flags = input.buffetFlags;
        QList<journal::Step> number;
        number << paidbill::receiptNumberStep(j, bill.deviceId);
        const journal::RunResult drawn = co_await journal::run(j, number);
        if (!self)
            co_return false;
        if (!drawn.ok) {
            m_saving = false;
            fail("payment.StepReceipt", NoticeText::tr("payment.NoDocumentNumber"));
            co_return false;
        }
        const QString no = paidbill::receiptNo(j);
        const QString updateType = QString::fromLatin1(kPreviewUpdateType);
        paidbill::PaidBill b;
        b.header = ReceiptUpdate::tableBillHeaderOf(bill, no, payment.typeRecordId, payment.receivedAmount, *change);
        // What the receipt covers, for every till to read.
        b.header.orderNo = paidorders::orderNoOf(billed);
        b.payWith = payment.typeDescription;
        b.payments = myAPI::billPaymentLines(payment.coPayments, no, updateType, payment.typeCode,
                                             payment.typeDescription, bill.grandTotal);
        paidbill::setGateway(b, payment.gatewayProvider, payment.gatewayReference, input.cloudId);
        b.lines = ReceiptUpdate::tableBillLinesOf(items, flags, updateType, no);
        b.stockDocType = QString::fromLatin1(kPreviewStockDocType);
        paidbill::keep(j, b);
    }
    m_payment = payment;
    emit progress(30);
    m_paying = true;
    const bool ok = co_await finishKeptBill(j, earlier);
    if (!self)
        co_return false;
    m_paying = false;
    if (ok && !m_lostNote.isEmpty() && quietTie && m_tieRank >= 0) {
        m_saving = false;   // paid again by saveReceipt, the cashier not asked
        co_return false;
    }
    if (ok && !m_lostNote.isEmpty()) {
        // Another till's receipt covers these orders: this one was taken
        // back before anything was charged. The bill shows what is left.
        if (readAgain)
            co_await readAgain();
        if (!self)
            co_return false;
        m_saving = false;
        for (const NoticeText &note : m_stockNotes)
            say(note);
        sayFailed(m_lostNote);
        co_return false;
    }
    m_saving = false;
    if (!ok) {
        co_return false;
    }
    toldFinishedBill(earlier);
    emit receiptSaved(m_receiptNo);
    co_return true;
}

