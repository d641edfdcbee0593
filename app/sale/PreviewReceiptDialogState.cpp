#include "PreviewReceiptDialogState.h"

#include "documents/JournalRecords.h"

#include <qcoro/qcorotimer.h>

#include "BuffetFlags.h"
#include "tills/PaidBillSteps.h"

#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "printing/PrintQueue.h"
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

// A table bill's receipt is recorded with the bill's end and printed by the
// queue: by the Pay's dialog, or at once for a bill finished later.
void printReceiptsDue()
{
    TableBillSave::receiptDue() = [](const QString &receiptNo, bool printNow) {
        PrintQueue::instance()->receiptDue(receiptNo, ReceiptUpdate::receiptPrinterPath(), printNow);
    };
}

} // namespace

PreviewReceiptDialogState::PreviewReceiptDialogState(QString tableNo_, QString tableName_, QString customerCode_,
                                                     QObject *parent)
    : QObject(parent), tableNo(std::move(tableNo_)), tableName(std::move(tableName_)),
      customerCode(std::move(customerCode_)), m_save(new TableBillSave(tableNo, tableName, this))
{
    printReceiptsDue();
    m_save->readAgain = [this]() { return readAgain(); };
    connect(m_save, &TableBillSave::progress, this, &PreviewReceiptDialogState::progress);
    connect(m_save, &TableBillSave::receiptSaved, this, &PreviewReceiptDialogState::receiptSaved);
    connect(m_save, &TableBillSave::saveFailed, this, &PreviewReceiptDialogState::saveFailed);
    connect(m_save, &TableBillSave::unfinishedHandled, this, &PreviewReceiptDialogState::unfinishedHandled);
    connect(m_save, &TableBillSave::unfinishedFinished, this, &PreviewReceiptDialogState::unfinishedFinished);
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
        if (emptied.notReached()) {
            // No answer: the link is down, and every read after this would
            // wait its own time-out. Told now; Read again opens it anew.
            m_loaded = false;
            setLoadError(qtTrId("bill.BillNotLoaded").arg(emptied.userMessage()));
            emit loadingChanged(false);
            co_return;
        }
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
        if (!linesRead) {
            // Told by readLines; the customer and till reads wait for Read again.
            emit loadingChanged(false);
            co_return;
        }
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
        m_loaded = true;
        setLoadError(QString());
        co_await doSaleSummary(true);
        if (!self)
            co_return;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview:" << e.what();
        if (!self)
            co_return;
        m_loaded = false;
        setLoadError(qtTrId("bill.BillNotLoaded").arg(myAPI::readFailureMessage(e)));
    }
    emit loadingChanged(false);
}

QCoro::Task<bool> PreviewReceiptDialogState::readLines()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const QString table = tableNo;
    // Without its lines, their buffet flags or what is paid of them the
    // bill's amount is unknown: nothing is shown as payable. Told at the
    // first read that fails; the reads that need it are not sent.
    const auto notRead = [this](const QString &why) {
        m_loaded = false;
        setLoadError(qtTrId("bill.BillNotLoaded").arg(why));
        return false;
    };
    const auto lines = co_await myAPI::getOrderGroupItemChecked(table);
    if (!self)
        co_return false;
    if (!lines)
        co_return notRead(lines.failure);
    const auto products = co_await myAPI::getBuffetListChecked();
    if (!self)
        co_return false;
    if (!products)
        co_return notRead(products.failure);
    // The day's receipts are listed once for both reads below.
    const auto listing = std::make_shared<paidorders::Listing>();
    const myAPI::ListResult<paidorders::Receipt> paid = co_await tablebill::paidElsewhere(tableNo, *lines, listing);
    if (!self)
        co_return false;
    if (!paid)
        co_return notRead(paid.failure);
    const QList<OrderGroupItemModel> unpaid = tablebill::unpaidLines(tableNo, *lines, *paid);
    const myAPI::ListResult<takenover::PaidOnCancelled> onCancelled = co_await takenover::paidOnCancelled(unpaid, listing);
    if (!self)
        co_return false;
    if (!onCancelled)
        co_return notRead(onCancelled.failure);
    OrderGroupItem = unpaid;
    m_paidElsewhereCheck = takenover::checkText(*onCancelled);
    buffetList = *products;
    getBuffet();
    m_held.clear();
    QStringList notes;
    m_paidUnfinished.clear();
    m_allLines = *lines;
    for (const paidorders::Receipt &r : *paid) {
        if (r.paid) {
            // Paid, its orders still open: waiting for the table's close, or
            // its till stopped before writing its lines.
            const std::optional<bool> missing = co_await paidorders::linesMissing(r.docNo);
            if (!self)
                co_return false;
            if (missing && *missing && r.deviceID != deviceID) {
                m_paidUnfinished << r;
                notes << paidorders::paidWithoutLines(r);
                emit unfinishedHandled(notes.last());
                if (paidorders::mayFinish(r) && paidorders::mayCancelReceipts())
                    emit takeOverOffered(r.docNo, paidorders::finishQuestion(r));
                continue;
            }
            notes << qtTrId("bill.OrdersPaidElsewhere").arg(r.orders.join(QStringLiteral(", ")), r.docNo);
            emit unfinishedHandled(notes.last());
            continue;
        }
        // Another till is writing this receipt, or stopped part-way: its
        // orders are neither paid nor payable until it finishes or the
        // receipt is taken over (by a user who may cancel receipts).
        m_held << r;
        notes << paidorders::heldBy(r);
        emit unfinishedHandled(notes.last());
        if (paidorders::mayTakeOver(r) && paidorders::mayCancelReceipts())
            emit takeOverOffered(r.docNo, paidorders::takeOverQuestion(r));
    }
    // A payment on a receipt taken over stays said until its orders are paid.
    if (!m_paidElsewhereCheck.isEmpty())
        notes << m_paidElsewhereCheck;
    setStandingNotes(notes);
    co_return true;
}

