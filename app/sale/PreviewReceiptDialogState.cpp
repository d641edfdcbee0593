#include "PreviewReceiptDialogState.h"

#include "documents/JournalRecords.h"

#include <qcoro/qcorotimer.h>

#include "BuffetFlags.h"
#include "PaidBillSteps.h"

#include "documents/SaveJournal.h"
#include "records/JsonRecord.h"

#include "client/BillApi.h"
#include "client/CartApi.h"
#include "documents/DocNumbers.h"
#include "client/PaymentApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr const char *kPreviewUpdateType = "RECEIPT";
constexpr const char *kPreviewStockDocType = "SDS";

QString orZero(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

myAPI::SaleItem cartRowOf(const OrderGroupItemModel &o)
{
    myAPI::SaleItem r;
    r.recordID = QStringLiteral("0");
    r.productID = o.productCode;
    r.productItem = o.item;
    r.productName = o.productName;
    r.qty = o.qty;
    r.unitPrice = o.orderPrice;
    r.productCost = o.orderCost;
    r.stock = o.stock;
    r.discountAble = o.discountAble;
    r.remark = o.remark;
    r.choiceLevel1 = o.choiceValue1;
    r.choiceLevel2 = o.choiceValue2;
    r.choiceLevel3 = o.choiceValue3;
    r.choiceValue1 = o.choiceValue1;
    r.choiceValue2 = o.choiceValue2;
    r.choiceValue3 = o.choiceValue3;
    r.optionID = o.optionID;
    r.optionName1 = o.optionName1;
    r.optionName2 = o.optionName2;
    r.optionName3 = o.optionName3;
    r.optionName4 = o.optionName4;
    r.optionName5 = o.optionName5;
    r.optionName6 = o.optionName6;
    r.optionValue1 = o.optionValue1;
    r.optionValue2 = o.optionValue2;
    r.optionValue3 = o.optionValue3;
    r.optionValue4 = o.optionValue4;
    r.optionValue5 = o.optionValue5;
    r.optionValue6 = o.optionValue6;
    return r;
}

} // namespace

PreviewReceiptDialogState::PreviewReceiptDialogState(QString tableNo_, QString tableName_, QString customerCode_,
                                                     QObject *parent)
    : QObject(parent), tableNo(std::move(tableNo_)), tableName(std::move(tableName_)),
      customerCode(std::move(customerCode_))
{
}

// --- loading

QCoro::Task<> PreviewReceiptDialogState::doInitial()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const PreferenceStore s;
    cloudID = s.get(prefs::CloudID);
    deviceID = s.get(prefs::DeviceID);
    userName = s.get(prefs::UserName);
    serviceChargeSetting = orZero(s.get(prefs::ServiceCharge));
    taxRate = orZero(s.get(prefs::TaxRate));
    taxType = s.get(prefs::TaxType);
    posID = appSetting.posID;
    emit loadingChanged(true);
    try {
        const myAPI::WriteResult emptied = co_await myAPI::truncateFile(QStringLiteral("_sit_") + deviceID);
        if (!self)
            co_return;
        if (!emptied)
            qDebug().noquote() << "bill preview: cart not emptied:" << emptied.userMessage();
        co_await myAPI::buildSaleTemp();
        if (!self)
            co_return;
        // A bill of this table left unfinished is finished before its
        // orders are shown again as open; paid orders whose close waited
        // for another order are closed when that one is gone.
        co_await finishUnfinished();
        if (!self)
            co_return;
        co_await closeWaiting();
        if (!self)
            co_return;
        const bool linesRead = co_await readLines();
        if (!self)
            co_return;
        co_await doGetCustomerInfo(customerCode);
        if (!self)
            co_return;
        customerList = co_await myAPI::getCustomerList();
        if (!self)
            co_return;
        emit customersChanged();
        const QString pos = co_await myAPI::getPosID(deviceID);
        if (!self)
            co_return;
        posID = pos;
        if (linesRead) {
            m_loaded = true;
            co_await doSaleSummary(true);
            if (!self)
                co_return;
        }
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview:" << e.what();
        if (!self)
            co_return;
        m_loaded = false;
        m_loadError = qtTrId("bill.BillNotLoaded").arg(myAPI::readFailureMessage(e));
        emit loadFailed(m_loadError);
    }
    emit loadingChanged(false);
}

