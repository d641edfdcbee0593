/*
 * Turns bills, their lines and payments, preview check lists, shifts and stock movements into
 * named form fields and posts them to the service's scripts. Each call builds a Fields list and
 * hands it to a posting or reading helper, so nothing is kept here between calls. Writes come back
 * as a WriteResult; a write made of several posts runs them one after another and stops at the
 * first failure, leaving the earlier posts as they are. Reads return records, a text or a total,
 * and the Checked variants give no value where the plain ones would throw or pass a doubtful body
 * on. Arguments are taken by value because a coroutine may resume after the caller's own variables
 * are gone.
 */
#include "BillApi.h"

#include "ApiCore.h"
#include "CallHelpers.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

namespace myAPI {

namespace {

// The till's device, then the bill header.
Fields deviceAndHeader(const BillHeaderModel &h)
{
    // Shared by the real bill header and the check list header, so a field added or renamed here
    // changes what both scripts receive.
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sDocNo", h.docNo));
    f.append(detail::field("sUpdateType", h.updateType));
    f.append(detail::field("sOrderType", h.orderType));
    f.append(detail::field("sPaymentType", h.paymentType));
    f.append(detail::field("sTableNo", h.tableNo));
    f.append(detail::field("sOrderNo", h.orderNo));
    f.append(detail::field("sUserID", h.userID));
    f.append(detail::field("sCustomerCode", h.customerCode));
    f.append(detail::field("sProductAmount", h.productAmount));
    f.append(detail::field("sAllowDiscountAmount", h.allowDiscountAmount));
    f.append(detail::field("sCustomerType", h.customerType));
    f.append(detail::field("sDiscountType", h.discountType));
    f.append(detail::field("sDiscountPercent", h.discountPercent));
    f.append(detail::field("sDiscountAmount", h.discountAmount));
    f.append(detail::field("sTotalAfterDiscount", h.totalAfterDiscount));
    f.append(detail::field("sServiceCharge", h.serviceCharge));
    f.append(detail::field("sServiceAmount", h.serviceAmount));
    f.append(detail::field("sTaxType", h.taxType));
    f.append(detail::field("sTaxRate", h.taxRate));
    f.append(detail::field("sTaxAmount", h.taxAmount));
    f.append(detail::field("sProductAmountAfterServiceCharge", h.productAmountAfterServiceCharge));
    f.append(detail::field("sReceiveAmount", h.receiveAmount));
    f.append(detail::field("sGrandTotal", h.grandTotalAmount));
    f.append(detail::field("sChangeAmount", h.changeAmount));
    return f;
}

// The till's device, then one bill line.
Fields deviceAndLine(const BillDetailModel &d)
{
    // Shared by the real bill line and the check list line. Some names differ from the model:
    // unitCost goes out as sCost, and item (sItem) is a separate value from itemNo (sItemNo).
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sUpdateType", d.updateType));
    f.append(detail::field("sDocNo", d.docNo));
    f.append(detail::field("sItemNo", d.itemNo));
    f.append(detail::field("sProductCode", d.productCode));
    f.append(detail::field("sItem", d.item));
    f.append(detail::field("sProductName", d.productName));
    f.append(detail::field("sQty", d.qty));
    f.append(detail::field("sCost", d.unitCost));
    f.append(detail::field("sDiscountAble", d.discountAble));
    f.append(detail::field("sBuffet", d.buffet));
    f.append(detail::field("sRemark", d.remark));
    f.append(detail::field("sChoiceValue1", d.choiceValue1));
    f.append(detail::field("sChoiceValue2", d.choiceValue2));
    f.append(detail::field("sChoiceValue3", d.choiceValue3));
    f.append(detail::field("sUnitPrice", d.unitPrice));
    // The option fields go between the unit price and the stock, option names ahead of their
    // values.
    detail::appendOptions(f, d, detail::OptionOrder::NamesThenValues);
    f.append(detail::field("sStock", d.stock));
    return f;
}

// Leaves the device out, because addBillPayment() sends none while addCheckListPayment() puts
// sDeviceID in front itself.
void appendPaymentFields(Fields &f, const BillPaymentModel &p)
{
    f.append(detail::field("sUpdateType", p.updateType));
    f.append(detail::field("sDocNo", p.docNo));
    f.append(detail::field("sItemNo", p.itemNo));
    f.append(detail::field("sDescription", p.description));
    f.append(detail::field("sPayAmount", p.payAmount));
    f.append(detail::field("sPayType", p.payType));
    f.append(detail::field("sReferNo", p.referNo));
}

// The payment lines of one bill, in part order; the single passed line when
// there are no parts.
QList<BillPaymentModel> paymentLines(const QList<CoPayment> &parts, const QString &docNo,
                                     const QString &updateType, const QString &payType,
                                     const QString &description, const QString &amount)
{
    QList<BillPaymentModel> out;
    // Without parts the whole amount becomes line "1", using the caller's type, description and
    // amount text unchanged; referNo is not set on it.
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
    // With parts, the caller's payType, description and amount are ignored and each line takes its
    // own from the part. Lines are numbered from 1 in list order: two parts give itemNo "1" and
    // "2".
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CoPayment &part = parts.at(i);
        BillPaymentModel p;
        p.updateType = updateType;
        p.payType = part.type;
        p.description = part.description;
        p.docNo = docNo;
        p.itemNo = QString::number(i + 1);
        // A part's amount is turned into text here, whereas the single line above carries an
        // amount that is already text.
        p.payAmount = defaultDecimalText(part.amount);
        p.referNo = part.accountID;
        out.append(p);
    }
    return out;
}

// Both shift updates send the same two fields, so only the script name tells them apart.
QCoro::Task<WriteResult> postShift(QString script, QString shiftNo, QString docNo)
{
    Fields f;
    f.append(detail::field("sShiftsNo", shiftNo));
    f.append(detail::field("sDocNo", docNo));
    co_return co_await postWrite(script, f);
}

// A row's Cost: a number as it is, a text when it reads as a decimal, 0
// when the row has none (absent, null or blank); nullopt for anything else,
// which is no cost of 0.
std::optional<double> costOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    // Tested before the string check below, so an absent key, a null or a text of blanks counts as
    // 0 and does not fail the bill's total.
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().trimmed().isEmpty()))
        return 0.0;
    // What is left besides text is a boolean, an array or an object, none of which can stand for a
    // cost.
    if (!v.isString())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// Looks the header up by sBillNo, while the lines of a bill are asked for by sDocNo.