void PreviewReceiptDialogState::setLoadError(const QString &error)
{
    m_loadError = error;
    m_reads.note(QStringLiteral("bill"), error);
    if (!error.isEmpty())
        emit loadFailed(error);
}

QCoro::Task<> PreviewReceiptDialogState::readAgain()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const bool read = co_await readLines();
    if (!self || !read)
        co_return;
    m_loaded = true;
    setLoadError(QString());
    co_await doSaleSummary(true);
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
        setLoadError(qtTrId("bill.BillNotLoaded").arg(qtTrId("bill.NumbersUnreadable")));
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
    if (isSaving() || payTapCount > 0)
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
        setLoadError(QString());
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
    if (++payTapCount > 1 || isSaving())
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
    // A receipt taken over (here or on any till) holds a payment for these
    // orders: the guests are charged again only once the cashier confirms
    // it, on every Pay until the orders are paid. Read afresh: it may have
    // landed since the bill was read.
    const auto onCancelled = co_await takenover::paidOnCancelled(OrderGroupItem);
    if (!self)
        co_return PayStart::Busy;
    if (!onCancelled) {
        releasePay();
        payMessage = qtTrId("bill.BillNotLoaded").arg(onCancelled.failure);
        co_return PayStart::Failed;
    }
    const QString check = takenover::checkText(*onCancelled);
    if (check != m_paidElsewhereCheck) {
        QStringList notes = m_standingNotes;
        notes.removeAll(m_paidElsewhereCheck);
        if (!check.isEmpty())
            notes << check;
        m_paidElsewhereCheck = check;
        setStandingNotes(notes);
    }
    const bool confirmed = !check.isEmpty() && m_payAgainConfirmed == check;
    m_payAgainConfirmed.clear();   // one confirmation, one Pay
    if (!check.isEmpty() && !confirmed) {
        releasePay();
        payMessage = check;
        co_return PayStart::ConfirmPayAgain;
    }
    // A count that cannot be read is no count: the bill is not paid on it.
    int customers = 0;
    std::optional<myAPI::ApiError> countFailed;
    try {
        // A whole number; any other body is no count either.
        bool whole = false;
        customers = (co_await myAPI::groupCustomerTable(tableNo)).trimmed().toInt(&whole);
        if (!whole)
            throw myAPI::unreadableReply("customers: no whole number", QStringLiteral("GroupCustomerTable.php"));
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
    if (customers >= 2) {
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
    QString why;
    try {
        pos = co_await myAPI::buildPosID(deviceID);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview: POS number:" << e.what();
        why = myAPI::readFailureMessage(e);
    }
    if (!self)
        co_return false;
    if (pos.isEmpty()) {
        // Receipts are numbered by the POS number: no bill without one.
        payMessage = why.isEmpty() ? qtTrId("payment.NoPosNumber") : qtTrId("payment.NoPosNumber") + QLatin1Char(' ') + why;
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

// --- the receipt's save

QCoro::Task<bool> PreviewReceiptDialogState::saveReceipt(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialogState> self(this);
    TableBillSave::Bill bill;
    bill.totals = tableBill();
    bill.lines = OrderGroupItem;
    bill.buffetFlags = buffet;
    bill.cloudId = cloudID;
    const bool ok = co_await m_save->saveReceipt(payment, bill);
    if (!self)
        co_return false;
    if (!ok)
        releasePay();   // Pay can be tapped again (to finish this receipt)
    co_return ok;
}

QCoro::Task<bool> PreviewReceiptDialogState::finishUnfinished()
{
    return m_save->finishUnfinished();
}

QCoro::Task<bool> PreviewReceiptDialogState::closeWaiting()
{
    return m_save->closeWaiting();
}

QCoro::Task<QList<NoticeText>> PreviewReceiptDialogState::finishAllUnfinished()
{
    printReceiptsDue();
    return TableBillSave::finishAllUnfinished();
}

namespace {

const QString kCheckListKind = QStringLiteral("CheckList");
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

QCoro::Task<bool> PreviewReceiptDialogState::takeOver(QString receiptNo)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (isSaving())
        co_return false;
    for (const paidorders::Receipt &r : std::as_const(m_paidUnfinished))
        if (r.docNo == receiptNo)
            co_return co_await finishStopped(r);
    std::optional<paidorders::Receipt> held;
    for (const paidorders::Receipt &r : std::as_const(m_held))
        if (r.docNo == receiptNo)
            held = r;
    if (!held)
        co_return false;
    m_takingOver = true;
    const paidorders::TakenOver taken = co_await paidorders::takeOver(*held);
    if (!self)
        co_return false;
    QString told;
    QString arrived;
    switch (taken.outcome) {
    case paidorders::TakeOver::TakenOver:
        told = qtTrId("bill.TakenOver").arg(receiptNo, held->till);
        // Its till came back and charged meanwhile (or that could not be
        // read): the guests may have paid there. The bill read again finds
        // what is stored on the cancelled receipt, and Pay asks first.
        if (!taken.arrived.isEmpty())
            arrived = paidorders::arrivedText(*held, taken.arrived);
        else if (taken.paymentsUnread)
            arrived = qtTrId("bill.PaymentsAfterTakeOverUnread").arg(receiptNo, held->till);
        break;
    case paidorders::TakeOver::NotNeeded:
        told = qtTrId("bill.TakeOverNotNeeded").arg(receiptNo);
        break;
    case paidorders::TakeOver::NotAllowed:
        told = paidorders::takeOverNeedsRight(*held);
        break;
    case paidorders::TakeOver::Failed:
        told = qtTrId("bill.TakeOverFailed").arg(receiptNo);
        break;
    }
    m_takingOver = false;
    co_await readAgain();
    if (!self)
        co_return false;
    bool standsStill = false;
    for (const paidorders::Receipt &r : std::as_const(m_held))
        standsStill = standsStill || r.docNo == receiptNo;
    QStringList notes = m_standingNotes;
    notes.prepend(told);
    setStandingNotes(notes);
    emit unfinishedHandled(told);
    if (!arrived.isEmpty())
        emit unfinishedHandled(arrived);
    co_return !standsStill;
}

QCoro::Task<bool> PreviewReceiptDialogState::finishStopped(paidorders::Receipt paid)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (!paidorders::mayCancelReceipts()) {
        emit unfinishedHandled(paidorders::paidWithoutLines(paid));
        co_return false;
    }
    // Its lines are the table's lines of the orders it covers.
    QList<OrderGroupItemModel> lines;
    QStringList flags;
    for (const OrderGroupItemModel &l : std::as_const(m_allLines))
        if (paid.orders.contains(l.orderID)) {
            lines << l;
            flags << sale::firstBuffetFlag(buffetList, l.productCode);
        }
    const bool finished = co_await m_save->finishStopped(paid, lines, flags);
    if (!self)
        co_return false;
    co_await readAgain();
    co_return finished;
}

void PreviewReceiptDialogState::setStandingNotes(const QStringList &notes)
{
    if (notes == m_standingNotes)
        return;
    m_standingNotes = notes;
    emit standingNotesChanged();
}

void PreviewReceiptDialogState::confirmPayAgain()
{
    m_payAgainConfirmed = m_paidElsewhereCheck;
}

// --- check list

QCoro::Task<QString> PreviewReceiptDialogState::saveCheckList(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialogState> self(this);
    if (m_checkListRunning || isSaving() || !m_loaded)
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
        const QString notCleared = co_await undoCheckList();
        if (!self)
            co_return QString();
        if (!notCleared.isEmpty()) {
            m_checkListRunning = false;
            emit checkListFailed(qtTrId("bill.CheckListNotSaved").arg(notCleared));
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
        const QString why = r.step == QLatin1String("number") && !r.journalFault ? qtTrId("payment.NoDocumentNumber")
                                                                                 : r.userMessage();
        emit checkListFailed(qtTrId("bill.CheckListNotSaved").arg(why));
        co_return QString();
    }
    const QString no = j.record<journal::CheckListRecord>().checkListNo;
    j.forget();
    co_return no;
}

QCoro::Task<QString> PreviewReceiptDialogState::undoCheckList()
{
    QPointer<PreviewReceiptDialogState> self(this);
    // A journal whose disk failed is tried again first, as every save is.
    journal::store::retry();
    journal::SaveJournal j(kCheckListKind, tableNo);
    const QString no = j.record<journal::CheckListRecord>().checkListNo;
    if (!no.isEmpty()) {
        journal::Step clear;
        clear.name = QStringLiteral("undo.checklist");
        clear.repeatable = true;
        // A disk that cannot record it refuses it before it leaves: the
        // record and the service stay alike, and the message names the disk.
        clear.begunOnDisk = true;
        clear.write = [no]() { return myAPI::buildCheckListTemp(no); };
        QList<journal::Step> steps;
        steps << clear;
        const journal::RunResult r = co_await journal::run(j, steps);
        if (!self)
            co_return QString();
        if (!r.ok) {
            // The till's own disk is named as such, never as the network.
            const QString why = r.userMessage();
            co_return why.isEmpty() ? qtTrId("client.ServiceNotReached") : why;
        }
    }
    j.forget();
    co_return QString();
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