QCoro::Task<bool> PreviewReceiptDialogState::readLines()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const QString table = tableNo;
    const auto lines = co_await myAPI::getOrderGroupItemChecked(table);
    if (!self)
        co_return false;
    const auto products = co_await myAPI::getBuffetListChecked();
    if (!self)
        co_return false;
    myAPI::ListResult<paidorders::Receipt> paid;
    if (lines)
        paid = co_await paidElsewhere(*lines);
    if (!self)
        co_return false;
    if (!lines || !products || !paid) {
        // Without its lines, their buffet flags or what is paid of them the
        // bill's amount is unknown: nothing is shown as payable.
        m_loaded = false;
        const QString why = !lines ? lines.failure : !products ? products.failure : paid.failure;
        m_loadError = qtTrId("bill.BillNotLoaded").arg(why);
        emit loadFailed(m_loadError);
        co_return false;
    }
    OrderGroupItem = unpaidLines(*lines, *paid);
    buffetList = *products;
    getBuffet();
    m_held.clear();
    for (const paidorders::Receipt &r : *paid) {
        if (r.paid) {
            emit unfinishedHandled(
                qtTrId("bill.OrdersPaidElsewhere").arg(r.orders.join(QStringLiteral(", ")), r.docNo));
            continue;
        }
        // Another till is writing this receipt, or stopped part-way: its
        // orders are neither paid nor payable until it finishes or the
        // receipt is taken over.
        m_held << r;
        emit unfinishedHandled(paidorders::heldBy(r));
        if (paidorders::mayTakeOver(r))
            emit takeOverOffered(r.docNo, qtTrId("bill.TakeOverQuestion")
                                              .arg(r.docNo, r.till, QString::number(paidorders::ageSecs(r) / 60),
                                                   r.orders.join(QStringLiteral(", "))));
    }
    co_return true;
}

QCoro::Task<> PreviewReceiptDialogState::readAgain()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const bool read = co_await readLines();
    if (!self || !read)
        co_return;
    m_loaded = true;
    co_await doSaleSummary(true);
}

QCoro::Task<myAPI::ListResult<paidorders::Receipt>>
PreviewReceiptDialogState::paidElsewhere(QList<OrderGroupItemModel> lines)
{
    // Orders this till knows paid need no read.
    const QStringList waiting = CounterSaleReceipt::paidOrdersWaiting(tableNo);
    QStringList orders;
    QStringList dates;
    for (const OrderGroupItemModel &l : lines)
        if (!waiting.contains(l.orderID) && !orders.contains(l.orderID)) {
            orders << l.orderID;
            dates << l.docDate;
        }
    if (orders.isEmpty())
        co_return QList<paidorders::Receipt>{};
    co_return co_await paidorders::covering(tableNo, orders, paidorders::earliest(dates));
}

QList<OrderGroupItemModel> PreviewReceiptDialogState::unpaidLines(const QList<OrderGroupItemModel> &lines,
                                                                  const QList<paidorders::Receipt> &paid) const
{
    // Orders paid on this till whose table could not be closed yet, and
    // those another till's standing receipt covers, are not billed again.
    const QStringList paidOrders = CounterSaleReceipt::paidOrdersWaiting(tableNo) + paidorders::coveredBy(paid);
    QList<OrderGroupItemModel> out;
    for (const OrderGroupItemModel &l : lines)
        if (!paidOrders.contains(l.orderID))
            out << l;
    return out;
}

void PreviewReceiptDialogState::getBuffet()
{
    QStringList flags;
    flags.reserve(OrderGroupItem.size());
    for (const OrderGroupItemModel &line : OrderGroupItem)
        flags << sale::firstBuffetFlag(buffetList, line.productCode);
    buffet = flags;
    emit linesChanged();
}

QCoro::Task<> PreviewReceiptDialogState::doGetCustomerInfo(QString code)
{
    QPointer<PreviewReceiptDialogState> self(this);
    const QList<CustomerModel> rows = co_await myAPI::getCustomerInfo(code);
    if (!self)
        co_return;
    customerInfo = rows;
    if (rows.isEmpty()) {
        // A code without a customer record: no name, no discount; the bill
        // keeps the code it was opened with.
        customerName.clear();
        discountPercent = QStringLiteral("0");
    } else {
        customerName = rows.first().customerName;
        discountPercent = orZero(rows.first().discountPercent);
    }
    emit customerChanged();
}

