#pragma once
// The records of a paid bill, shared by the counter sale (update type "POS",
// stock document "SDP") and the table bill ("RECEIPT", "SDS"): the change,
// the stock lines, and the table bill's header and lines. The cart's bill
// lines, the check list and the receipt's print are the sale's
// (sale/ReceiptUpdate.h), in the same namespace.

#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/OrderGroupItemModel.h"
#include "records/StockDetailModel.h"
#include "records/StockHeaderModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ReceiptUpdate {

// The change of a bill: received minus total, as the service's decimal text;
// nullopt when either text is not a number.
std::optional<QString> changeAmountText(const QString &received, const QString &total);

// A line whose stock moves: stock "Y", a whole quantity above 0, not buffet.
bool isStockLine(const BillDetailModel &line);
int stockLineCount(const QList<BillDetailModel> &lines);

StockHeaderModel stockHeaderOf(const QString &docType, const QString &stockNo, const QString &receiptNo,
                               const QString &userName, const QString &deviceId);
// The stock line of a bill line under the stock number (before-quantity left
// for the caller to read).
StockDetailModel stockDetailOf(const BillDetailModel &line, const QString &docType, const QString &stockNo,
                               int itemNo);

// --- The table bill ("RECEIPT")

// What the bill preview holds of a bill when it is paid or its check list
// is printed: the amounts as the totals gave them and the customer's record.
struct TableBill {
    QString orderType = QStringLiteral("1");
    QString tableNo;
    QString userName;
    QString deviceId;
    QString productAmount = QStringLiteral("0");
    QString allowDiscountAmount = QStringLiteral("0");
    QString customerType;
    QString customerCode;
    QString discountType;
    QString discountPercent;
    QString discountAmount = QStringLiteral("0");
    QString totalAfterDiscount;
    QString taxType = QStringLiteral("N");
    QString taxRate = QStringLiteral("0");
    QString taxAmount = QStringLiteral("0");
    QString grandTotal = QStringLiteral("0");
    QString serviceCharge = QStringLiteral("0");
    QString serviceAmount = QStringLiteral("0");
    QString productAmountAfterServiceCharge;
    bool operator==(const TableBill &) const = default;
};

// The header of a table bill or check list under docNo. paymentType is the
// payment type's record id (receipt) or its code (check list).
BillHeaderModel tableBillHeaderOf(const TableBill &bill, const QString &docNo, const QString &paymentType,
                                  const QString &receivedAmount, const QString &changeAmount);

// The bill lines of a table's order lines, numbered from 1 under docNo, each
// with the buffet flag at its position ("N" where the list is short).
QList<BillDetailModel> tableBillLinesOf(const QList<OrderGroupItemModel> &items, const QStringList &buffet,
                                        const QString &updateType, const QString &docNo);

} // namespace ReceiptUpdate
