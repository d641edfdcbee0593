#include "BillApi.h"

#include "ApiCore.h"
#include "SaleCall.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

namespace myAPI {

using sale::deviceId;

namespace {

QString s(const char *name) { return QString::fromLatin1(name); }

template <class R>
QCoro::Task<QList<R>> readAll(QString script, Fields f)
{
    const Reply reply = co_await post(script, f);
    if (!reply.ok())
        co_return QList<R>{};
    co_return readListOrThrow<R>(reply);
}

void appendHeaderFields(Fields &f, const BillHeaderModel &h)
{
    f.append({s("sDocNo"), h.docNo});
    f.append({s("sUpdateType"), h.updateType});
    f.append({s("sOrderType"), h.orderType});
    f.append({s("sPaymentType"), h.paymentType});
    f.append({s("sTableNo"), h.tableNo});
    f.append({s("sOrderNo"), h.orderNo});
    f.append({s("sUserID"), h.userID});
    f.append({s("sCustomerCode"), h.customerCode});
    f.append({s("sProductAmount"), h.productAmount});
    f.append({s("sAllowDiscountAmount"), h.allowDiscountAmount});
    f.append({s("sCustomerType"), h.customerType});
    f.append({s("sDiscountType"), h.discountType});
    f.append({s("sDiscountPercent"), h.discountPercent});
    f.append({s("sDiscountAmount"), h.discountAmount});
    f.append({s("sTotalAfterDiscount"), h.totalAfterDiscount});
    f.append({s("sServiceCharge"), h.serviceCharge});
    f.append({s("sServiceAmount"), h.serviceAmount});
    f.append({s("sTaxType"), h.taxType});
    f.append({s("sTaxRate"), h.taxRate});
    f.append({s("sTaxAmount"), h.taxAmount});
    f.append({s("sProductAmountAfterServiceCharge"), h.productAmountAfterServiceCharge});
    f.append({s("sReceiveAmount"), h.receiveAmount});
    f.append({s("sGrandTotal"), h.grandTotalAmount});
    f.append({s("sChangeAmount"), h.changeAmount});
}

void appendLineFields(Fields &f, const BillDetailModel &d)
{
    f.append({s("sUpdateType"), d.updateType});
    f.append({s("sDocNo"), d.docNo});
    f.append({s("sItemNo"), d.itemNo});
    f.append({s("sProductCode"), d.productCode});
    f.append({s("sItem"), d.item});
    f.append({s("sProductName"), d.productName});
    f.append({s("sQty"), d.qty});
    f.append({s("sCost"), d.unitCost});
    f.append({s("sDiscountAble"), d.discountAble});
    f.append({s("sBuffet"), d.buffet});
    f.append({s("sRemark"), d.remark});
    f.append({s("sChoiceValue1"), d.choiceValue1});
    f.append({s("sChoiceValue2"), d.choiceValue2});
    f.append({s("sChoiceValue3"), d.choiceValue3});
    f.append({s("sUnitPrice"), d.unitPrice});
    const QString names[6] = {d.optionName1, d.optionName2, d.optionName3,
                              d.optionName4, d.optionName5, d.optionName6};
    const QString values[6] = {d.optionValue1, d.optionValue2, d.optionValue3,
                               d.optionValue4, d.optionValue5, d.optionValue6};
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionName%1").arg(i + 1), names[i]});
    for (int i = 0; i < 6; ++i)
        f.append({QStringLiteral("sOptionValue%1").arg(i + 1), values[i]});
    f.append({s("sStock"), d.stock});
}

void appendPaymentFields(Fields &f, const BillPaymentModel &p)
{
    f.append({s("sUpdateType"), p.updateType});
    f.append({s("sDocNo"), p.docNo});
    f.append({s("sItemNo"), p.itemNo});
    f.append({s("sDescription"), p.description});
    f.append({s("sPayAmount"), p.payAmount});
    f.append({s("sPayType"), p.payType});
    f.append({s("sReferNo"), p.referNo});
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
        p.itemNo = s("1");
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

QCoro::Task<> postShift(QString script, QString shiftNo, QString docNo)
{
    Fields f;
    f.append({s("sShiftsNo"), shiftNo});
    f.append({s("sDocNo"), docNo});
    co_await post(script, f);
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

QString defaultDecimalText(double amount)
{
    QString t = QString::number(amount, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(amount) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QLatin1String(".0");
    return t;
}

QCoro::Task<QList<BillHeaderModel>> getBillHeader(QString billNo)
{
    Fields f;
    f.append({s("sBillNo"), billNo});
    co_return co_await readAll<BillHeaderModel>(s("GetBillHeader.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetail(QString docNo)
{
    Fields f;
    f.append({s("sDocNo"), docNo});
    co_return co_await readAll<BillDetailModel>(s("GetBillDetail.php"), f);
}

QCoro::Task<QList<BillPaymentModel>> getBillPayment(QString updateType, QString billNo)
{
    Fields f;
    f.append({s("sUpdateType"), updateType});
    f.append({s("sBillNo"), billNo});
    co_return co_await readAll<BillPaymentModel>(s("GetBillPayment.php"), f);
}

QCoro::Task<QList<BillHeaderModel>> getBillHeaderCheckList(QString billNo)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sBillNo"), billNo});
    co_return co_await readAll<BillHeaderModel>(s("GetPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetailCheckList(QString docNo)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    f.append({s("sDocNo"), docNo});
    co_return co_await readAll<BillDetailModel>(s("GetPreviewBillDetailTemp.php"), f);
}

QCoro::Task<QList<BillPaymentModel>> getBillPaymentCheckList(QString billNo)
{
    Fields f;
    f.append({s("sUpdateType"), s("CHECK_LIST")});
    f.append({s("sBillNo"), billNo});
    f.append({s("sDeviceID"), deviceId()});
    co_return co_await readAll<BillPaymentModel>(s("GetPreviewBillPaymentTemp.php"), f);
}

QCoro::Task<> addBillHeader(BillHeaderModel header)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    appendHeaderFields(f, header);
    co_await post(s("AddBillHeader.php"), f);
}

QCoro::Task<> addBillDetail(BillDetailModel line)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    appendLineFields(f, line);
    co_await post(s("AddBillDetail.php"), f);
}

QCoro::Task<> addBillPayment(BillPaymentModel payment)
{
    Fields f;
    appendPaymentFields(f, payment);
    co_await post(s("AddBillPayment.php"), f);
}

QCoro::Task<> saveBillPayment(QList<CoPayment> parts, QString docNo, QString updateType,
                              QString payType, QString description, QString amount)
{
    const auto lines = paymentLines(parts, docNo, updateType, payType, description, amount);
    for (const BillPaymentModel &line : lines)
        co_await addBillPayment(line);
}

QCoro::Task<> updateBillPaymentReferenceNo(QString receiptNo, QString referType, QString referPayment)
{
    Fields f;
    f.append({s("sReceiptNo"), receiptNo});
    f.append({s("sReferType"), referType});
    f.append({s("sReferPayment"), referPayment});
    co_await post(s("UpdateBillPaymentReferenceNo.php"), f);
}

QCoro::Task<> cancelReceipt(QString docNo)
{
    Fields f;
    f.append({s("sDocNo"), docNo});
    co_await post(s("UpdateCancelReceipt.php"), f);
}

QCoro::Task<> buildCheckListTemp(QString docNo)
{
    const QString device = deviceId();
    const QString scripts[3] = {s("BuildPreviewBillHeaderTemp.php"), s("BuildPreviewBillDetailTemp.php"),
                                s("BuildPreviewBillPaymentTemp.php")};
    for (const QString &script : scripts) {
        Fields f;
        f.append({s("sDocNo"), docNo});
        f.append({s("sDeviceID"), device});
        co_await post(script, f);
    }
}

QCoro::Task<> addCheckListHeaderTemp(QString docNo)
{
    Fields f;
    f.append({s("sDocNo"), docNo});
    f.append({s("sDeviceID"), deviceId()});
    co_await post(s("AddPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<> addCheckListHeader(BillHeaderModel header)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    appendHeaderFields(f, header);
    co_await post(s("AddPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<> addCheckListDetail(BillDetailModel line)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    appendLineFields(f, line);
    co_await post(s("AddPreviewBillDetailTemp.php"), f);
}

QCoro::Task<> addCheckListPayment(BillPaymentModel payment)
{
    Fields f;
    f.append({s("sDeviceID"), deviceId()});
    appendPaymentFields(f, payment);
    co_await post(s("AddPreviewBillPaymentTemp.php"), f);
}

QCoro::Task<> saveCheckListPayment(QList<CoPayment> parts, QString docNo, QString payType,
                                   QString description, QString amount)
{
    const auto lines = paymentLines(parts, docNo, s("CHECK_LIST"), payType, description, amount);
    for (const BillPaymentModel &line : lines) {
        if (!parts.isEmpty())
            qDebug().noquote() << "coPayment List " + line.itemNo + " : " + line.description;
        co_await addCheckListPayment(line);
    }
}

QCoro::Task<QList<PrepareCloseShiftModel>> getCloseShifts(QString dateFrom, QString dateTo)
{
    Fields f;
    f.append({s("sDateFrom"), dateFrom});
    f.append({s("sDateTo"), dateTo});
    f.append({s("sUserID"), sale::userName()});
    co_return co_await readAll<PrepareCloseShiftModel>(s("GetCloseShifts.php"), f);
}

QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupListN2(QString dateFrom, QString dateTo,
                                                                    QString cashier)
{
    Fields f;
    f.append({s("sPeriod"), s("Daily")});
    f.append({s("sDateFrom"), dateFrom});
    f.append({s("sDateTo"), dateTo});
    f.append({s("sCashier"), cashier});
    co_return co_await readAll<ViewListPaymentGroupModel>(s("GetSalePaymentN2.php"), f);
}

QCoro::Task<> updateBillHeaderShift(QString shiftNo, QString docNo)
{
    co_await postShift(s("UpdateBillHeaderShifts.php"), shiftNo, docNo);
}

QCoro::Task<> updateBillPaymentShift(QString shiftNo, QString docNo)
{
    co_await postShift(s("UpdateBillPaymentShifts.php"), shiftNo, docNo);
}

QCoro::Task<> addSaleShift(QString shiftNo, QString saleAmount)
{
    Fields f;
    f.append({s("sShiftsNo"), shiftNo});
    f.append({s("sUserID"), sale::userName()});
    f.append({s("sSaleAmount"), saleAmount});
    co_await post(s("AddSaleShifts.php"), f);
}

QCoro::Task<double> getBillCost(QString docNo)
{
    qDebug().noquote() << "Get Bill Cost DocNo : " + docNo;
    Fields f;
    f.append({s("sDocNo"), docNo});
    const Reply reply = co_await post(s("GetBillCost.php"), f);
    if (!reply.ok())
        co_return 0.0;
    double sum = 0.0;
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows)
        sum += costOf(row.toObject().value(s("Cost")));
    co_return sum;
}

QCoro::Task<> addStockHeader(StockHeaderModel h)
{
    Fields f;
    f.append({s("sDocType"), h.docType});
    f.append({s("sStockNo"), h.docNo});
    f.append({s("sDocRefer"), h.docRefer});
    f.append({s("sDeviceID"), h.deviceID});
    f.append({s("sUserName"), h.userName});
    co_await post(s("AddStockHeader.php"), f);
}

QCoro::Task<> addStockDetail(StockDetailModel d)
{
    Fields f;
    f.append({s("sDocType"), d.docType});
    f.append({s("sStockNo"), d.docNo});
    f.append({s("sItemNo"), d.item});
    f.append({s("sProductID"), d.productID});
    f.append({s("sProductItem"), d.productItem});
    f.append({s("sDescription"), d.description});
    f.append({s("sQtyForward"), d.befQty});
    f.append({s("sQty"), d.qty});
    f.append({s("sCost"), d.cost});
    f.append({s("sPrice"), d.price});
    co_await post(s("AddStockDetail.php"), f);
}

QCoro::Task<QString> getQuantityForward(QString productId, QString productItem)
{
    Fields f;
    f.append({s("sProductID"), productId});
    f.append({s("sProductItem"), productItem});
    const Reply reply = co_await post(s("GetQtyForward.php"), f);
    if (!reply.ok())
        co_return s("0");
    co_return QString::fromUtf8(reply.body);
}

QCoro::Task<> updateOnHand(QString transType, QString productId, QString productItem, QString qty)
{
    Fields f;
    f.append({s("sTransType"), transType});
    f.append({s("sProductID"), productId});
    f.append({s("sProductItem"), productItem});
    f.append({s("sQty"), qty});
    co_await post(s("UpdateOnHand.php"), f);
}

} // namespace myAPI