QCoro::Task<bool> PreviewReceiptDialogState::doSaleSummary(bool fillCart)
{
    QPointer<PreviewReceiptDialogState> self(this);
    QList<sale::SummaryLine> lines;
    lines.reserve(OrderGroupItem.size());
    for (qsizetype i = 0; i < OrderGroupItem.size(); ++i) {
        const OrderGroupItemModel &o = OrderGroupItem.at(i);
        sale::SummaryLine l;
        l.qty = o.qty;
        l.unitPrice = o.orderPrice;
        // An empty option slot charges nothing.
        l.optionValues = {orZero(o.optionValue1), orZero(o.optionValue2), orZero(o.optionValue3),
                          orZero(o.optionValue4), orZero(o.optionValue5), orZero(o.optionValue6)};
        l.discountAble = o.discountAble;
        l.buffet = i < buffet.size() ? buffet.at(i) : QStringLiteral("N");
        lines.append(l);
    }
    sale::SaleRates rates;
    rates.discountPercent = orZero(discountPercent);
    rates.serviceCharge = sale::readDecimal(serviceChargeSetting).value_or(0.0);
    rates.taxType = taxType;
    rates.taxRateText = taxRate;
    const auto s = sale::doSaleSummary(lines, rates);
    if (!s) {
        m_loaded = false;
        m_loadError = qtTrId("bill.BillNotLoaded").arg(qtTrId("bill.NumbersUnreadable"));
        emit loadFailed(m_loadError);
        co_return false;
    }
    summary = *s;
    if (!OrderGroupItem.isEmpty())
        orderType = OrderGroupItem.last().orderType;
    discountText = sale::discountText(*s);
    serviceText = sale::serviceText(*s, serviceChargeSetting);
    taxText = sale::taxText(*s, rates);
    grandTotal = s->grandTotal;
    emit totalsChanged();

    bool cartFilled = true;
    if (fillCart) {
        // The cart is replaced, never added to: the customer display shows
        // each line once.
        myAPI::WriteResult r = co_await myAPI::truncateFile(QStringLiteral("_sit_") + deviceID);
        if (!self)
            co_return false;
        for (qsizetype i = 0; r && i < OrderGroupItem.size(); ++i) {
            const myAPI::SaleItem row = cartRowOf(OrderGroupItem.at(i));
            r = co_await myAPI::addSaleItem(row, QStringLiteral("A"));
            if (!self)
                co_return false;
        }
        if (!r) {
            qDebug().noquote() << "bill preview: cart not filled:" << r.userMessage();
            cartFilled = false;
        }
    }
    const QString net = sale::numberText(s->grandTotalValue);
    const QString discount = sale::numberText(s->discountAmount);
    const myAPI::WriteResult shown =
        co_await myAPI::updateTotalCDS(customerName, net, discountText, discount, taxText, net);
    if (!self)
        co_return false;
    if (!shown)
        qDebug().noquote() << "bill preview: customer display not updated";
    co_return cartFilled;
}

// --- customer

QCoro::Task<bool> PreviewReceiptDialogState::saveCustomer(QString code, QString)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (m_saving || payTapCount > 0)
        co_return false;   // not while the bill is being paid
    try {
        const myAPI::WriteResult r = co_await myAPI::updateCustomerOrder(code, tableNo);
        if (!self)
            co_return false;
        if (!r) {
            emit customerChangeFailed(r.userMessage());
            co_return false;
        }
        customerCode = code;
        co_await doGetCustomerInfo(code);
        if (!self)
            co_return false;
        // Lines, flags and totals read again together, so that they match
        // by position even when the table's orders changed meanwhile.
        const bool read = co_await readLines();
        if (!read)
            co_return false;
        if (!self)
            co_return false;
        m_loaded = true;
        m_loadError.clear();
        co_await doSaleSummary(true);
        if (!self)
            co_return false;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview: customer:" << e.what();
        if (self)
            emit customerChangeFailed(qtTrId("client.ServiceNotReached"));
        co_return false;
    }
    emit customerSelected(code, tableNo);
    co_return true;
}

// --- Pay

QCoro::Task<PreviewReceiptDialogState::PayStart> PreviewReceiptDialogState::beginPay()
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (++payTapCount > 1 || m_saving)
        co_return PayStart::Busy;
    payMessage.clear();
    if (appSetting.accessReceipt != QLatin1String("Y")) {
        releasePay();
        payMessage = qtTrId("app.NotAllowReceiptAccess");
        co_return PayStart::NotAllowed;
    }
    if (!m_loaded || OrderGroupItem.isEmpty()) {
        releasePay();
        payMessage = m_loaded ? QString() : m_loadError;
        co_return PayStart::NothingToPay;
    }
    // A count that cannot be read is no count: the bill is not paid on it.
    QString customers;
    std::optional<myAPI::ApiError> countFailed;
    try {
        customers = co_await myAPI::groupCustomerTable(tableNo);
    } catch (const myAPI::ApiError &e) {
        qWarning().noquote() << "bill preview: customers of the table:" << e.what();
        countFailed = e;
    }
    if (!self)
        co_return PayStart::Busy;
    if (countFailed) {
        releasePay();
        payMessage = qtTrId("bill.CustomersNotCounted").arg(myAPI::readFailureMessage(*countFailed));
        co_return PayStart::Failed;
    }
    if (customers.trimmed().toInt() >= 2) {
        payMessage = qtTrId("app.MoreThan1Customer");
        co_return PayStart::MoreThanOneCustomer;   // released by the caller after its pause
    }
    if (posID.isEmpty())
        co_return PayStart::AskPosID;
    const bool created = co_await createPosID();
    if (!created)
        co_return PayStart::Failed;
    co_return PayStart::Open;
}

