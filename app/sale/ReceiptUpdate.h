#pragma once
// The records of a paid bill, shared by the counter sale (update type "POS",
// stock document "SDP") and the table bill ("RECEIPT", "SDS"): header, bill
// lines and stock lines; the check list's writers; receipt printing.
//
// The receipts themselves are written step by step through the save journal
// (PaidBillSteps.h): a repeat of a stored write is never sent.

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"
#include "printing/PrintJobs.h"
#include "records/BillDetailModel.h"
#include "records/OrderGroupItemModel.h"
#include "records/BillHeaderModel.h"
#include "records/StockDetailModel.h"
#include "records/StockHeaderModel.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// What became of a receipt or check-list print.
struct ReceiptPrintResult {
    bool hadPrinter = false;   // false: no receipt printer on the print path, nothing printed or shown
    bool printed = false;      // the printer confirmed it (the success colour); silence is not printed
    QString message;           // the snack bar's text when there was a printer
};
Q_DECLARE_METATYPE(ReceiptPrintResult)

namespace ReceiptUpdate {

// The change of a bill: received minus total, as the service's decimal text;
// nullopt when either text is not a number.
std::optional<QString> changeAmountText(const QString &received, const QString &total);

// A line whose stock moves: stock "Y", a whole quantity above 0, not buffet.
bool isStockLine(const BillDetailModel &line);
int stockLineCount(const QList<BillDetailModel> &lines);

// What a cart row passes on unchanged to an order line or a bill line: the
// choices, name, discount, stock and option fields of the same names.
template <class Line>
void copyCartRow(Line &line, const myAPI::SaleItem &r)
{
    line.item = r.productItem;
    line.choiceValue1 = r.choiceValue1;
    line.choiceValue2 = r.choiceValue2;
    line.choiceValue3 = r.choiceValue3;
    line.productName = r.productName;
    line.discountAble = r.discountAble;
    line.remark = r.remark;
    line.stock = r.stock;
    line.optionID = r.optionID;
    line.optionName1 = r.optionName1;
    line.optionName2 = r.optionName2;
    line.optionName3 = r.optionName3;
    line.optionName4 = r.optionName4;
    line.optionName5 = r.optionName5;
    line.optionName6 = r.optionName6;
    line.optionValue1 = r.optionValue1;
    line.optionValue2 = r.optionValue2;
    line.optionValue3 = r.optionValue3;
    line.optionValue4 = r.optionValue4;
    line.optionValue5 = r.optionValue5;
    line.optionValue6 = r.optionValue6;
}

// The bill lines of cart rows, in cart order, numbered from 1 under docNo.
// The buffet flag is the product's in buffetList (the last entry of a
// product counts; "N" when it is not listed).
QList<BillDetailModel> billLinesOf(const QList<myAPI::SaleItem> &rows, const QList<myAPI::BuffetList> &buffetList,
                                   const QString &updateType, const QString &docNo);

StockHeaderModel stockHeaderOf(const QString &docType, const QString &stockNo, const QString &receiptNo,
                               const QString &userName, const QString &deviceId);
// The stock line of a bill line under the stock number (before-quantity left
// for the caller to read).
StockDetailModel stockDetailOf(const BillDetailModel &line, const QString &docType, const QString &stockNo,
                               int itemNo);

// --- The table bill ("RECEIPT") and its check list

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

// The check list's header (change = received - product amount), then the
// customer display's payment line.
QCoro::Task<myAPI::WriteResult> saveCheckListHeader(BillHeaderModel header, QString payWith);
// The check list's lines, in order.
QCoro::Task<myAPI::WriteResult> saveCheckListDetail(QList<BillDetailModel> lines);

// The text lines of the receipt-number dialog after a table bill; the change
// line only when the change is above 0. Amounts as already formatted.
QStringList receiptNoLines(const QString &receiptNo, const QString &payWith, const QString &received,
                           const QString &change);

// A receipt printed again is a "REPRINT": it never opens the cash drawer.
enum class PrintedDocument { Receipt, Reprint, CheckList };

// Prints a stored receipt (as "NEW" or "REPRINT") or check list on the first receipt
// printer of printPath ("NETWORK" or the device). failKey names the failure
// text; the printer's reason follows it. `prompts` come from the screen.
// Never throws: the document is stored and can be printed again later.
QCoro::Task<ReceiptPrintResult> printOnReceiptPrinter(PrintedDocument what, QString docNo, QString printPath,
                                                      const char *failKey, PrintJobs::Prompts prompts);

// After a paid bill: the customer display's QR withdrawn, then the device's
// cart emptied.
QCoro::Task<myAPI::WriteResult> clearSale(QString deviceId);

} // namespace ReceiptUpdate
