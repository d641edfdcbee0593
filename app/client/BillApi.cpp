#include "BillApi.h"

#include "ApiCore.h"
#include "CallHelpers.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

namespace myAPI {

using namespace detail;

namespace {

// The till's device, then the bill header.
Fields deviceAndHeader(const BillHeaderModel &h)
{
    Fields f;
    f.append(field("sDeviceID", deviceId()));
    f.append(field("sDocNo", h.docNo));
    f.append(field("sUpdateType", h.updateType));
    f.append(field("sOrderType", h.orderType));
    f.append(field("sPaymentType", h.paymentType));
    f.append(field("sTableNo", h.tableNo));
    f.append(field("sOrderNo", h.orderNo));
    f.append(field("sUserID", h.userID));
    f.append(field("sCustomerCode", h.customerCode));
    f.append(field("sProductAmount", h.productAmount));
    f.append(field("sAllowDiscountAmount", h.allowDiscountAmount));
    f.append(field("sCustomerType", h.customerType));
    f.append(field("sDiscountType", h.discountType));
    f.append(field("sDiscountPercent", h.discountPercent));
    f.append(field("sDiscountAmount", h.discountAmount));
    f.append(field("sTotalAfterDiscount", h.totalAfterDiscount));
    f.append(field("sServiceCharge", h.serviceCharge));
    f.append(field("sServiceAmount", h.serviceAmount));
    f.append(field("sTaxType", h.taxType));
    f.append(field("sTaxRate", h.taxRate));
    f.append(field("sTaxAmount", h.taxAmount));
    f.append(field("sProductAmountAfterServiceCharge", h.productAmountAfterServiceCharge));
    f.append(field("sReceiveAmount", h.receiveAmount));
    f.append(field("sGrandTotal", h.grandTotalAmount));
    f.append(field("sChangeAmount", h.changeAmount));
    return f;
}

// The till's device, then one bill line.
Fields deviceAndLine(const BillDetailModel &d)
{
    Fields f;
    f.append(field("sDeviceID", deviceId()));
    f.append(field("sUpdateType", d.updateType));
    f.append(field("sDocNo", d.docNo));
    f.append(field("sItemNo", d.itemNo));
    f.append(field("sProductCode", d.productCode));
    f.append(field("sItem", d.item));
    f.append(field("sProductName", d.productName));
    f.append(field("sQty", d.qty));
    f.append(field("sCost", d.unitCost));
    f.append(field("sDiscountAble", d.discountAble));
    f.append(field("sBuffet", d.buffet));
    f.append(field("sRemark", d.remark));
    f.append(field("sChoiceValue1", d.choiceValue1));
    f.append(field("sChoiceValue2", d.choiceValue2));
    f.append(field("sChoiceValue3", d.choiceValue3));
    f.append(field("sUnitPrice", d.unitPrice));
    appendOptions(f, d, OptionOrder::NamesThenValues);
    f.append(field("sStock", d.stock));
    return f;
}

void appendPaymentFields(Fields &f, const BillPaymentModel &p)
{
    f.append(field("sUpdateType", p.updateType));
    f.append(field("sDocNo", p.docNo));
    f.append(field("sItemNo", p.itemNo));
    f.append(field("sDescription", p.description));
    f.append(field("sPayAmount", p.payAmount));
    f.append(field("sPayType", p.payType));
    f.append(field("sReferNo", p.referNo));
}

// The payment lines of one bill, in part order; the single passed line when
// there are no parts.
QList<BillPaymentModel> paymentLines(const QList<CoPayment> &parts, const QString &docNo,
                                     const QString &updateType, const QString &payType,
                                     const QString &description, const QString &amount)
{
    QList<BillPaymentModel> out;
    if (parts.isEmpty()) {
        BillPaymentModel p;
        p.updateType = updateType;
        p.payType = payType;
        p.description = description;
        p.docNo = docNo;
        p.itemNo = QStringLiteral("1");
        p.payAmount = amount;
        out.append(p);
        return out;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CoPayment &part = parts.at(i);
        BillPaymentModel p;
        p.updateType = updateType;
        p.payType = part.type;
        p.description = part.description;
        p.docNo = docNo;
        p.itemNo = QString::number(i + 1);
        p.payAmount = defaultDecimalText(part.amount);
        p.referNo = part.accountID;
        out.append(p);
    }
    return out;
}

QCoro::Task<WriteResult> postShift(QString script, QString shiftNo, QString docNo)
{
    Fields f;
    f.append(field("sShiftsNo", shiftNo));
    f.append(field("sDocNo", docNo));
    co_return co_await postWrite(script, f);
}

// A row's Cost: a number as it is, a text when it reads as a decimal, else 0.
double costOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (!v.isString())
        return 0.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

} // namespace

QCoro::Task<QList<BillHeaderModel>> getBillHeader(QString billNo)
{
    Fields f;
    f.append(field("sBillNo", billNo));
    co_return co_await readList<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetail(QString docNo)
{
    Fields f;
    f.append(field("sDocNo", docNo));
    co_return co_await readList<BillDetailModel>(QStringLiteral("GetBillDetail.php"), f);
}

QCoro::Task<QList<BillPaymentModel>> getBillPayment(QString updateType, QString billNo)
{
    Fields f;
    f.append(field("sUpdateType", updateType));
    f.append(field("sBillNo", billNo));
    co_return co_await readList<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
}

QCoro::Task<QList<BillHeaderModel>> getBillHeaderCheckList(QString billNo)
{
    Fields f;
    f.append(field("sDeviceID", deviceId()));
    f.append(field("sBillNo", billNo));
    co_return co_await readList<BillHeaderModel>(QStringLiteral("GetPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetailCheckList(QString docNo)
{
    Fields f;
    f.append(field("sDeviceID", deviceId()));
    f.append(field("sDocNo", docNo));
    co_return co_await readList<BillDetailModel>(QStringLiteral("GetPreviewBillDetailTemp.php"), f);
}

QCoro::Task<QList<BillPaymentModel>> getBillPaymentCheckList(QString billNo)
{
    Fields f;
    f.append(field("sUpdateType", QStringLiteral("CHECK_LIST")));
    f.append(field("sBillNo", billNo));
    f.append(field("sDeviceID", deviceId()));
    co_return co_await readList<BillPaymentModel>(QStringLiteral("GetPreviewBillPaymentTemp.php"), f);
}

QCoro::Task<WriteResult> addBillHeader(BillHeaderModel header)
{
    co_return co_await write(QStringLiteral("AddBillHeader.php"), deviceAndHeader(header));
}

QList<BillPaymentModel> billPaymentLines(QList<CoPayment> parts, QString docNo, QString updateType,
                                         QString payType, QString description, QString amount)
{
    return paymentLines(parts, docNo, updateType, payType, description, amount);
}

QCoro::Task<WriteResult> addBillDetail(BillDetailModel line)
{
    co_return co_await write(QStringLiteral("AddBillDetail.php"), deviceAndLine(line));
}

QCoro::Task<WriteResult> addBillPayment(BillPaymentModel payment)
{
    Fields f;
    appendPaymentFields(f, payment);
    co_return co_await postWrite(QStringLiteral("AddBillPayment.php"), f);
}

QCoro::Task<WriteResult> saveBillPayment(QList<CoPayment> parts, QString docNo, QString updateType,
                              QString payType, QString description, QString amount)
{
    const auto lines = paymentLines(parts, docNo, updateType, payType, description, amount);
    for (const BillPaymentModel &line : lines) {
        const WriteResult r = co_await addBillPayment(line);
        if (!r)
            co_return r;   // the rest would leave a receipt paid in part
    }
    co_return WriteResult{};
}

QCoro::Task<WriteResult> updateBillPaymentReferenceNo(QString receiptNo, QString referType, QString referPayment)
{
    Fields f;
    f.append(field("sReceiptNo", receiptNo));
    f.append(field("sReferType", referType));
    f.append(field("sReferPayment", referPayment));
    co_return co_await postWrite(QStringLiteral("UpdateBillPaymentReferenceNo.php"), f);
}

QCoro::Task<WriteResult> cancelReceipt(QString docNo)
{
    Fields f;
    f.append(field("sDocNo", docNo));
    co_return co_await postWrite(QStringLiteral("UpdateCancelReceipt.php"), f);
}

QCoro::Task<WriteResult> buildCheckListTemp(QString docNo)
{
    const QString device = deviceId();
    const QString scripts[3] = {QStringLiteral("BuildPreviewBillHeaderTemp.php"), QStringLiteral("BuildPreviewBillDetailTemp.php"),
                                QStringLiteral("BuildPreviewBillPaymentTemp.php")};
    for (const QString &script : scripts) {
        Fields f;
        f.append(field("sDocNo", docNo));
        f.append(field("sDeviceID", device));
        const WriteResult r = co_await postWrite(script, f);
        if (!r)
            co_return r;
    }
    co_return WriteResult{};
}

QCoro::Task<WriteResult> addCheckListHeaderTemp(QString docNo)
{
    Fields f;
    f.append(field("sDocNo", docNo));
    f.append(field("sDeviceID", deviceId()));
    co_return co_await postWrite(QStringLiteral("AddPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<WriteResult> addCheckListHeader(BillHeaderModel header)
{
    co_return co_await write(QStringLiteral("AddPreviewBillHeaderTemp.php"), deviceAndHeader(header));
}

QCoro::Task<WriteResult> addCheckListDetail(BillDetailModel line)
{
    co_return co_await write(QStringLiteral("AddPreviewBillDetailTemp.php"), deviceAndLine(line));
}

QCoro::Task<WriteResult> addCheckListPayment(BillPaymentModel payment)
{
    Fields f;
    f.append(field("sDeviceID", deviceId()));
    appendPaymentFields(f, payment);
    co_return co_await postWrite(QStringLiteral("AddPreviewBillPaymentTemp.php"), f);
}

QCoro::Task<WriteResult> saveCheckListPayment(QList<CoPayment> parts, QString docNo, QString payType,
                                   QString description, QString amount)
{
    const auto lines = paymentLines(parts, docNo, QStringLiteral("CHECK_LIST"), payType, description, amount);
    for (const BillPaymentModel &line : lines) {
        if (!parts.isEmpty())
            qDebug().noquote() << "coPayment List " + line.itemNo + " : " + line.description;
        const WriteResult r = co_await addCheckListPayment(line);
        if (!r)
            co_return r;
    }
    co_return WriteResult{};
}

QCoro::Task<QList<PrepareCloseShiftModel>> getCloseShifts(QString dateFrom, QString dateTo)
{
    Fields f;
    f.append(field("sDateFrom", dateFrom));
    f.append(field("sDateTo", dateTo));
    f.append(field("sUserID", userName()));
    co_return co_await readList<PrepareCloseShiftModel>(QStringLiteral("GetCloseShifts.php"), f);
}

QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupListN2(QString dateFrom, QString dateTo,
                                                                    QString cashier)
{
    Fields f;
    f.append(field("sPeriod", QStringLiteral("Daily")));
    f.append(field("sDateFrom", dateFrom));
    f.append(field("sDateTo", dateTo));
    f.append(field("sCashier", cashier));
    co_return co_await readList<ViewListPaymentGroupModel>(QStringLiteral("GetSalePaymentN2.php"), f);
}

QCoro::Task<WriteResult> updateBillHeaderShift(QString shiftNo, QString docNo)
{
    co_return co_await postShift(QStringLiteral("UpdateBillHeaderShifts.php"), shiftNo, docNo);
}

QCoro::Task<WriteResult> updateBillPaymentShift(QString shiftNo, QString docNo)
{
    co_return co_await postShift(QStringLiteral("UpdateBillPaymentShifts.php"), shiftNo, docNo);
}

QCoro::Task<WriteResult> addSaleShift(QString shiftNo, QString saleAmount)
{
    Fields f;
    f.append(field("sShiftsNo", shiftNo));
    f.append(field("sUserID", userName()));
    f.append(field("sSaleAmount", saleAmount));
    co_return co_await postWrite(QStringLiteral("AddSaleShifts.php"), f);
}

namespace {
double sumOfCosts(const Reply &reply)
{
    double sum = 0.0;
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows)
        sum += costOf(row.toObject().value(QStringLiteral("Cost")));
    return sum;
}
} // namespace

QCoro::Task<double> getBillCost(QString docNo)
{
    qDebug().noquote() << "Get Bill Cost DocNo : " + docNo;
    Fields f;
    f.append(field("sDocNo", docNo));
    const Reply reply = co_await post(QStringLiteral("GetBillCost.php"), f);
    if (!reply.ok())
        co_return 0.0;
    co_return sumOfCosts(reply);
}

QCoro::Task<std::optional<double>> getBillCostChecked(QString docNo)
{
    try {
        Fields f;
        f.append(field("sDocNo", docNo));
        const Reply reply = co_await post(QStringLiteral("GetBillCost.php"), f);
        if (!reply.ok())
            co_return std::nullopt;
        co_return sumOfCosts(reply);
    } catch (const ApiError &) {
        co_return std::nullopt;
    }
}

QCoro::Task<WriteResult> addStockHeader(StockHeaderModel h)
{
    Fields f;
    f.append(field("sDocType", h.docType));
    f.append(field("sStockNo", h.docNo));
    f.append(field("sDocRefer", h.docRefer));
    f.append(field("sDeviceID", h.deviceID));
    f.append(field("sUserName", h.userName));
    co_return co_await postWrite(QStringLiteral("AddStockHeader.php"), f);
}

QCoro::Task<WriteResult> addStockDetail(StockDetailModel d)
{
    Fields f;
    f.append(field("sDocType", d.docType));
    f.append(field("sStockNo", d.docNo));
    f.append(field("sItemNo", d.item));
    f.append(field("sProductID", d.productID));
    f.append(field("sProductItem", d.productItem));
    f.append(field("sDescription", d.description));
    f.append(field("sQtyForward", d.befQty));
    f.append(field("sQty", d.qty));
    f.append(field("sCost", d.cost));
    f.append(field("sPrice", d.price));
    co_return co_await postWrite(QStringLiteral("AddStockDetail.php"), f);
}

QCoro::Task<QString> getQuantityForward(QString productId, QString productItem)
{
    Fields f;
    f.append(field("sProductID", productId));
    f.append(field("sProductItem", productItem));
    co_return co_await bodyOr(QStringLiteral("GetQtyForward.php"), f, QStringLiteral("0"));
}

QCoro::Task<std::optional<QString>> getQuantityForwardChecked(QString productId, QString productItem,
                                                              WriteResult *refused)
{
    Fields f;
    f.append(field("sProductID", productId));
    f.append(field("sProductItem", productItem));
    const Reply reply = co_await post(QStringLiteral("GetQtyForward.php"), f);
    if (!reply.ok()) {
        if (refused)
            *refused = WriteResult::of(reply);
        co_return std::nullopt;
    }
    co_return QString::fromUtf8(reply.body).trimmed();
}

QCoro::Task<WriteResult> updateOnHand(QString transType, QString productId, QString productItem, QString qty)
{
    Fields f;
    f.append(field("sTransType", transType));
    f.append(field("sProductID", productId));
    f.append(field("sProductItem", productItem));
    f.append(field("sQty", qty));
    co_return co_await postWrite(QStringLiteral("UpdateOnHand.php"), f);
}

} // namespace myAPI
