#pragma once
// The sale's part of a paid bill: the cart's bill lines, the check list's
// writers, receipt printing and the sale cleared after. The records a
// till's rules need (the change, the stock lines, the table bill's header
// and lines) are in tills/BillRecords.h, in the same namespace.
//
// The receipts themselves are written step by step through the save journal
// (tills/PaidBillSteps.h): a repeat of a stored write is never sent.

#include "client/ApiCore.h"
#include "client/SaleReplyRecords.h"
#include "printing/PrintJobs.h"
#include "tills/BillRecords.h"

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

// --- The table bill's check list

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

// The receipt printers of this till's receipts: "NETWORK" or the device, as
// the preferences say (a sale finished with no screen open prints there).
QString receiptPrinterPath();

// After a paid bill: the customer display's QR withdrawn, then the device's
// cart emptied.
QCoro::Task<myAPI::WriteResult> clearSale(QString deviceId);

} // namespace ReceiptUpdate