QCoro::Task<bool> PreviewReceiptDialogState::createPosID()
{
    QPointer<PreviewReceiptDialogState> self(this);
    QString pos;
    try {
        pos = co_await myAPI::buildPosID(deviceID);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview: POS number:" << e.what();
    }
    if (!self)
        co_return false;
    if (pos.isEmpty()) {
        // Receipts are numbered by the POS number: no bill without one.
        payMessage = qtTrId("payment.NoPosNumber");
        releasePay();
        co_return false;
    }
    posID = pos;
    prefs::set(prefs::PosID, pos);
    appSetting.posID = pos;
    appSetting.loadSaleConfig();
    co_return true;
}

ReceiptUpdate::TableBill PreviewReceiptDialogState::tableBill() const
{
    ReceiptUpdate::TableBill b;
    b.orderType = orderType;
    b.tableNo = tableNo;
    b.userName = userName;
    b.deviceId = deviceID;
    b.productAmount = sale::numberText(summary.productAmount);
    b.allowDiscountAmount = sale::numberText(summary.allowDiscountAmount);
    if (customerInfo.isEmpty()) {
        b.customerCode = customerCode;
        b.discountPercent = orZero(discountPercent);
    } else {
        const CustomerModel &c = customerInfo.first();
        b.customerType = c.customerType;
        b.customerCode = c.customerCode;
        b.discountType = c.discountType;
        b.discountPercent = c.discountPercent;
    }
    b.discountAmount = sale::numberText(summary.discountAmount);
    b.totalAfterDiscount = sale::numberText(summary.totalAfterDiscount);
    b.taxType = taxType;
    b.taxRate = taxRate;
    b.taxAmount = sale::numberText(summary.taxAmount);
    b.grandTotal = grandTotal;
    b.serviceCharge = sale::numberText(sale::readDecimal(serviceChargeSetting).value_or(0.0));
    b.serviceAmount = sale::numberText(summary.serviceAmount);
    b.productAmountAfterServiceCharge = sale::numberText(summary.totalAfterDiscount + summary.serviceAmount);
    return b;
}

void PreviewReceiptDialogState::fail(const char *stepId, const QString &why)
{
    const QString message = qtTrId("bill.BillNotSaved").arg(qtTrId(stepId), why);
    qDebug().noquote() << "table bill: stopped at" << stepId << "-" << why;
    emit saveFailed(message);
}

namespace {

const QString kBillKind = QStringLiteral("TableBill");
const QString kCheckListKind = QStringLiteral("CheckList");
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
// earlier try left under that number, so sending it again never doubles.
QCoro::Task<myAPI::WriteResult> writeCheckList(paidbill::PaidBill c)
{
    const QString no = c.header.docNo;
    myAPI::WriteResult r = co_await myAPI::buildCheckListTemp(no);
    if (r)
        r = co_await myAPI::addCheckListHeaderTemp(no);
    if (r)
        r = co_await ReceiptUpdate::saveCheckListDetail(c.lines);
    if (r)
        r = co_await ReceiptUpdate::saveCheckListHeader(c.header, c.payWith);
    for (qsizetype i = 0; r && i < c.payments.size(); ++i)
        r = co_await myAPI::addCheckListPayment(c.payments.at(i));
    co_return r;
}

} // namespace

QCoro::Task<bool> PreviewReceiptDialogState::finishKeptBill(journal::SaveJournal j, bool resumed)
{
    QPointer<PreviewReceiptDialogState> self(this);
    const std::optional<paidbill::PaidBill> kept = paidbill::keptIn(j);
    if (!kept)
        co_return false;
    m_receiptNo = kept->header.docNo;
    m_savedHeader = kept->header;
    m_savedPayWith = kept->payWith;
    m_closeNote.clear();
    m_lostNote.clear();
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
    const journal::RunResult r = co_await journal::run(j, paidbill::storeSteps(j, *kept));
    if (!self)
        co_return false;
    m_stockNo = paidbill::stockNo(j);
    if (!r.ok) {
        fail(previewStepLabel(r.step), r.step.endsWith(QLatin1String(".number")) ? qtTrId("payment.NoDocumentNumber")
                                                                          : r.userMessage());
        co_return false;
    }
    if (!j.isDone(kCloseStep)) {
        const bool closed = co_await closeBilled(j);
        if (!self || !closed)
            co_return false;
    }
    // A move in doubt was taken as done: the cashier checks it on the stock card.
    m_stockNotes = paidbill::stockCardNotes(j, *kept);
    j.forget();
    co_return true;
}

