#include "CounterSaleReceipt.h"

#include "tills/PaidOrders.h"

#include "tills/OrderSteps.h"
#include "tills/KeptReceipt.h"
#include "tills/FinishClaim.h"
#include "tills/PaidBillSteps.h"
#include "tills/TableClose.h"
#include "ReceiptUpdate.h"
#include "printing/PrintQueue.h"
#include "documents/JournalRecords.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "records/JsonRecord.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "client/PaymentApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"
#include "records/OrderKdsModel.h"
#include "shell/AppSetting.h"
#include "shell/Decimal.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QUuid>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

constexpr const char *kUpdateType = "POS";
constexpr const char *kStockDocType = "SDP";

QString text(Money v)
{
    return myAPI::defaultDecimalText(v);
}

// A rate as posted: "10.0".
QString text(double rate)
{
    return decimal::shortestText(rate);
}

} // namespace

namespace {
// The counter sale's cart is emptied: a later try must not empty it again.
void markCleared(journal::SaveJournal &reset)
{
    journal::CounterSaleResetRecord r = reset.record<journal::CounterSaleResetRecord>();
    r.cleared = true;
    reset.put(r);
}
} // namespace

CounterSaleReceipt::CounterSaleReceipt(QObject *parent) : QObject(parent) {}

OrderHeaderModel CounterSaleReceipt::orderHeaderOf(const CounterSaleInput &in, const QString &orderNo)
{
    OrderHeaderModel h;
    h.docType = QStringLiteral("P");
    h.orderID = orderNo;
    h.orderStatus = QStringLiteral("A");
    h.orderType = in.orderTypeID;
    h.personQTY = QString::number(in.personCount);
    h.tableNo = in.tableNo;
    h.billto = in.tableNo;
    h.customerCode = in.customerCode;
    h.customerType = QStringLiteral("P1");
    h.discountType = QStringLiteral("CST");
    h.orderAmount = text(in.productAmount);
    h.allowDiscountAmount = text(in.allowDiscountAmount);
    h.discountPercent = text(in.discountPercentValue);
    h.discountAmount = text(in.discountAmount);
    h.userName = in.userName;
    h.deviceID = in.deviceID;
    h.customerName = in.customerName;
    h.tableName = in.tableName;
    return h;
}

QList<OrderDetailModel> CounterSaleReceipt::orderLinesOf(const CounterSaleInput &in, const QString &orderNo)
{
    QList<OrderDetailModel> lines;
    for (qsizetype i = 0; i < in.saleItemList.size(); ++i) {
        const myAPI::SaleItem &r = in.saleItemList.at(i);
        OrderDetailModel d;
        d.orderID = orderNo;
        d.itemNo = QString::number(i + 1);
        ReceiptUpdate::copyCartRow(d, r);
        d.productCode = r.productID;
        d.orderQty = r.qty;
        d.orderCost = r.productCost;
        d.orderPrice = r.unitPrice;
        lines.append(d);
    }
    return lines;
}

QString CounterSaleReceipt::cashAmountOf(const CounterSaleInput &in, const PaymentOutcome &pay)
{
    if (pay.coPayments.isEmpty())
        return pay.typeCode == QLatin1String("CS") ? in.grandTotal : QStringLiteral("0");
    Money cash;
    for (const myAPI::CoPayment &part : pay.coPayments)
        if (part.type == QLatin1String("CS"))
            cash += part.amount;
    return text(cash);
}

BillHeaderModel CounterSaleReceipt::billHeaderOf(const CounterSaleInput &in, const PaymentOutcome &pay,
                                                 const QString &receiptNo, const QString &orderNo,
                                                 const QString &changeAmount)
{
    BillHeaderModel h;
    h.status = QStringLiteral("A");
    h.updateType = QString::fromLatin1(kUpdateType);
    h.docNo = receiptNo;
    h.orderType = in.orderTypeID;
    h.tableNo = in.tableNo;
    h.userID = in.userName;
    h.deviceID = in.deviceID;
    h.productAmount = text(in.productAmount);
    h.allowDiscountAmount = text(in.allowDiscountAmount);
    h.customerType = in.customerType;
    h.customerCode = in.customerCode;
    h.discountType = in.discountType;
    h.discountPercent = text(in.discountPercentValue);
    h.discountAmount = text(in.discountAmount);
    h.totalAfterDiscount = text(in.totalAfterDiscount);
    h.taxType = in.taxType;
    h.taxRate = in.taxRateText;
    h.taxAmount = text(in.taxAmount);
    h.grandTotalAmount = in.grandTotal;
    h.receiveAmount = pay.receivedAmount;
    h.changeAmount = changeAmount;
    h.paymentType = pay.typeRecordId;
    h.cashAmount = cashAmountOf(in, pay);
    h.creditAmount = QStringLiteral("0");
    h.creditNo = QStringLiteral("0");
    h.qrAmount = QStringLiteral("0");
    h.otherAmount = QStringLiteral("0");
    h.mPosAmount = QStringLiteral("0");
    h.serviceCharge = in.serviceChargeText;
    h.serviceAmount = text(in.serviceAmount);
    h.productAmountAfterServiceCharge = text(in.totalAfterDiscount + in.serviceAmount);
    h.orderNo = orderNo;
    return h;
}

