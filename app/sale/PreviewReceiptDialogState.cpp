#include "PreviewReceiptDialogState.h"

#include "BuffetFlags.h"

#include "client/BillApi.h"
#include "client/CartApi.h"
#include "client/DocNumbers.h"
#include "client/PaymentApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QPointer>
#include <QSettings>

namespace {

constexpr const char *kUpdateType = "RECEIPT";
constexpr const char *kStockDocType = "SDS";

// A number the service could not draw is a failure, never a record under "".
struct NoNumber {};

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
    const QSettings s;
    cloudID = defaults::storedCloudId();
    deviceID = s.value(QStringLiteral("DeviceID")).toString();
    userName = s.value(QStringLiteral("UserName")).toString();
    serviceChargeSetting = orZero(s.value(QStringLiteral("ServiceCharge"), QStringLiteral("0")).toString());
    taxRate = orZero(s.value(QStringLiteral("TaxRate"), QStringLiteral("0")).toString());
    taxType = s.value(QStringLiteral("TaxType"), QStringLiteral("N")).toString();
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
        m_loadError = qtTrId("bill.BillNotLoaded").arg(qtTrId("client.ServiceNotReached"));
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
    if (!lines || !products) {
        // Without its lines or their buffet flags the bill's amount is
        // unknown: nothing is shown as payable.
        m_loaded = false;
        m_loadError = qtTrId("bill.BillNotLoaded").arg(qtTrId("client.ServiceNotReached"));
        emit loadFailed(m_loadError);
        co_return false;
    }
    OrderGroupItem = *lines;
    buffetList = *products;
    getBuffet();
    co_return true;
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
        if (!co_await readLines())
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
    QString customers = QStringLiteral("0");
    try {
        customers = co_await myAPI::groupCustomerTable(tableNo);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "bill preview: customers of the table:" << e.what();
    }
    if (!self)
        co_return PayStart::Busy;
    if (customers.trimmed().toInt() >= 2) {
        payMessage = qtTrId("app.MoreThan1Customer");
        co_return PayStart::MoreThanOneCustomer;   // released by the caller after its pause
    }
    if (posID.isEmpty())
        co_return PayStart::AskPosID;
    if (!co_await createPosID())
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
    QSettings().setValue(QStringLiteral("PosID"), pos);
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

QString PreviewReceiptDialogState::unfinishedKey() const
{
    return QStringLiteral("UnfinishedTableBill/") + tableNo;
}

QCoro::Task<bool> PreviewReceiptDialogState::saveReceipt(PaymentOutcome payment)
{
    if (m_saving)
        co_return false;   // the first Pay is saving this bill
    m_saving = true;
    QPointer<PreviewReceiptDialogState> self(this);
    BillInput input;
    input.bill = tableBill();
    input.lines = OrderGroupItem;
    input.buffet = buffet;
    const bool sameBill = m_started && !m_done && input == m_input && payment == m_payment;
    if (!sameBill) {
        // A receipt left half written for another bill or payment, or by an
        // earlier preview of this table that was closed (or an app that
        // stopped) before the retry, must not count as a sale.
        const QString left = m_started && !m_done ? m_progress->receiptNo
                                                  : ReceiptUpdate::unfinished(unfinishedKey()).value(0);
        if (!left.isEmpty()) {
            const myAPI::WriteResult cancelled = co_await myAPI::cancelReceipt(left);
            if (!self)
                co_return false;
            if (!cancelled)   // refused too when it was never stored
                qDebug().noquote() << "table bill: unfinished receipt" << left
                                   << "not cancelled:" << cancelled.userMessage();
        }
        ReceiptUpdate::forgetUnfinished(unfinishedKey());
        m_input = input;
        m_payment = payment;
        m_started = true;
        m_done = false;
        m_progress = std::make_shared<SaveProgress>();
    }
    const bool ok = co_await runSave();
    if (!self)
        co_return false;
    m_saving = false;
    if (!ok)
        releasePay();   // Pay can be tapped again to finish this receipt
    co_return ok;
}

QCoro::Task<bool> PreviewReceiptDialogState::runSave()
{
    QPointer<PreviewReceiptDialogState> self(this);
    const std::shared_ptr<SaveProgress> p = m_progress;
    const ReceiptUpdate::TableBill bill = m_input.bill;
    const QList<OrderGroupItemModel> items = m_input.lines;
    const QStringList flags = m_input.buffet;
    const PaymentOutcome pay = m_payment;
    const QString updateType = QString::fromLatin1(kUpdateType);
    const QString stockType = QString::fromLatin1(kStockDocType);
    const char *step = "payment.StepReceipt";
    try {
        if (p->receiptNo.isEmpty()) {
            const QString drawn = co_await myAPI::getPosNo(bill.deviceId);
            if (!self)
                co_return false;
            if (drawn.isEmpty())
                throw NoNumber{};
            p->receiptNo = drawn;
            ReceiptUpdate::rememberUnfinished(unfinishedKey(), {p->receiptNo});
        }
        emit progress(30);

        if (!p->headerStored) {
            const auto change = ReceiptUpdate::changeAmountText(pay.receivedAmount, bill.grandTotal);
            if (!change) {
                fail(step, qtTrId("payment.AmountNotANumber").arg(pay.receivedAmount));
                co_return false;
            }
            const BillHeaderModel header =
                ReceiptUpdate::tableBillHeaderOf(bill, p->receiptNo, pay.typeRecordId, pay.receivedAmount, *change);
            const myAPI::WriteResult r = co_await ReceiptUpdate::saveBillHeader(header, pay.typeDescription);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            p->headerStored = true;
        }
        emit progress(60);

        step = "payment.StepPayments";
        if (!p->paymentsStored) {
            const myAPI::WriteResult r = co_await myAPI::saveBillPayment(
                pay.coPayments, p->receiptNo, updateType, pay.typeCode, pay.typeDescription, bill.grandTotal);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            p->paymentsStored = true;
        }
        if (!p->referenceStored && !pay.gatewayReference.isEmpty()
            && (pay.gatewayProvider == QLatin1String("PaySolution") || pay.gatewayProvider == QLatin1String("Velqua"))) {
            const QString status = pay.gatewayProvider == QLatin1String("PaySolution") ? QStringLiteral("A")
                                                                                        : QStringLiteral("I");
            myAPI::WriteResult r = co_await myAPI::updatePaymentReceiptNo(p->receiptNo, pay.gatewayReference, cloudID,
                                                                          status, bill.grandTotal);
            if (!self)
                co_return false;
            if (r) {
                r = co_await myAPI::updateBillPaymentReferenceNo(p->receiptNo, pay.gatewayProvider,
                                                                 pay.gatewayReference);
                if (!self)
                    co_return false;
            }
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
        }
        p->referenceStored = true;
        emit progress(80);

        step = "payment.StepLines";
        const QList<BillDetailModel> lines = ReceiptUpdate::tableBillLinesOf(items, flags, updateType, p->receiptNo);
        if (!p->linesStored) {
            const myAPI::WriteResult r = co_await ReceiptUpdate::saveBillDetail(lines);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            p->linesStored = true;
        }
        emit progress(90);

        step = "payment.StepStock";
        const ReceiptUpdate::StockStep stock = co_await ReceiptUpdate::storeStockOnce(
            lines, stockType, p->stock, p->receiptNo, bill.userName, bill.deviceId);
        if (!self)
            co_return false;
        p->stock = stock.progress;
        if (!stock.failure.isEmpty()) {
            fail(step, stock.failure);
            co_return false;
        }
        // Every record of the receipt is stored: never cancel it from here on.
        ReceiptUpdate::forgetUnfinished(unfinishedKey());

        // Only a stored bill closes the table's orders.
        step = "bill.StepTable";
        if (!p->tableClosed) {
            const myAPI::WriteResult r = co_await myAPI::resetOrderHeader(bill.tableNo);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            p->tableClosed = true;
        }
    } catch (const NoNumber &) {
        if (self)
            fail(step, qtTrId("payment.NoDocumentNumber"));
        co_return false;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "table bill:" << e.what();
        if (self)
            fail(step, qtTrId("client.ServiceNotReached"));
        co_return false;
    }
    m_done = true;
    emit receiptSaved(p->receiptNo);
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
    const QList<OrderGroupItemModel> items = OrderGroupItem;
    const QStringList flags = buffet;
    QString failure;
    QString no;
    try {
        no = co_await myAPI::getDocNo(QStringLiteral("CKL"));
        if (!self)
            co_return QString();
        const auto change = ReceiptUpdate::changeAmountText(payment.receivedAmount, bill.productAmount);
        if (no.isEmpty()) {
            failure = qtTrId("payment.NoDocumentNumber");
        } else if (!change) {
            failure = qtTrId("payment.AmountNotANumber").arg(payment.receivedAmount);
        } else {
            myAPI::WriteResult r = co_await myAPI::buildCheckListTemp(no);
            if (!self)
                co_return QString();
            if (r) {
                r = co_await myAPI::addCheckListHeaderTemp(no);
                if (!self)
                    co_return QString();
            }
            if (r) {
                const QList<BillDetailModel> lines =
                    ReceiptUpdate::tableBillLinesOf(items, flags, QStringLiteral("CHECK_LIST"), no);
                r = co_await ReceiptUpdate::saveCheckListDetail(lines);
                if (!self)
                    co_return QString();
            }
            if (r) {
                const BillHeaderModel header =
                    ReceiptUpdate::tableBillHeaderOf(bill, no, payment.typeCode, payment.receivedAmount, *change);
                r = co_await ReceiptUpdate::saveCheckListHeader(header, payment.typeDescription);
                if (!self)
                    co_return QString();
            }
            if (r) {
                r = co_await myAPI::saveCheckListPayment(payment.coPayments, no, payment.typeCode,
                                                         payment.typeDescription, bill.grandTotal);
                if (!self)
                    co_return QString();
            }
            if (!r)
                failure = r.userMessage();
        }
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "check list:" << e.what();
        if (!self)
            co_return QString();
        failure = qtTrId("client.ServiceNotReached");
    }
    m_checkListRunning = false;
    if (!failure.isEmpty()) {
        emit checkListFailed(qtTrId("bill.CheckListNotSaved").arg(failure));
        co_return QString();
    }
    co_return no;
}

// --- printing and closing

QCoro::Task<ReceiptPrintResult> PreviewReceiptDialogState::doPrintReceipt(QString receiptNo, QWidget *context)
{
    const QString path = appSetting.printReceiptPath == QLatin1String("NETWORK") ? QStringLiteral("NETWORK")
                                                                                  : deviceID;
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(ReceiptUpdate::PrintedDocument::Receipt, receiptNo, path,
                                                            "app.NotPrint", context);
}

QCoro::Task<ReceiptPrintResult> PreviewReceiptDialogState::doPrintCheckList(QString checkListNo, QWidget *context)
{
    // Check lists always go to the network receipt printers.
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(ReceiptUpdate::PrintedDocument::CheckList, checkListNo,
                                                            QStringLiteral("NETWORK"), "app.NotPrint", context);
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