QCoro::Task<bool> PreviewReceiptDialogState::storeHeaderOnce(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<PreviewReceiptDialogState> self(this);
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
            const QString where = paidorders::whereItWasPaid(others);
            co_return co_await takeBack(j, bill, where);
        }
        QList<journal::Step> first;
        first << paidbill::headerStep(j, bill);
        const journal::RunResult r = co_await journal::run(j, first);
        if (!self)
            co_return false;
        if (!r.ok) {
            fail("payment.StepReceipt", r.userMessage());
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
        const QString where = paidorders::whereItWasPaid(race);
        const bool back = co_await takeBack(j, bill, where);
        if (self && back && race.sameMoment)
            m_tieRank = race.tieRank;
        co_return back;
    }
    markWon(j);
    co_return true;
}

QCoro::Task<bool> PreviewReceiptDialogState::stillStanding(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<PreviewReceiptDialogState> self(this);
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

QCoro::Task<bool> PreviewReceiptDialogState::endIfCancelled(journal::SaveJournal j, paidbill::PaidBill bill)
{
    QPointer<PreviewReceiptDialogState> self(this);
    const QString own = bill.header.docNo;
    QString why;
    const auto header = co_await paidorders::headerOf(own, &why);
    if (!self)
        co_return false;
    if (header && *header && (*header)->status == QLatin1String("I")) {
        // Cancelled on another till (a manager, or a take-over): whatever
        // stands of the table now decides; this bill writes nothing more.
        const auto paid = co_await paidorders::covering(tableNo, j.record<journal::TableBillRecord>().orders,
                                                        j.record<journal::TableBillRecord>().since);
        if (!self)
            co_return false;
        QString told = qtTrId("bill.ReceiptCancelledElsewhere").arg(own);
        const QString where = paid ? paidorders::whereItWasPaid(*paid) : QString();
        if (!where.isEmpty())
            told += QLatin1Char(' ') + where;
        co_return co_await overtaken(j, bill, told);
    }
    // Our header is not listed among the table's receipts and not cancelled:
    // the service could not be read whole, or it is not there yet.
    fail("payment.StepReceipt", header ? qtTrId("bill.ReceiptNotFound").arg(own) : why);
    co_return false;
}

QCoro::Task<bool> PreviewReceiptDialogState::overtaken(journal::SaveJournal j, paidbill::PaidBill bill, QString why)
{
    Q_UNUSED(bill)
    // Nothing is written onto a receipt that is not the table's: no
    // payment, no line, no stock. The record goes; the cashier is told.
    qDebug().noquote() << "table bill:" << bill.header.docNo << "ended:" << why;
    j.forget();
    m_lostNote = why;
    co_return true;
}

QCoro::Task<bool> PreviewReceiptDialogState::takeOver(QString receiptNo)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (m_saving)
        co_return false;
    std::optional<paidorders::Receipt> held;
    for (const paidorders::Receipt &r : std::as_const(m_held))
        if (r.docNo == receiptNo)
            held = r;
    if (!held)
        co_return false;
    m_saving = true;
    const paidorders::TakeOver outcome = co_await paidorders::takeOver(*held);
    if (!self)
        co_return false;
    QString told;
    switch (outcome) {
    case paidorders::TakeOver::TakenOver:
        told = qtTrId("bill.TakenOver").arg(receiptNo, held->till);
        break;
    case paidorders::TakeOver::NotNeeded:
        told = qtTrId("bill.TakeOverNotNeeded").arg(receiptNo);
        break;
    case paidorders::TakeOver::Failed:
        told = qtTrId("bill.TakeOverFailed").arg(receiptNo);
        break;
    }
    m_saving = false;
    co_await readAgain();
    if (!self)
        co_return false;
    bool standsStill = false;
    for (const paidorders::Receipt &r : std::as_const(m_held))
        standsStill = standsStill || r.docNo == receiptNo;
    emit unfinishedHandled(told);
    co_return !standsStill;
}

QCoro::Task<bool> PreviewReceiptDialogState::takeBack(journal::SaveJournal j, paidbill::PaidBill bill, QString why)
{
    QPointer<PreviewReceiptDialogState> self(this);
    const journal::RunResult r = co_await journal::run(j, paidbill::undoSteps(j, bill));
    if (!self)
        co_return false;
    if (!r.ok) {
        fail("payment.StepReceipt", r.userMessage());
        co_return false;
    }
    m_stockNotes = paidbill::stockCardNotes(j, bill);
    j.forget();
    m_lostNote = why;
    co_return true;
}