namespace {

// The step's part of the failure message.
const char *stepLabel(const QString &step)
{
    if (step.startsWith(QLatin1String("order.")))
        return "payment.StepOrder";
    return paidbill::stepLabel(step);
}

} // namespace

void CounterSaleReceipt::failAt(const journal::RunResult &r, const QString &why, const QString &storedBefore)
{
    const char *stepId = stepLabel(r.step);
    QStringList stored;
    for (const QString &part : {storedBefore, r.storedText()})
        if (!part.isEmpty())
            stored << part;
    if (!why.isEmpty()) {
        fail(stepId, why);
    } else if (r.journalFault && !stored.isEmpty()) {
        // Part of the sale is on the service: said as it stands, with what
        // Pay again and the next start do with it.
        const QString next = qtTrId("payment.PartlyStoredNext");
        const QString message = qtTrId("payment.SalePartlyStored")
                                    .arg(qtTrId(stepId),
                                         journal::store::unwritablePartText(stored.join(QStringLiteral(", ")), next));
        qDebug().noquote() << "counter sale: stopped at" << r.step << "on the journal's disk after" << r.stored;
        emit failed(message);
    } else if (r.unanswered()) {
        // Sent whole without an answer: it may be stored, and Pay again
        // reads it back before anything is sent again.
        qDebug().noquote() << "counter sale: no answer at" << r.step;
        emit failed(qtTrId("payment.SaleMayBeStored").arg(qtTrId(stepId), r.userMessage()));
    } else if (r.step.endsWith(QLatin1String(".number")) && !r.journalFault) {
        fail(stepId, qtTrId("payment.NoDocumentNumber"));
    } else {
        fail(stepId, r.userMessage());
    }
}

void CounterSaleReceipt::fail(const char *stepId, const QString &why)
{
    const QString message = qtTrId("payment.SaleNotSaved").arg(qtTrId(stepId), why);
    qDebug().noquote() << "counter sale: stopped at" << stepId << "-" << why;
    emit failed(message);
}

const QString CounterSaleReceipt::kJournalKind = QStringLiteral("CounterSale");
const QString CounterSaleReceipt::kResetKind = tableclose::counterResetKind();