QCoro::Task<QList<BillHeaderModel>> getBillHeader(QString billNo)
{
    Fields f;
    f.append(detail::field("sBillNo", billNo));
    co_return co_await detail::readList<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetail(QString docNo)
{
    Fields f;
    f.append(detail::field("sDocNo", docNo));
    co_return co_await detail::readList<BillDetailModel>(QStringLiteral("GetBillDetail.php"), f);
}

// The caller chooses sUpdateType here; the check list counterpart always sends CHECK_LIST.
QCoro::Task<QList<BillPaymentModel>> getBillPayment(QString updateType, QString billNo)
{
    Fields f;
    f.append(detail::field("sUpdateType", updateType));
    f.append(detail::field("sBillNo", billNo));
    co_return co_await detail::readList<BillPaymentModel>(QStringLiteral("GetBillPayment.php"), f);
}

// The check list reads add this till's device to the document number, the same pair
// buildCheckListTemp() posts when the preview is built.
QCoro::Task<QList<BillHeaderModel>> getBillHeaderCheckList(QString billNo)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sBillNo", billNo));
    co_return co_await detail::readList<BillHeaderModel>(QStringLiteral("GetPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<QList<BillDetailModel>> getBillDetailCheckList(QString docNo)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    f.append(detail::field("sDocNo", docNo));
    co_return co_await detail::readList<BillDetailModel>(QStringLiteral("GetPreviewBillDetailTemp.php"), f);
}

QCoro::Task<QList<BillPaymentModel>> getBillPaymentCheckList(QString billNo)
{
    Fields f;
    f.append(detail::field("sUpdateType", QStringLiteral("CHECK_LIST")));
    f.append(detail::field("sBillNo", billNo));
    f.append(detail::field("sDeviceID", detail::deviceId()));
    co_return co_await detail::readList<BillPaymentModel>(QStringLiteral("GetPreviewBillPaymentTemp.php"), f);
}

QCoro::Task<WriteResult> addBillHeader(BillHeaderModel header)
{
    co_return co_await detail::write(QStringLiteral("AddBillHeader.php"), deviceAndHeader(header));
}

// Gives callers the very lines saveBillPayment() would post, with the same numbering, without
// sending anything.
QList<BillPaymentModel> billPaymentLines(QList<CoPayment> parts, QString docNo, QString updateType,
                                         QString payType, QString description, QString amount)
{
    return paymentLines(parts, docNo, updateType, payType, description, amount);
}

QCoro::Task<WriteResult> addBillDetail(BillDetailModel line)
{
    co_return co_await detail::write(QStringLiteral("AddBillDetail.php"), deviceAndLine(line));
}

// Posts a single line and does not number it: itemNo and docNo must already be set, as
// paymentLines() does.
QCoro::Task<WriteResult> addBillPayment(BillPaymentModel payment)
{
    Fields f;
    appendPaymentFields(f, payment);
    co_return co_await postWrite(QStringLiteral("AddBillPayment.php"), f);
}

// Posts the payment lines one at a time, waiting for each result. If the second of three parts is
// refused, the first stays stored, the third is never sent, and the caller gets the second one's
// result.
QCoro::Task<WriteResult> saveBillPayment(QList<CoPayment> parts, QString docNo, QString updateType,
                              QString payType, QString description, QString amount)
{
    // Held in a local so the list stays alive in the coroutine while the loop waits on each post.
    const auto lines = paymentLines(parts, docNo, updateType, payType, description, amount);
    for (const BillPaymentModel &line : lines) {
        const WriteResult r = co_await addBillPayment(line);
        if (!r)
            co_return r;   // the rest would leave a receipt paid in part
    }
    // A default WriteResult reads as Stored with status 200, so it means every line went through;
    // the last reply's body is not passed on.
    co_return WriteResult{};
}

QCoro::Task<WriteResult> updateBillPaymentReferenceNo(QString receiptNo, QString referType, QString referPayment)
{
    Fields f;
    f.append(detail::field("sReceiptNo", receiptNo));
    f.append(detail::field("sReferType", referType));
    f.append(detail::field("sReferPayment", referPayment));
    co_return co_await postWrite(QStringLiteral("UpdateBillPaymentReferenceNo.php"), f);
}

QCoro::Task<WriteResult> cancelReceipt(QString docNo)
{
    Fields f;
    f.append(detail::field("sDocNo", docNo));
    co_return co_await postWrite(QStringLiteral("UpdateCancelReceipt.php"), f);
}

QCoro::Task<WriteResult> buildCheckListTemp(QString docNo)
{
    // Read once so the three posts name the same device and the parts of one preview belong
    // together.
    const QString device = detail::deviceId();
    const QString scripts[3] = {QStringLiteral("BuildPreviewBillHeaderTemp.php"), QStringLiteral("BuildPreviewBillDetailTemp.php"),
                                QStringLiteral("BuildPreviewBillPaymentTemp.php")};
    // Header, then lines, then payments. A failure ends the sequence, so a later part is not built
    // once an earlier one has failed.
    for (const QString &script : scripts) {
        Fields f;
        f.append(detail::field("sDocNo", docNo));
        f.append(detail::field("sDeviceID", device));
        const WriteResult r = co_await postWrite(script, f);
        if (!r)
            co_return r;
    }
    co_return WriteResult{};
}

// Posts to the same script as addCheckListHeader(), but with only the document number and the
// device instead of a full header.
QCoro::Task<WriteResult> addCheckListHeaderTemp(QString docNo)
{
    Fields f;
    f.append(detail::field("sDocNo", docNo));
    f.append(detail::field("sDeviceID", detail::deviceId()));
    co_return co_await postWrite(QStringLiteral("AddPreviewBillHeaderTemp.php"), f);
}

QCoro::Task<WriteResult> addCheckListHeader(BillHeaderModel header)
{
    co_return co_await detail::write(QStringLiteral("AddPreviewBillHeaderTemp.php"), deviceAndHeader(header));
}

QCoro::Task<WriteResult> addCheckListDetail(BillDetailModel line)
{
    co_return co_await detail::write(QStringLiteral("AddPreviewBillDetailTemp.php"), deviceAndLine(line));
}

QCoro::Task<WriteResult> addCheckListPayment(BillPaymentModel payment)
{
    Fields f;
    f.append(detail::field("sDeviceID", detail::deviceId()));
    appendPaymentFields(f, payment);
    co_return co_await postWrite(QStringLiteral("AddPreviewBillPaymentTemp.php"), f);
}

// Same stop-at-first-failure rule as saveBillPayment(), but the lines go to the preview script and
// their update type is fixed to CHECK_LIST.
QCoro::Task<WriteResult> saveCheckListPayment(QList<CoPayment> parts, QString docNo, QString payType,
                                   QString description, QString amount)
{
    const auto lines = paymentLines(parts, docNo, QStringLiteral("CHECK_LIST"), payType, description, amount);
    for (const BillPaymentModel &line : lines) {
        // Logged only for split payments; the single line made when there are no parts is not.
        if (!parts.isEmpty())
            qDebug().noquote() << "coPayment List " + line.itemNo + " : " + line.description;
        const WriteResult r = co_await addCheckListPayment(line);
        if (!r)
            co_return r;
    }
    co_return WriteResult{};
}

// The user is the one detail::userName() gives at the time of the call, not a choice of the
// caller. The dates go out as the texts passed in.
QCoro::Task<QList<PrepareCloseShiftModel>> getCloseShifts(QString dateFrom, QString dateTo)
{
    Fields f;
    f.append(detail::field("sDateFrom", dateFrom));
    f.append(detail::field("sDateTo", dateTo));
    f.append(detail::field("sUserID", detail::userName()));
    co_return co_await detail::readList<PrepareCloseShiftModel>(QStringLiteral("GetCloseShifts.php"), f);
}

// sPeriod is always Daily, whatever range the two dates span. Unlike getCloseShifts(), the cashier
// comes from the caller.
QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupListN2(QString dateFrom, QString dateTo,
                                                                    QString cashier)
{
    Fields f;
    f.append(detail::field("sPeriod", QStringLiteral("Daily")));
    f.append(detail::field("sDateFrom", dateFrom));
    f.append(detail::field("sDateTo", dateTo));
    f.append(detail::field("sCashier", cashier));
    co_return co_await detail::readList<ViewListPaymentGroupModel>(QStringLiteral("GetSalePaymentN2.php"), f);
}

// Marks the header only; the payments of the same document need updateBillPaymentShift(), which is
// a separate post with its own result.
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
    f.append(detail::field("sShiftsNo", shiftNo));
    f.append(detail::field("sUserID", detail::userName()));
    f.append(detail::field("sSaleAmount", saleAmount));
    co_return co_await postWrite(QStringLiteral("AddSaleShifts.php"), f);
}

namespace {
// Adds the Cost of every row. Rows of 12.5, "7.25" and null give 19.75, and an empty list gives 0.
// One unreadable cost throws, because a total without that row would look right and be too low.
double sumOfCosts(const Reply &reply)
{
    double sum = 0.0;
    // Throws unless the body is a list of objects, so toObject() below cannot turn a stray value
    // into an empty row that would count as 0.
    const QJsonArray rows = readJsonListOrThrow(reply);
    for (const auto &row : rows) {
        const std::optional<double> cost = costOf(row.toObject().value(QStringLiteral("Cost")));
        if (!cost)
            throw unreadableReply("a cost that is no number", reply.script);
        sum += *cost;
    }
    return sum;
}
} // namespace

// Throws ApiError when the read is refused, gets no answer or cannot be read; getBillCostChecked()
// is the variant that does not.
QCoro::Task<double> getBillCost(QString docNo)
{
    qDebug().noquote() << "Get Bill Cost DocNo : " + docNo;
    Fields f;
    f.append(detail::field("sDocNo", docNo));
    const Reply reply = co_await postRead(QStringLiteral("GetBillCost.php"), f);
    co_return sumOfCosts(reply);
}

// Keeps a cost of 0 apart from an unknown one: a bill without rows gives 0.0, any failure of the
// read gives nullopt. The reason for the failure is dropped.
QCoro::Task<std::optional<double>> getBillCostChecked(QString docNo)
{
    try {
        Fields f;
        f.append(detail::field("sDocNo", docNo));
        // post() returns a refusal as an ordinary Reply instead of throwing, hence the ok() test
        // before the body is read.
        const Reply reply = co_await post(QStringLiteral("GetBillCost.php"), f);
        if (!reply.ok())
            co_return std::nullopt;
        co_return sumOfCosts(reply);
    } catch (const ApiError &) {
        co_return std::nullopt;
    }
}

// The device and user come from the model, not from the till's current settings as in the bill
// calls. The model's docNo travels as sStockNo.
QCoro::Task<WriteResult> addStockHeader(StockHeaderModel h)
{
    Fields f;
    f.append(detail::field("sDocType", h.docType));
    f.append(detail::field("sStockNo", h.docNo));
    f.append(detail::field("sDocRefer", h.docRefer));
    f.append(detail::field("sDeviceID", h.deviceID));
    f.append(detail::field("sUserName", h.userName));
    co_return co_await postWrite(QStringLiteral("AddStockHeader.php"), f);
}

// Several names differ from the model: item goes out as sItemNo, productItem as sProductItem, and
// befQty, the quantity before the movement, as sQtyForward.
QCoro::Task<WriteResult> addStockDetail(StockDetailModel d)
{
    Fields f;
    f.append(detail::field("sDocType", d.docType));
    f.append(detail::field("sStockNo", d.docNo));
    f.append(detail::field("sItemNo", d.item));
    f.append(detail::field("sProductID", d.productID));
    f.append(detail::field("sProductItem", d.productItem));
    f.append(detail::field("sDescription", d.description));
    f.append(detail::field("sQtyForward", d.befQty));
    f.append(detail::field("sQty", d.qty));
    f.append(detail::field("sCost", d.cost));
    f.append(detail::field("sPrice", d.price));
    co_return co_await postWrite(QStringLiteral("AddStockDetail.php"), f);
}

// Returns the reply's text without testing that it is a number; use getQuantityForwardChecked()
// where the value will be posted on.
QCoro::Task<QString> getQuantityForward(QString productId, QString productItem)
{
    Fields f;
    f.append(detail::field("sProductID", productId));
    f.append(detail::field("sProductItem", productItem));
    co_return co_await detail::readBody(QStringLiteral("GetQtyForward.php"), f);
}

// Returns the quantity only when the service answered 200 with a number. `refused` may be null;
// otherwise it is filled in on a nullopt return and must stay alive until the task ends, since it
// is written after the reply arrives. An ApiError from post(), such as a time-out, is not caught
// here and reaches the caller.
QCoro::Task<std::optional<QString>> getQuantityForwardChecked(QString productId, QString productItem,
                                                              WriteResult *refused)
{
    Fields f;
    f.append(detail::field("sProductID", productId));
    f.append(detail::field("sProductItem", productItem));
    const Reply reply = co_await post(QStringLiteral("GetQtyForward.php"), f);
    if (!reply.ok()) {
        // Reported as a refusal with the service's status, unlike the unreadable body below, which
        // is reported as a failed read.
        if (refused)
            *refused = WriteResult::of(reply);
        co_return std::nullopt;
    }
    const QString before = QString::fromUtf8(reply.body).trimmed();
    // A body that is no number is no quantity: posted as one, the stock
    // line would record it as its on-hand before.
    bool number = false;
    // Only the flag matters: the text itself is returned, so "12.50" stays "12.50". An empty body
    // fails the test too.
    before.toDouble(&number);
    if (!number) {
        if (refused)
            *refused = WriteResult::readFailed(
                unreadableReply("GetQtyForward: the quantity is no number", QStringLiteral("GetQtyForward.php")));
        co_return std::nullopt;
    }
    co_return before;
}

// Goes through postWrite(), so it is sent once and a lost reply is reported, not repeated; the
// caller must settle whether the quantity was changed before trying again.
QCoro::Task<WriteResult> updateOnHand(QString transType, QString productId, QString productItem, QString qty)
{
    Fields f;
    f.append(detail::field("sTransType", transType));
    f.append(detail::field("sProductID", productId));
    f.append(detail::field("sProductItem", productItem));
    f.append(detail::field("sQty", qty));
    co_return co_await postWrite(QStringLiteral("UpdateOnHand.php"), f);
}

} // namespace myAPI