QCoro::Task<bool> PreviewReceiptDialogState::closeBilled(journal::SaveJournal j)
{
    QPointer<PreviewReceiptDialogState> self(this);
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
            fail("bill.StepTable", qtTrId("bill.OrderKeptMoving").arg(names.join(QStringLiteral(", "))));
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
        const QStringList others = co_await CounterSaleReceipt::othersOnTable(table, billed);
        if (!self)
            co_return false;
        if (others.value(0) == QLatin1String("?")) {
            fail("bill.StepTable", others.value(1));
            co_return false;
        }
        if (!others.isEmpty()) {
            paidbill::keepForClose(table, billed, m_receiptNo);
            m_closeNote = qtTrId("bill.TableHasOtherOrders").arg(m_receiptNo, others.join(QStringLiteral(", ")));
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

QCoro::Task<bool> PreviewReceiptDialogState::closeTable(journal::SaveJournal j, QString step)
{
    QPointer<PreviewReceiptDialogState> self(this);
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

QCoro::Task<bool> PreviewReceiptDialogState::closeWaiting()
{
    QPointer<PreviewReceiptDialogState> self(this);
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
    const QStringList others = co_await CounterSaleReceipt::othersOnTable(tableNo, QStringList());
    if (!self)
        co_return false;
    if (others.value(0) == QLatin1String("?"))
        co_return false;
    const QStringList receipts = paidbill::receiptsWaitingForClose(tableNo);
    if (!others.isEmpty()) {
        // Still another order on the table: the preview shows it to be paid
        // (said once: a bill finished just now has said so).
        if (m_closeNote.isEmpty())
            emit unfinishedHandled(qtTrId("bill.TableClosesWithNextBill")
                                       .arg(receipts.join(QStringLiteral(", ")), others.join(QStringLiteral(", "))));
        co_return true;
    }
    const bool closed = co_await closeTable(j, kCloseStep);
    if (!self || !closed)
        co_return false;
    j.forget();
    emit unfinishedHandled(qtTrId("bill.TableClosedForPaidBills").arg(receipts.join(QStringLiteral(", "))));
    co_return true;
}

QCoro::Task<bool> PreviewReceiptDialogState::finishUnfinished()
{
    QPointer<PreviewReceiptDialogState> self(this);
    journal::SaveJournal j(kBillKind, tableNo);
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
        for (const QString &note : m_stockNotes)
            emit unfinishedHandled(note);
        emit unfinishedHandled(m_lostNote);
        co_return true;
    }
    if (kept && ok) {
        toldFinishedBill(true);
        emit unfinishedFinished(m_receiptNo);
    }
    co_return ok;
}

void PreviewReceiptDialogState::toldFinishedBill(bool earlier)
{
    if (earlier)
        emit unfinishedHandled(journal::toldFinished(m_receiptNo));
    if (!m_closeNote.isEmpty())
        emit unfinishedHandled(m_closeNote);
    for (const QString &note : m_stockNotes)
        emit unfinishedHandled(note);
}

QCoro::Task<QStringList> PreviewReceiptDialogState::finishAllUnfinished()
{
    QStringList notes;
    QStringList tables = journal::SaveJournal::unfinished(kBillKind);
    for (const QString &table : journal::SaveJournal::unfinished(paidbill::kTableCloseKind))
        if (!tables.contains(table))
            tables << table;
    for (const QString &table : tables) {
        PreviewReceiptDialogState bill(table, QString(), QString());
        QStringList told;
        connect(&bill, &PreviewReceiptDialogState::unfinishedHandled, &bill, [&told](const QString &m) { told << m; });
        connect(&bill, &PreviewReceiptDialogState::saveFailed, &bill, [&told](const QString &m) { told << m; });
        const bool finished = co_await bill.finishUnfinished();
        if (finished)
            co_await bill.closeWaiting();
        notes << told;
    }
    co_return notes;
}

QCoro::Task<bool> PreviewReceiptDialogState::saveReceipt(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialogState> self(this);
    for (int round = 1;; ++round) {
        m_tieRank = -1;
        const bool last = round >= kTieRounds;
        const bool ok = co_await saveReceiptOnce(payment, !last);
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

int PreviewReceiptDialogState::tieGapMs = 1500;

QCoro::Task<bool> PreviewReceiptDialogState::saveReceiptOnce(PaymentOutcome payment, bool quietTie)
{
    if (m_saving)
        co_return false;   // the first Pay is saving this bill
    m_saving = true;
    QPointer<PreviewReceiptDialogState> self(this);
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
        const ReceiptUpdate::TableBill bill = tableBill();
        const auto change = ReceiptUpdate::changeAmountText(payment.receivedAmount, bill.grandTotal);
        if (!change) {
            m_saving = false;
            releasePay();
            fail("payment.StepReceipt", qtTrId("payment.AmountNotANumber").arg(payment.receivedAmount));
            co_return false;
        }
        // Before the first write: the bill must be what the table holds now.
        // An order added while it was open would be closed unpaid by the
        // table's reset: the bill is read again and paid anew instead.
        const QString table = tableNo;
        const auto now = co_await myAPI::getOrderGroupItemChecked(table);
        if (!self)
            co_return false;
        const QStringList billed = ordersOf(OrderGroupItem);
        const QStringList added = co_await CounterSaleReceipt::othersOnTable(tableNo, billed, false);
        if (!self)
            co_return false;
        // Any till's standing receipt for these orders (closed by now, or
        // still open) or the table's others: they are paid.
        myAPI::ListResult<paidorders::Receipt> paid;
        if (now)
            paid = co_await paidElsewhere(*now + OrderGroupItem);
        if (!self)
            co_return false;
        if (!now || !paid || added.value(0) == QLatin1String("?")) {
            m_saving = false;
            releasePay();
            fail("payment.StepReceipt", !now ? now.failure : !paid ? paid.failure : added.value(1));
            co_return false;
        }
        QList<paidorders::Receipt> ofBill;
        for (const paidorders::Receipt &r : *paid)
            for (const QString &o : r.orders)
                if (billed.contains(o) && !ofBill.contains(r))
                    ofBill << r;
        if (!ofBill.isEmpty() || !added.isEmpty() || !sameLines(unpaidLines(*now, *paid), OrderGroupItem)) {
            co_await readAgain();
            if (!self)
                co_return false;
            m_saving = false;
            releasePay();
            const QString why = ofBill.isEmpty() ? qtTrId("bill.BillChanged") : paidorders::whereItWasPaid(ofBill);
            qDebug().noquote() << "table bill: changed while open, read again" << added.join(QLatin1Char(' '))
                               << paidorders::coveredBy(ofBill).join(QLatin1Char(' '));
            emit saveFailed(why);
            co_return false;
        }
        QStringList dates;
        for (const OrderGroupItemModel &l : OrderGroupItem)
            dates << l.docDate;
        j.open(journal::Rule::Finish);
        journal::TableBillRecord kept = j.record<journal::TableBillRecord>();
        kept.orders = billed;
        kept.since = paidorders::earliest(dates);
        j.put(kept);
        const QList<OrderGroupItemModel> items = OrderGroupItem;
        const QStringList flags = buffet;
        QList<journal::Step> number;
        number << paidbill::receiptNumberStep(j, bill.deviceId);
        const journal::RunResult drawn = co_await journal::run(j, number);
        if (!self)
            co_return false;
        if (!drawn.ok) {
            m_saving = false;
            releasePay();
            fail("payment.StepReceipt", qtTrId("payment.NoDocumentNumber"));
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
        paidbill::setGateway(b, payment.gatewayProvider, payment.gatewayReference, cloudID);
        b.lines = ReceiptUpdate::tableBillLinesOf(items, flags, updateType, no);
        b.stockDocType = QString::fromLatin1(kPreviewStockDocType);
        paidbill::keep(j, b);
    }
    m_payment = payment;
    emit progress(30);
    const bool ok = co_await finishKeptBill(j, earlier);
    if (!self)
        co_return false;
    if (ok && !m_lostNote.isEmpty() && quietTie && m_tieRank >= 0) {
        m_saving = false;   // paid again by saveReceipt, the cashier not asked
        co_return false;
    }
    if (ok && !m_lostNote.isEmpty()) {
        // Another till's receipt covers these orders: this one was taken
        // back before anything was charged. The bill shows what is left.
        co_await readAgain();
        if (!self)
            co_return false;
        m_saving = false;
        releasePay();
        for (const QString &note : m_stockNotes)
            emit unfinishedHandled(note);
        emit saveFailed(m_lostNote);
        co_return false;
    }
    m_saving = false;
    if (!ok) {
        releasePay();   // Pay can be tapped again to finish this receipt
        co_return false;
    }
    toldFinishedBill(earlier);
    emit receiptSaved(m_receiptNo);
    co_return true;
}

// --- check list

QCoro::Task<QString> PreviewReceiptDialogState::saveCheckList(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (m_checkListRunning || m_saving || !m_loaded)
        co_return QString();
    m_checkListRunning = true;
    const ReceiptUpdate::TableBill bill = tableBill();
    const auto change = ReceiptUpdate::changeAmountText(payment.receivedAmount, bill.productAmount);
    if (!change) {
        m_checkListRunning = false;
        emit checkListFailed(
            qtTrId("bill.CheckListNotSaved").arg(qtTrId("payment.AmountNotANumber").arg(payment.receivedAmount)));
        co_return QString();
    }
    // The check list of the same bill left unfinished is finished under its
    // number; one of another bill is cleared first (it was never printed).
    journal::SaveJournal j(kCheckListKind, tableNo);
    paidbill::PaidBill c;
    c.header = ReceiptUpdate::tableBillHeaderOf(bill, QString(), payment.typeCode, payment.receivedAmount, *change);
    c.payWith = payment.typeDescription;
    c.payments = myAPI::billPaymentLines(payment.coPayments, QString(), QStringLiteral("CHECK_LIST"),
                                         payment.typeCode, payment.typeDescription, bill.grandTotal);
    c.lines = ReceiptUpdate::tableBillLinesOf(OrderGroupItem, buffet, QStringLiteral("CHECK_LIST"), QString());
    const QString fingerprint = QString::fromUtf8(paidbill::fingerprintOf(c));
    if (j.exists() && j.record<journal::CheckListRecord>().fingerprint != fingerprint) {
        const bool cleared = co_await undoCheckList();
        if (!self)
            co_return QString();
        if (!cleared) {
            m_checkListRunning = false;
            emit checkListFailed(qtTrId("bill.CheckListNotSaved").arg(qtTrId("client.ServiceNotReached")));
            co_return QString();
        }
    }
    j.open(journal::Rule::Finish);
    journal::CheckListRecord list = j.record<journal::CheckListRecord>();
    list.fingerprint = fingerprint;
    j.put(list);

    const journal::Step number = journal::numberStep(QStringLiteral("number"), j, &journal::CheckListRecord::checkListNo,
                                                     []() { return myAPI::getDocNo(QStringLiteral("CKL")); });
    journal::Step whole;
    whole.name = QStringLiteral("checklist");
    whole.repeatable = true;   // it clears its number's rows first
    whole.write = [j, c]() {
        paidbill::PaidBill numbered = c;
        const QString no = j.record<journal::CheckListRecord>().checkListNo;
        numbered.header.docNo = no;
        for (BillPaymentModel &p : numbered.payments)
            p.docNo = no;
        for (BillDetailModel &l : numbered.lines)
            l.docNo = no;
        return writeCheckList(numbered);
    };
    QList<journal::Step> steps;
    steps << number << whole;
    const journal::RunResult r = co_await journal::run(j, steps);
    if (!self)
        co_return QString();
    m_checkListRunning = false;
    if (r.settledElsewhere) {
        // Another preview stored this check list meanwhile and printed it.
        emit unfinishedHandled(r.userMessage());
        co_return QString();
    }
    if (!r.ok) {
        const QString why = r.step == QLatin1String("number") ? qtTrId("payment.NoDocumentNumber") : r.userMessage();
        emit checkListFailed(qtTrId("bill.CheckListNotSaved").arg(why));
        co_return QString();
    }
    const QString no = j.record<journal::CheckListRecord>().checkListNo;
    j.forget();
    co_return no;
}

QCoro::Task<bool> PreviewReceiptDialogState::undoCheckList()
{
    QPointer<PreviewReceiptDialogState> self(this);
    journal::SaveJournal j(kCheckListKind, tableNo);
    const QString no = j.record<journal::CheckListRecord>().checkListNo;
    if (!no.isEmpty()) {
        journal::Step clear;
        clear.name = QStringLiteral("undo.checklist");
        clear.repeatable = true;
        clear.write = [no]() { return myAPI::buildCheckListTemp(no); };
        QList<journal::Step> steps;
        steps << clear;
        const journal::RunResult r = co_await journal::run(j, steps);
        if (!self || !r.ok)
            co_return false;
    }
    j.forget();
    co_return true;
}

// --- printing and closing

QCoro::Task<ReceiptPrintResult> PreviewReceiptDialogState::doPrintReceipt(QString receiptNo, PrintJobs::Prompts prompts,
                                                                          bool again)
{
    const QString path = appSetting.printReceiptPath == QLatin1String("NETWORK") ? QStringLiteral("NETWORK")
                                                                                  : deviceID;
    const auto what = again ? ReceiptUpdate::PrintedDocument::Reprint : ReceiptUpdate::PrintedDocument::Receipt;
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(what, receiptNo, path, "app.NotPrint", prompts);
}

QCoro::Task<ReceiptPrintResult> PreviewReceiptDialogState::doPrintCheckList(QString checkListNo,
                                                                            PrintJobs::Prompts prompts)
{
    // Check lists always go to the network receipt printers.
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(ReceiptUpdate::PrintedDocument::CheckList, checkListNo,
                                                            QStringLiteral("NETWORK"), "app.NotPrint", prompts);
}

QCoro::Task<myAPI::WriteResult> PreviewReceiptDialogState::clearSale()
{
    co_return co_await ReceiptUpdate::clearSale(deviceID);
}

QCoro::Task<> PreviewReceiptDialogState::closeCart()
{
    const myAPI::WriteResult r = co_await myAPI::truncateFile(QStringLiteral("_sit_") + deviceID);
    if (!r)
        qDebug().noquote() << "bill preview: cart not emptied on close:" << r.userMessage();
}
