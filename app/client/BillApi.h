#pragma once
// Receipts (bills) and check lists on the service: headers, lines, payment
// lines and split payments; receipt cancel and cost; shift closing; the stock
// movements of sales and cancelled receipts.

#include "SaleReplyRecords.h"

#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/BillPaymentModel.h"
#include "records/PrepareCloseShiftModel.h"
#include "records/StockDetailModel.h"
#include "records/StockHeaderModel.h"
#include "records/ViewListPaymentGroupModel.h"
#include "shell/Decimal.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "ApiCore.h"

namespace myAPI {

// --- Reads
QCoro::Task<QList<BillHeaderModel>> getBillHeader(QString billNo);
QCoro::Task<QList<BillDetailModel>> getBillDetail(QString docNo);
QCoro::Task<QList<BillPaymentModel>> getBillPayment(QString updateType, QString billNo);
QCoro::Task<QList<BillHeaderModel>> getBillHeaderCheckList(QString billNo);
QCoro::Task<QList<BillDetailModel>> getBillDetailCheckList(QString docNo);
QCoro::Task<QList<BillPaymentModel>> getBillPaymentCheckList(QString billNo);

// --- Receipt writes
// The service stores the header standing ("A"): from then on it counts as a sale.
QCoro::Task<WriteResult> addBillHeader(BillHeaderModel header);
QCoro::Task<WriteResult> addBillDetail(BillDetailModel line);
QCoro::Task<WriteResult> addBillPayment(BillPaymentModel payment);
// One payment line per part, numbered from "1"; with no parts, one line of
// payType/description/amount as passed.
QCoro::Task<WriteResult> saveBillPayment(QList<CoPayment> parts, QString docNo, QString updateType,
                              QString payType, QString description, QString amount);
// The payment lines saveBillPayment writes, for a caller that writes them one by one.
QList<BillPaymentModel> billPaymentLines(QList<CoPayment> parts, QString docNo, QString updateType,
                                         QString payType, QString description, QString amount);
QCoro::Task<WriteResult> updateBillPaymentReferenceNo(QString receiptNo, QString referType, QString referPayment);
QCoro::Task<WriteResult> cancelReceipt(QString docNo);

// --- Check lists (the device's preview tables)
QCoro::Task<WriteResult> buildCheckListTemp(QString docNo);
QCoro::Task<WriteResult> addCheckListHeaderTemp(QString docNo);
QCoro::Task<WriteResult> addCheckListHeader(BillHeaderModel header);
QCoro::Task<WriteResult> addCheckListDetail(BillDetailModel line);
QCoro::Task<WriteResult> addCheckListPayment(BillPaymentModel payment);
QCoro::Task<WriteResult> saveCheckListPayment(QList<CoPayment> parts, QString docNo, QString payType,
                                   QString description, QString amount);

// --- Shift closing
QCoro::Task<QList<PrepareCloseShiftModel>> getCloseShifts(QString dateFrom, QString dateTo);
QCoro::Task<QList<ViewListPaymentGroupModel>> getPaymentGroupListN2(QString dateFrom, QString dateTo,
                                                                    QString cashier);
QCoro::Task<WriteResult> updateBillHeaderShift(QString shiftNo, QString docNo);
QCoro::Task<WriteResult> updateBillPaymentShift(QString shiftNo, QString docNo);
QCoro::Task<WriteResult> addSaleShift(QString shiftNo, QString saleAmount);

// --- Receipt cost: the sum of the rows' Cost (0.0 on failure); a Cost that
// is no number fails the read
QCoro::Task<double> getBillCost(QString docNo);
// The same, telling a failed read (nullopt) from a cost of 0; never throws.
QCoro::Task<std::optional<double>> getBillCostChecked(QString docNo);

// --- Stock
QCoro::Task<WriteResult> addStockHeader(StockHeaderModel header);
QCoro::Task<WriteResult> addStockDetail(StockDetailModel line);
// The service's body unchanged; throws ApiError when it cannot be read.
QCoro::Task<QString> getQuantityForward(QString productId, QString productItem);
// The same for a stock line to record: the body trimmed, and a failed read
// never made "0": nullopt when the service answered another status, with
// what it answered in `refused`, or a body that is no number (`refused` then
// names the read). Throws ApiError as post() does.
QCoro::Task<std::optional<QString>> getQuantityForwardChecked(QString productId, QString productItem,
                                                              WriteResult *refused = nullptr);
// transType "D" takes qty off the on-hand stock, "I" adds it back.
QCoro::Task<WriteResult> updateOnHand(QString transType, QString productId, QString productItem, QString qty);

// An amount as posted to the service: two decimals ("30.69", "100000.00").
inline QString defaultDecimalText(Money amount)
{
    return amount.postText();
}

} // namespace myAPI
