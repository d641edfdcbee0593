#include "CounterSaleReceipt.h"

#include "ReceiptUpdate.h"
#include "client/BillApi.h"
#include "client/CartApi.h"
#include "client/DocNumbers.h"
#include "client/PaymentApi.h"
#include "client/PrinterApi.h"
#include "client/SaleLookupApi.h"
#include "records/OrderKdsModel.h"
#include "shell/AppSetting.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QPointer>
#include <QSettings>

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

// A number the service could not draw is a failure, never a record under "".
struct NoNumber {};

QString nameOfTable(const QList<myAPI::TableList> &tables, const QString &tableNo)
{
    for (const myAPI::TableList &t : tables)
        if (t.recordID == tableNo)
            return t.description;
    return QString();
}

} // namespace

namespace {
// The order and receipt numbers of a counter sale not yet wholly stored.
const QString kUnfinishedKey = QStringLiteral("UnfinishedCounterSale");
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

void CounterSaleReceipt::fail(const char *stepId, const QString &why)
{
    const QString message = qtTrId("payment.SaleNotSaved").arg(qtTrId(stepId), why);
    qDebug().noquote() << "counter sale: stopped at" << stepId << "-" << why;
    emit failed(message);
}

void CounterSaleReceipt::rememberUnfinished()
{
    ReceiptUpdate::rememberUnfinished(kUnfinishedKey, {orderNo, receiptNo});
}

QCoro::Task<> CounterSaleReceipt::abandonUnfinished()
{
    // This session's half-written sale, or one an earlier run left behind
    // (the app closed or crashed before the retry): its order must not stay
    // open on the counter table, nor its receipt count as a sale.
    QStringList left = ReceiptUpdate::unfinished(kUnfinishedKey);
    if (m_started && !m_done)
        left = QStringList{orderNo, receiptNo};
    if (left.size() != 2)
        co_return;
    QPointer<CounterSaleReceipt> self(this);
    const QString order = left.at(0);
    const QString receipt = left.at(1);
    if (!receipt.isEmpty()) {
        // Refused when it was never stored: nothing to undo.
        const myAPI::WriteResult r = co_await myAPI::cancelReceipt(receipt);
        if (!r)
            qDebug().noquote() << "counter sale: unfinished receipt" << receipt << "not cancelled:" << r.userMessage();
    }
    if (!order.isEmpty()) {
        const myAPI::WriteResult r = co_await myAPI::cancelOrder(order);
        if (!r)
            qDebug().noquote() << "counter sale: unfinished order" << order << "not cancelled:" << r.userMessage();
    }
    if (self)
        ReceiptUpdate::forgetUnfinished(kUnfinishedKey);
}

QCoro::Task<bool> CounterSaleReceipt::savePOS(CounterSaleInput input, PaymentOutcome payment)
{
    if (m_saving)
        co_return false;   // the first Pay is saving this sale
    m_saving = true;
    QPointer<CounterSaleReceipt> self(this);

    const bool sameSale = m_started && !m_done && input == m_input && payment == m_payment;
    if (!sameSale) {
        co_await abandonUnfinished();
        if (!self)
            co_return false;
        m_input = input;
        m_payment = payment;
        m_started = true;
        m_done = false;
        m_orderStored = m_headerStored = m_paymentsStored = m_referenceStored = m_linesStored = false;
        m_stock = {};
        orderNo.clear();
        receiptNo.clear();
        stockNo.clear();
        stockLineCount = 0;
        billHeader = BillHeaderModel{};
    }

    const bool ok = co_await run();
    if (!self)
        co_return false;
    m_saving = false;
    co_return ok;
}

QCoro::Task<bool> CounterSaleReceipt::run()
{
    QPointer<CounterSaleReceipt> self(this);
    const CounterSaleInput in = m_input;
    const PaymentOutcome pay = m_payment;
    const char *step = "payment.StepOrder";
    try {
        emit progress(30);

        // The cart as a kitchen order.
        if (!m_orderStored) {
            if (orderNo.isEmpty()) {
                const QString drawn = co_await myAPI::getDocNo(QStringLiteral("ODR"));
                if (!self)
                    co_return false;
                if (drawn.isEmpty())
                    throw NoNumber{};
                orderNo = drawn;
                rememberUnfinished();
            }
            const myAPI::WriteResult header = co_await myAPI::addOrderHeader(orderHeaderOf(in, orderNo));
            if (!self)
                co_return false;
            if (!header) {
                fail(step, header.userMessage());
                co_return false;
            }
            for (const OrderDetailModel &line : orderLinesOf(in, orderNo)) {
                const myAPI::WriteResult r = co_await myAPI::addOrderDetail(line);
                if (!self)
                    co_return false;
                if (!r) {
                    fail(step, r.userMessage());
                    co_return false;
                }
            }
            myAPI::Fields f;
            f.append({QStringLiteral("sOrderID"), orderNo});
            const auto kdsRows = co_await myAPI::readListChecked<OrderKdsModel>(QStringLiteral("GetOrderKDS.php"), f);
            if (!self)
                co_return false;
            if (!kdsRows) {
                fail(step, qtTrId("client.ServiceNotReached"));
                co_return false;
            }
            for (const OrderKdsModel &row : *kdsRows) {
                KdsModel kds;
                kds.orderID = orderNo;
                kds.departmentID = row.departmentID;
                kds.tableNo = row.tableNo;
                kds.tableName = nameOfTable(in.tableList, row.tableNo);
                kds.personQTY = row.personQTY;
                kds.orderDate = row.docDate;
                kds.userName = row.userName;
                kds.orderTypeName = row.orderTypeName;
                kds.totalAmount = row.totalAmount;
                const myAPI::WriteResult r = co_await myAPI::addKDS(kds);
                if (!self)
                    co_return false;
                if (!r) {
                    fail(step, r.userMessage());
                    co_return false;
                }
            }
            m_orderStored = true;
        }
        emit progress(60);

        // The receipt's number and header.
        step = "payment.StepReceipt";
        if (receiptNo.isEmpty()) {
            const QString drawn = co_await myAPI::getPosNo(in.deviceID);
            if (!self)
                co_return false;
            if (drawn.isEmpty())
                throw NoNumber{};
            receiptNo = drawn;
            rememberUnfinished();
        }
        if (!m_headerStored) {
            const std::optional<Money> received = Money::parse(pay.receivedAmount);
            if (!received) {
                fail(step, qtTrId("payment.AmountNotANumber").arg(pay.receivedAmount));
                co_return false;
            }
            billHeader = billHeaderOf(in, pay, receiptNo, orderNo, text(*received - in.grandTotalValue));
            const myAPI::WriteResult r = co_await ReceiptUpdate::saveBillHeader(billHeader, pay.typeDescription);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            m_headerStored = true;
        }

        step = "payment.StepPayments";
        if (!m_paymentsStored) {
            const myAPI::WriteResult r = co_await myAPI::saveBillPayment(
                pay.coPayments, receiptNo, QString::fromLatin1(kUpdateType), pay.typeCode, pay.typeDescription,
                in.grandTotal);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            m_paymentsStored = true;
        }

        // An online payment's reference against the receipt (the gateway
        // hands one over only once it reports a completed payment).
        if (!m_referenceStored && !pay.gatewayReference.isEmpty()
            && (pay.gatewayProvider == QLatin1String("PaySolution") || pay.gatewayProvider == QLatin1String("Velqua"))) {
            const QString status = pay.gatewayProvider == QLatin1String("PaySolution") ? QStringLiteral("A")
                                                                                        : QStringLiteral("I");
            const QString cloud = defaults::storedCloudId();
            myAPI::WriteResult r = co_await myAPI::updatePaymentReceiptNo(receiptNo, pay.gatewayReference, cloud,
                                                                          status, in.grandTotal);
            if (!self)
                co_return false;
            if (r) {
                r = co_await myAPI::updateBillPaymentReferenceNo(receiptNo, pay.gatewayProvider,
                                                                 pay.gatewayReference);
                if (!self)
                    co_return false;
            }
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
        }
        m_referenceStored = true;
        emit progress(80);

        // The bill lines.
        step = "payment.StepLines";
        const QList<BillDetailModel> lines = ReceiptUpdate::billLinesOf(
            in.saleItemList, in.buffetList, QString::fromLatin1(kUpdateType), receiptNo);
        if (!m_linesStored) {
            const myAPI::WriteResult r = co_await ReceiptUpdate::saveBillDetail(lines);
            if (!self)
                co_return false;
            if (!r) {
                fail(step, r.userMessage());
                co_return false;
            }
            m_linesStored = true;
        }
        stockLineCount = ReceiptUpdate::stockLineCount(lines);
        emit progress(90);

        // Stock out, only when something moves.
        step = "payment.StepStock";
        const ReceiptUpdate::StockStep stock = co_await ReceiptUpdate::storeStockOnce(
            lines, QString::fromLatin1(kStockDocType), m_stock, receiptNo, in.userName, in.deviceID);
        if (!self)
            co_return false;
        m_stock = stock.progress;
        stockNo = m_stock.stockNo;
        if (!stock.failure.isEmpty()) {
            fail(step, stock.failure);
            co_return false;
        }
    } catch (const NoNumber &) {
        if (self)
            fail(step, qtTrId("payment.NoDocumentNumber"));
        co_return false;
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "counter sale:" << e.what();
        if (self)
            fail(step, qtTrId("client.ServiceNotReached"));
        co_return false;
    }

    m_done = true;
    ReceiptUpdate::forgetUnfinished(kUnfinishedKey);
    emit saved(receiptNo, orderNo);
    co_return true;
}

QCoro::Task<ReceiptPrintResult> CounterSaleReceipt::doPrintReceipt(QString receiptNo, QWidget *context)
{
    const QString path = appSetting.printReceiptPath == QLatin1String("NETWORK")
                             ? QStringLiteral("NETWORK")
                             : QSettings().value(QStringLiteral("DeviceID")).toString();
    co_return co_await ReceiptUpdate::printOnReceiptPrinter(ReceiptUpdate::PrintedDocument::Receipt, receiptNo, path,
                                                            "app.PrintedNotSuccessfully", context);
}

QCoro::Task<myAPI::WriteResult> CounterSaleReceipt::clearSale(QString deviceId)
{
    co_return co_await ReceiptUpdate::clearSale(deviceId);
}

QCoro::Task<myAPI::WriteResult> CounterSaleReceipt::resetTable(QString showKds, QString tableNo)
{
    co_return co_await myAPI::clearKDS(showKds, tableNo);
}