QString CounterSaleReceipt::fingerprintOf(const CounterSaleInput &in, const PaymentOutcome &pay)
{
    // What the sale writes, without its numbers.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(records::toJsonBytes(orderHeaderOf(in, QString())));
    for (const OrderDetailModel &d : orderLinesOf(in, QString()))
        h.addData(records::toJsonBytes(d));
    h.addData(records::toJsonBytes(billHeaderOf(in, pay, QString(), QString(), QString())));
    for (const BillDetailModel &d : ReceiptUpdate::billLinesOf(in.saleItemList, in.buffetList,
                                                               QString::fromLatin1(kUpdateType), QString()))
        h.addData(records::toJsonBytes(d));
    const QList<BillPaymentModel> payments = myAPI::billPaymentLines(
        pay.coPayments, QString(), QString::fromLatin1(kUpdateType), pay.typeCode, pay.typeDescription, in.grandTotal);
    for (const BillPaymentModel &p : payments)
        h.addData(records::toJsonBytes(p));
    h.addData((pay.receivedAmount + QLatin1Char('|') + pay.gatewayProvider + QLatin1Char('|') + pay.gatewayReference
               + QLatin1Char('|') + in.posCheckoutShowKds)
                  .toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

bool CounterSaleReceipt::hasUnfinishedSave() const
{
    return !m_key.isEmpty() && journal::SaveJournal(kJournalKind, m_key).exists();
}

void CounterSaleReceipt::takeNumbers(const QString &key)
{
    const journal::SaveJournal j(kJournalKind, key);
    orderNo = ordersteps::orderNo(j);
    receiptNo = paidbill::receiptNo(j);
    stockNo = paidbill::stockNo(j);
}

void CounterSaleReceipt::keepReset(const QString &order, const QString &device, const QString &showKds,
                                   const QString &table)
{
    if (order.isEmpty())
        return;
    journal::SaveJournal reset(kResetKind, order);
    reset.open(journal::Rule::Finish);
    journal::CounterSaleResetRecord r = reset.record<journal::CounterSaleResetRecord>();
    r.device = device;
    r.showKds = showKds;
    r.table = table;
    reset.put(r);
}

namespace {

// True when the order was closed ("C") rather than cancelled.
QCoro::Task<bool> closedUncancelled(QString order)
{
    const ordersteps::StandingRead now = co_await ordersteps::standing(order);
    co_return now.standing == ordersteps::Standing::Closed;
}

// What the sale took, as its header stored it, in the app's format.
QString amountTaken(const BillHeaderModel &h)
{
    const QString stored = h.grandTotalAmount.isEmpty() ? h.totalAfterDiscount : h.grandTotalAmount;
    const std::optional<Money> m = Money::parse(stored);
    return m ? m->displayText() : stored;
}

} // namespace

QCoro::Task<bool> CounterSaleReceipt::undo(QString key)
{
    QPointer<CounterSaleReceipt> self(this);
    journal::SaveJournal j(kJournalKind, key);
    // The sale screen's start, another screen and the next Pay may all find
    // this sale: one of them settles it, the others find it gone.
    const journal::Hold held = co_await journal::hold(j);
    if (!self)
        co_return false;
    if (!j.exists())
        co_return true;
    const std::optional<paidbill::PaidBill> bill = paidbill::keptIn(j);
    const QString receipt = paidbill::receiptNo(j);
    if (!bill || !paidbill::anythingSent(j) || receipt.isEmpty())
        co_return co_await settle(j);

    // Its receipt stored and paid, another till may be finishing it: this
    // sale is settled (finished, cancelled, or found finished) only under
    // the receipt's finish claim, deciding on what is read under it.
    const QString cashier = bill->header.userID;
    const finishclaim::Claim c = co_await finishclaim::take(receipt, cashier);
    if (!self)
        co_return false;
    switch (c.state) {
    case finishclaim::Claim::State::Held: {
        // A claim left first by a till that is done: finished, not held.
        const std::optional<bool> done = co_await keptreceipt::finishedWhole(j, *bill);
        if (!self)
            co_return false;
        if (done && *done) {
            endFinishedElsewhere(j, *bill);
            co_return true;
        }
        // That till writes it: kept, for a later start to find it finished.
        const QString note = finishclaim::heldText(receipt, c).text();
        m_undoFailure = note;
        notes << note;
        emit unfinishedHandled(note);
        co_return false;
    }
    case finishclaim::Claim::State::TakenOver:
        endFinishedElsewhere(j, *bill);
        co_return true;
    case finishclaim::Claim::State::Unread:
        qDebug().noquote() << "counter sale: unfinished sale" << key << "finish claim not read:" << c.why;
        co_return false;
    case finishclaim::Claim::State::Ours:
        break;
    }
    bool settled = false;
    // Read here rather than through standingOf: a read that fails is told
    // with its own words (the script, the address).
    QString why;
    const auto header = co_await paidorders::headerOf(receipt, &why);
    const bool unread = !header;
    const bool standing = header && *header && (*header)->status != QLatin1String("I");
    std::optional<bool> elsewhere = false;
    if (self && standing)
        elsewhere = co_await keptreceipt::finishedByAnother(j, *bill);
    if (!self || unread || !elsewhere) {
        qDebug().noquote() << "counter sale: unfinished sale" << key << "receipt not read:" << why;
        if (self && !why.isEmpty())
            m_undoFailure = why;
    } else if (*elsewhere) {
        endFinishedElsewhere(j, *bill);
        settled = true;
    } else {
        settled = co_await settle(j);
    }
    co_await finishclaim::release(receipt, cashier);
    co_return self && settled;
}

void CounterSaleReceipt::endFinishedElsewhere(journal::SaveJournal j, const paidbill::PaidBill &bill)
{
    const QString note = keptreceipt::toldFinishedElsewhere(j, bill);
    const QString amount = amountTaken(bill.header);
    j.forget();
    notes << note;
    emit unfinishedHandled(note);
    // Its payment, taken here, counts: the receipt stands finished.
    emit leftSaleSettled(bill.header.docNo, amount, true);
}

QCoro::Task<bool> CounterSaleReceipt::settle(journal::SaveJournal j)
{
    QPointer<CounterSaleReceipt> self(this);
    const QString key = j.key();
    const QString order = ordersteps::orderNo(j);
    const std::optional<paidbill::PaidBill> bill = paidbill::keptIn(j);

    // A sale whose every step is stored (an on-hand move in doubt aside) is
    // paid and written: it is finished, never undone.
    journal::Settled settled = journal::Settled::Partly;
    if (bill && paidbill::anythingSent(j)) {
        settled = co_await journal::settle(j, paidbill::storeSteps(j, *bill));
        if (!self)
            co_return false;
        if (settled == journal::Settled::Unknown) {
            qDebug().noquote() << "counter sale: unfinished sale" << key << "not settled yet";
            co_return false;
        }
    }
    const QString receipt = paidbill::receiptNo(j);
    // Its receipt reached the service: the sale was paid at this till.
    const bool paid = bill && !receipt.isEmpty() && paidbill::anythingSent(j);
    QStringList told;
    bool undone = false;
    if (settled == journal::Settled::AllStored) {
        const journal::RunResult r = co_await journal::run(j, paidbill::storeSteps(j, *bill));
        if (!self)
            co_return false;
        if (!r.ok) {
            qDebug().noquote() << "counter sale: unfinished sale" << key << "not finished yet:" << r.userMessage();
            co_return false;
        }
        const journal::CounterSaleRecord sale = j.record<journal::CounterSaleRecord>();
        keepReset(order, sale.device, sale.showKds, sale.table);
        told << journal::toldFinished(receipt) << ordersteps::kitchenNotes(j);
    } else {
        QList<journal::Step> steps;
        if (bill)
            steps << paidbill::undoSteps(j, *bill);
        const QList<journal::Step> orderUndo = ordersteps::undoSteps(j);
        steps << orderUndo;
        const journal::RunResult r = co_await journal::run(j, steps);
        if (!self)
            co_return false;
        if (!r.ok) {
            qDebug().noquote() << "counter sale: unfinished sale" << key << "not undone yet:" << r.userMessage();
            m_undoFailure = r.userMessage();
            co_return false;
        }
        // A paid sale says the money taken for it, which the cashier holds.
        if (paid)
            told << qtTrId("payment.LeftSaleUndone").arg(receipt, amountTaken(bill->header));
        else if (!order.isEmpty() || !receipt.isEmpty())
            told << journal::toldUndone(receipt.isEmpty() ? order : receipt);
        // The cancel takes open orders only: one a counter reset closed
        // first stays closed, its kitchen rows maybe still up.
        bool closedFirst = false;
        if (!orderUndo.isEmpty())
            closedFirst = co_await closedUncancelled(order);
        if (closedFirst)
            told << qtTrId("payment.OrderClosedNotCancelled").arg(order);
        if (!self)
            co_return false;
        undone = true;
    }
    if (bill)
        told << paidbill::stockCardNotes(j, *bill);
    const QString table = j.record<journal::CounterSaleRecord>().table;
    const QString showKds = j.record<journal::CounterSaleRecord>().showKds;
    // A sale finished here prints its receipt (the drawer opens for cash),
    // recorded in the commit that ends the sale.
    if (!undone && !receipt.isEmpty())
        PrintQueue::instance()->receiptDue(receipt, ReceiptUpdate::receiptPrinterPath(), true);
    if (!j.forget()) {
        // The till's disk refused its end: kept, settled again (nothing sent
        // twice) once the disk takes it; its receipt prints then.
        qDebug().noquote() << "counter sale: unfinished sale" << key << "settled, its end not recorded";
        m_undoFailure = journal::store::unwritableText();
        co_return false;
    }
    for (const QString &note : told) {
        notes << note;
        emit unfinishedHandled(note);
    }
    if (bill && !receipt.isEmpty())
        emit leftSaleSettled(receipt, amountTaken(bill->header), !undone);
    // An undone sale may have been all that held the counter's close.
    if (undone)
        co_await closePaidAtCounter(showKds, table);
    co_return true;
}

QCoro::Task<bool> CounterSaleReceipt::undoUnfinished()
{
    QPointer<CounterSaleReceipt> self(this);
    notes.clear();
    bool all = true;
    for (const QString &key : journal::SaveJournal::unfinished(kJournalKind)) {
        const bool undone = co_await undo(key);
        if (!self)
            co_return false;
        all = all && undone;
    }
    co_return all;
}

QCoro::Task<bool> CounterSaleReceipt::savePOS(CounterSaleInput input, PaymentOutcome payment)
{
    if (m_saving)
        co_return false;   // the first Pay is saving this sale
    m_saving = true;
    // The app's quit waits for the whole save, its first reads included.
    const journal::InFlight saving;
    QPointer<CounterSaleReceipt> self(this);
    notes.clear();
    m_undoFailure.clear();

    // The same sale left unfinished (by this screen or an earlier one) is
    // finished; any other is undone first. Each is held while it is dealt
    // with, so the sale screen's start or another screen never runs it too.
    const QString fingerprint = fingerprintOf(input, payment);
    // A journal that a full disk closed is opened again before it is read:
    // closed, it lists no sale, and this Pay would store the same sale twice.
    journal::store::retry();
    journal::SaveJournal j(kJournalKind, QString());
    journal::Hold held;
    bool leftovers = true;
    for (const QString &k : journal::SaveJournal::unfinished(kJournalKind)) {
        if (!held.holds() && journal::SaveJournal(kJournalKind, k).record<journal::CounterSaleRecord>().fingerprint == fingerprint) {
            journal::SaveJournal same(kJournalKind, k);
            journal::Hold h = co_await journal::hold(same);
            if (!self)
                co_return false;
            // Gone while it waited: settled by another run; this Pay is a new sale.
            if (same.exists()) {
                j = same;
                held = h;
            }
            continue;
        }
        const bool undone = co_await undo(k);
        if (!self)
            co_return false;
        leftovers = leftovers && undone;
    }
    if (!leftovers) {
        m_saving = false;
        fail("payment.StepOrder", m_undoFailure.isEmpty() ? qtTrId("client.ServiceNotReached") : m_undoFailure);
        co_return false;
    }
    if (!held.holds()) {
        if (!Money::parse(payment.receivedAmount)) {
            m_saving = false;
            fail("payment.StepReceipt", qtTrId("payment.AmountNotANumber").arg(payment.receivedAmount));
            co_return false;
        }
        // A reset closes every open order of the sale's table. On the shop's
        // counter table every till sells, and its reset is the sale's close;
        // on any other table an order not this sale's own (a waiter's) would
        // be closed unpaid: refused before anything is written.
        const QString refusal = co_await refusalOfTable(input.tableNo);
        if (!self)
            co_return false;
        if (!refusal.isEmpty()) {
            m_saving = false;
            fail("payment.StepOrder", refusal);
            co_return false;
        }
        j = journal::SaveJournal(kJournalKind, QUuid::createUuid().toString(QUuid::WithoutBraces));
        held = co_await journal::hold(j);
        if (!self)
            co_return false;
        j.open(journal::Rule::Undo);
        j.put(journal::CounterSaleRecord{fingerprint, input.deviceID, input.posCheckoutShowKds, input.tableNo});
    }
    m_key = j.key();
    orderNo.clear();
    receiptNo.clear();
    stockNo.clear();
    stockLineCount = 0;
    billHeader = BillHeaderModel{};

    const bool ok = co_await run(j, input, payment);
    if (!self)
        co_return false;
    m_saving = false;
    co_return ok;
}

QCoro::Task<bool> CounterSaleReceipt::run(journal::SaveJournal j, CounterSaleInput in, PaymentOutcome pay)
{
    QPointer<CounterSaleReceipt> self(this);
    const QString key = j.key();
    emit progress(30);

    // The cart as a kitchen order, then the receipt's number and what it
    // will write, kept before anything of it is sent. Without the kitchen
    // display kept ("Y"), rows of an order a counter reset closed already
    // would never be cleared: they are not sent.
    const bool rowsOnlyWhileOpen = in.posCheckoutShowKds != QLatin1String("Y");
    QList<journal::Step> steps = ordersteps::storeSteps(j, orderHeaderOf(in, QString()), orderLinesOf(in, QString()),
                                                        in.tableList, {}, rowsOnlyWhileOpen);
    steps << paidbill::receiptNumberStep(j, in.deviceID);

    const journal::RunResult first = co_await journal::run(j, steps);
    if (!self)
        co_return false;
    takeNumbers(key);
    if (!first.ok) {
        failAt(first);
        co_return false;
    }
    emit progress(60);

    std::optional<paidbill::PaidBill> kept = paidbill::keptIn(j);
    if (!kept) {
        paidbill::PaidBill b;
        const Money received = Money::parseOrZero(pay.receivedAmount);
        b.header = billHeaderOf(in, pay, receiptNo, orderNo, text(received - in.grandTotalValue));
        b.payWith = pay.typeDescription;
        b.payments = myAPI::billPaymentLines(pay.coPayments, receiptNo, QString::fromLatin1(kUpdateType),
                                             pay.typeCode, pay.typeDescription, in.grandTotal);
        paidbill::setGateway(b, pay.gatewayProvider, pay.gatewayReference, defaults::storedCloudId());
        b.lines = ReceiptUpdate::billLinesOf(in.saleItemList, in.buffetList, QString::fromLatin1(kUpdateType),
                                             receiptNo);
        b.stockDocType = QString::fromLatin1(kStockDocType);
        paidbill::keep(j, b);
        kept = b;
    }
    billHeader = kept->header;
    stockLineCount = ReceiptUpdate::stockLineCount(kept->lines);

    // The receipt goes on only while it stands: another till's counter close
    // may have taken it over while this sale waited for a Pay again. Paid on
    // a table and resumed, another till may be finishing it at this moment:
    // its lines and stock under the receipt's finish claim.
    const bool resumed = paidbill::anythingSent(j);
    const keptreceipt::Finish second = co_await keptreceipt::finish(j, *kept, resumed, resumed);
    if (!self)
        co_return false;
    takeNumbers(key);
    if (second.outcome == keptreceipt::Finish::Outcome::Cancelled) {
        co_await endTakenOver(j, *kept, second);
        co_return false;
    }
    if (second.outcome == keptreceipt::Finish::Outcome::FinishedElsewhere) {
        j.forget();
        emit failed(!second.why.isEmpty() ? second.why.text() : qtTrId("bill.FinishedElsewhere").arg(kept->header.docNo));
        co_return false;
    }
    if (second.outcome == keptreceipt::Finish::Outcome::Held) {
        // Another till is writing its lines and stock now: kept, for the
        // next Pay to find it finished.
        qDebug().noquote() << "counter sale:" << kept->header.docNo << "held by another till's finish";
        emit failed(second.why.text());
        co_return false;
    }
    if (second.outcome == keptreceipt::Finish::Outcome::Stopped) {
        failAt(second.run, second.why.text(), first.storedText());
        co_return false;
    }
    emit progress(90);
    // Kept before the sale's own record goes: the reset after the receipt
    // dialog must happen even if the app closes first.
    keepReset(orderNo, in.deviceID, in.posCheckoutShowKds, in.tableNo);
    const QStringList laterNotes = ordersteps::kitchenNotes(j) + paidbill::stockCardNotes(j, *kept);
    // In the commit that ends the sale: a paid sale never lacks its receipt.
    PrintQueue::instance()->receiptDue(kept->header.docNo, ReceiptUpdate::receiptPrinterPath(), false);
    // Told while the record reads (its stock number), in case its end is refused.
    journal::RunResult end = journal::endNotRecorded(paidbill::storeSteps(j, *kept), journal::Rule::Undo);
    end.storedAfter(first);
    if (!j.forget()) {
        // The till's disk refused the sale's end, its receipt due with it:
        // nothing prints unrecorded. Pay again finishes the same sale
        // (everything is stored, nothing is sent twice) and prints it.
        qDebug().noquote() << "counter sale:" << kept->header.docNo << "stored, its end not recorded";
        emit failed(qtTrId("payment.SaleStoredNotEnded")
                        .arg(kept->header.docNo, journal::store::unwritablePartText(
                                                     end.storedText(), qtTrId("payment.EndNotRecordedNext"))));
        co_return false;
    }
    for (const QString &note : laterNotes) {
        notes << note;
        emit unfinishedHandled(note);
    }
    emit saved(receiptNo, orderNo);
    co_return true;
}

QCoro::Task<void> CounterSaleReceipt::endTakenOver(journal::SaveJournal j, paidbill::PaidBill bill,
                                                  keptreceipt::Finish finish)
{
    QPointer<CounterSaleReceipt> self(this);
    // Nothing of this sale counts: its order is cancelled (a close may have
    // closed it already) and the cart stays for the cashier to ring up again.
    const QString order = ordersteps::orderNo(j);
    const journal::RunResult undone = co_await journal::run(j, ordersteps::undoSteps(j));
    if (!self)
        co_return;
    const NoticeText cancelled = co_await keptreceipt::toldCancelled(bill, finish, QString());
    if (!self)
        co_return;
    QString told = cancelled.text();
    told += QLatin1Char(' ') + qtTrId("payment.SaleTakenOverRingAgain");
    if (!undone.ok) {
        qDebug().noquote() << "counter sale: order" << order << "of a taken-over receipt not cancelled:"
                           << undone.userMessage();
    } else if (!order.isEmpty()) {
        const bool closedFirst = co_await closedUncancelled(order);
        if (!self)
            co_return;
        if (closedFirst)
            told += QLatin1Char(' ') + qtTrId("payment.OrderClosedNotCancelled").arg(order);
    }
    const QString table = j.record<journal::CounterSaleRecord>().table;
    const QString showKds = j.record<journal::CounterSaleRecord>().showKds;
    const QStringList stockNotes = paidbill::stockCardNotes(j, bill);
    j.forget();
    for (const QString &note : stockNotes) {
        notes << note;
        emit unfinishedHandled(note);
    }
    notes << told;
    emit failed(told);
    co_await closePaidAtCounter(showKds, table);
}

QCoro::Task<ReceiptPrintResult> CounterSaleReceipt::doPrintReceipt(QString receiptNo, PrintJobs::Prompts prompts)
{
    const QString path = appSetting.printReceiptPath == QLatin1String("NETWORK")
                             ? QStringLiteral("NETWORK")
                             : prefs::get(prefs::DeviceID);
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(ReceiptUpdate::PrintedDocument::Receipt, receiptNo, path,
                                                            "app.PrintedNotSuccessfully", prompts);
}

QCoro::Task<myAPI::WriteResult> CounterSaleReceipt::clearSale(QString deviceId)
{
    co_return co_await ReceiptUpdate::clearSale(deviceId);
}

namespace {

// The shop's counter table, where every till's counter sales are recorded
// ("" when the shop has none); nullopt when it could not be read.
QCoro::Task<std::optional<QString>> shopCounterTable()
{
    try {
        co_return co_await myAPI::getDefaultPosTable();
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "counter table:" << e.what();
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<QStringList> CounterSaleReceipt::othersBesideSale(QString tableNo, QString ownOrder, bool heldIsOther)
{
    if (tableNo.isEmpty())
        co_return QStringList();
    QStringList own;
    own << ownOrder;
    co_return co_await tableclose::othersOnTable(tableNo, own, heldIsOther);
}

QCoro::Task<QString> CounterSaleReceipt::refusalOfTable(QString tableNo)
{
    const std::optional<QString> counter = co_await shopCounterTable();
    if (!counter)
        co_return qtTrId("client.ServiceNotReached");
    if (!counter->isEmpty() && tableNo == *counter)
        co_return QString();
    // An order another till's receipt in progress holds is paid at no bill
    // here: it refuses nothing (the sale's own close moves its order away).
    const QStringList others = co_await othersBesideSale(tableNo, QString(), false);
    if (others.isEmpty())
        co_return QString();
    if (others.first() == QLatin1String("?"))
        co_return others.value(1);
    co_return qtTrId("payment.TableHasOrders").arg(tableNo, others.join(QStringLiteral(", ")));
}

counterclose::Known CounterSaleReceipt::knownAtCounter(const QString &counter)
{
    counterclose::Known known;
    for (const QString &order : journal::SaveJournal::unfinished(kResetKind))
        if (journal::SaveJournal(kResetKind, order).record<journal::CounterSaleResetRecord>().table == counter)
            known.paidHere << order;
    for (const QString &key : journal::SaveJournal::unfinished(kJournalKind)) {
        const QString order = ordersteps::orderNo(journal::SaveJournal(kJournalKind, key));
        if (!order.isEmpty())
            known.inProgressHere << order;
    }
    return known;
}

QCoro::Task<counterclose::Result> CounterSaleReceipt::closeOrder(QString showKds, QString tableNo, QString orderNo,
                                                                 std::optional<QString> counter)
{
    counterclose::Result res;
    auto wrote = [&res](myAPI::WriteResult w) {
        res.outcome = w ? counterclose::Outcome::Closed : counterclose::Outcome::Failed;
        res.write = std::move(w);
        return res;
    };
    if (!counter)
        co_return wrote(myAPI::WriteResult::unreached(QStringLiteral("counter table not read"), false));
    // On the counter table every till sells: closed once all there is paid.
    if (!counter->isEmpty() && tableNo == *counter)
        co_return co_await counterclose::close(showKds, *counter, orderNo, knownAtCounter(*counter));
    const QStringList others = co_await othersBesideSale(tableNo, orderNo);
    if (others.isEmpty())
        co_return wrote(co_await myAPI::clearKDS(showKds, tableNo));
    if (others.first() == QLatin1String("?"))
        co_return wrote(myAPI::WriteResult::unreached(QStringLiteral("open orders not read"), false));
    // Another order came onto the sale's table after it was paid: a reset
    // there would close it unbilled, and the sale's own order is paid, so
    // it is never cancelled. It goes to the counter table and closes there;
    // the other stays open for its own bill.
    if (counter->isEmpty()) {
        qDebug().noquote() << "counter sale: order" << orderNo << "left open beside" << others.join(QLatin1Char(' '))
                           << "(no counter table)";
        co_return wrote(myAPI::WriteResult::unreached(QStringLiteral("no counter table to close the order on"), false));
    }
    const QString counterName = co_await paidorders::tableNameOf(*counter);
    const myAPI::WriteResult moved = co_await myAPI::updateMoveTableWithOrder(tableNo, *counter, counterName, orderNo);
    if (!moved)
        co_return wrote(moved);
    // Now the sale's order stands on the counter table (a reset record with
    // table = counter would say so); it is paid here.
    counterclose::Known known = knownAtCounter(*counter);
    known.paidHere << orderNo;
    co_return co_await counterclose::close(showKds, *counter, orderNo, known);
}

QCoro::Task<myAPI::WriteResult> CounterSaleReceipt::resetTable(QString showKds, QString tableNo, QString orderNo)
{
    journal::SaveJournal reset(kResetKind, orderNo);
    // The receipt dialog's close and the sale screen's start may both come
    // to this order: one closes it.
    const journal::Hold held = co_await journal::hold(reset);
    if (!orderNo.isEmpty() && !reset.exists())
        co_return myAPI::WriteResult{};
    // Called once the cart is emptied: a later try must not empty it again.
    if (reset.exists())
        markCleared(reset);
    const std::optional<QString> counter = co_await shopCounterTable();
    const counterclose::Result r = co_await closeOrder(showKds, tableNo, orderNo, counter);
    tellClosedUnpaid(r);
    if (r.done()) {
        reset.forget();
        co_return myAPI::WriteResult{};
    }
    if (r.outcome == counterclose::Outcome::Deferred) {
        // Paid and stored: the close waits for another till's sale, and
        // nothing is the cashier's to do.
        scheduleRetry();
        co_return myAPI::WriteResult{};
    }
    co_return r.write;
}

QCoro::Task<bool> CounterSaleReceipt::finishResets(bool clearedOnly)
{
    QPointer<CounterSaleReceipt> self(this);
    bool all = true;
    bool deferred = false;
    // The counter table is read once a pass; a failed read is tried again at
    // the next order.
    std::optional<QString> counter;
    for (const QString &order : journal::SaveJournal::unfinished(kResetKind)) {
        journal::SaveJournal j(kResetKind, order);
        const journal::Hold held = co_await journal::hold(j);
        if (!self)
            co_return false;
        if (!j.exists())
            continue;   // closed by another run meanwhile
        const journal::CounterSaleResetRecord kept = j.record<journal::CounterSaleResetRecord>();
        const bool cleared = kept.cleared;
        if (clearedOnly && !cleared) {
            all = false;   // its receipt dialog is still open
            continue;
        }
        const QString device = kept.device;
        const QString showKds = kept.showKds;
        const QString table = kept.table;
        myAPI::WriteResult w;
        if (!cleared) {
            w = co_await clearSale(device);
            if (!self)
                co_return false;
            if (w)
                markCleared(j);
        }
        counterclose::Result r;
        if (w) {
            if (!counter)
                counter = co_await shopCounterTable();
            if (!self)
                co_return false;
            r = co_await closeOrder(showKds, table, order, counter);
            if (!self)
                co_return false;
            tellClosedUnpaid(r);
        } else {
            r.write = w;
        }
        if (r.done()) {
            j.forget();
            continue;
        }
        all = false;
        if (r.outcome == counterclose::Outcome::Deferred)
            deferred = true;
        else
            qDebug().noquote() << "counter sale: order" << order << "not closed yet:" << r.write.userMessage();
    }
    if (deferred)
        scheduleRetry();
    co_return all;
}

QCoro::Task<void> CounterSaleReceipt::closePaidAtCounter(QString showKds, QString tableNo)
{
    const std::optional<QString> counter = co_await shopCounterTable();
    if (!counter || counter->isEmpty() || tableNo != *counter)
        co_return;
    const counterclose::Result r = co_await counterclose::close(showKds, *counter, QString(), knownAtCounter(*counter));
    tellClosedUnpaid(r);
    if (r.outcome == counterclose::Outcome::Closed)
        qDebug().noquote() << "counter table" << *counter << "closed after an undone sale";
}

void CounterSaleReceipt::tellClosedUnpaid(const counterclose::Result &r)
{
    // An order left unpaid on the counter table too long was closed with
    // the table: said on whatever screen is up, with what it was worth.
    CounterSaleReceipt *app = appWide();
    if (!app)
        return;
    // Another till's receipt in progress holds the counter table for long:
    // the cashier may take it over (asked once per receipt).
    for (const paidorders::Receipt &held : r.mayTakeOver) {
        if (app->m_offered.contains(held.docNo))
            continue;
        app->m_offered.insert(held.docNo, held);
        if (paidorders::mayCancelReceipts())
            emit app->takeOverOffered(held.docNo, paidorders::takeOverQuestion(held));
        else
            emit app->unfinishedHandled(paidorders::heldBy(held));
    }
    if (r.outcome != counterclose::Outcome::Closed)
        return;
    for (const auto &[order, amount] : r.closedUnpaid)
        emit app->unfinishedHandled(qtTrId("payment.ClosedUnpaid").arg(order, amount));
}

QCoro::Task<bool> CounterSaleReceipt::takeOverAtCounter(QString receiptNo)
{
    QPointer<CounterSaleReceipt> app = appWide();
    if (!app || !app->m_offered.contains(receiptNo))
        co_return false;
    const paidorders::Receipt held = app->m_offered.value(receiptNo);
    const paidorders::TakenOver taken = co_await paidorders::takeOver(held);
    if (!app)
        co_return false;
    app->m_offered.remove(receiptNo);
    switch (taken.outcome) {
    case paidorders::TakeOver::TakenOver:
        emit app->unfinishedHandled(qtTrId("bill.TakenOver").arg(receiptNo, held.till));
        if (!taken.arrived.isEmpty())
            emit app->unfinishedHandled(paidorders::arrivedText(held, taken.arrived));
        // The closes it held go on now.
        co_await app->finishResets(true);
        co_return true;
    case paidorders::TakeOver::NotNeeded:
        emit app->unfinishedHandled(qtTrId("bill.TakeOverNotNeeded").arg(receiptNo));
        co_return false;
    case paidorders::TakeOver::NotAllowed:
        emit app->unfinishedHandled(paidorders::takeOverNeedsRight(held));
        co_return false;
    case paidorders::TakeOver::Failed:
        emit app->unfinishedHandled(qtTrId("bill.TakeOverFailed").arg(receiptNo));
        co_return false;
    }
    co_return false;
}

int CounterSaleReceipt::retryAfterMs = 5000;

CounterSaleReceipt *CounterSaleReceipt::appWide()
{
    static QPointer<CounterSaleReceipt> one;
    if (!one && QCoreApplication::instance())
        one = new CounterSaleReceipt(QCoreApplication::instance());
    return one;
}

void CounterSaleReceipt::scheduleRetry()
{
    if (retryAfterMs <= 0 || !QCoreApplication::instance())
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, []() -> QCoro::Task<void> {
            if (CounterSaleReceipt *r = appWide())
                co_await r->finishResets(true);
        });
    }
    if (!timer->isActive())
        timer->start(retryAfterMs);
}

QCoro::Task<bool> CounterSaleReceipt::settleLeft()
{
    QPointer<CounterSaleReceipt> r = appWide();
    if (!r)
        co_return false;
    const bool undone = co_await r->undoUnfinished();
    if (!r)
        co_return false;
    // Closes kept behind another till's sale are not the cashier's: they
    // wait for their retry and do not count here.
    co_await r->finishResets();
    if (!r)
        co_return false;
    emit r->leftSettled(undone);
    co_return undone;
}
