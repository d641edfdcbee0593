/*
 * Builds the records of a receipt and its stock document by copying fields and setting constants;
 * nothing here is sent or stored. For a table bill, tableBillLinesOf() makes the lines,
 * isStockLine() tells which of them move stock, and stockDetailOf() turns such a line into a stock
 * line belonging to the header from stockHeaderOf(). Amounts and quantities stay text, and are
 * parsed only to be tested or subtracted.
 */
#include "BillRecords.h"

#include "client/BillApi.h"
#include "shell/Money.h"
#include "shell/TextFormat.h"

#include <algorithm>

namespace ReceiptUpdate {

std::optional<QString> changeAmountText(const QString &received, const QString &total)
{
    const auto r = Money::parse(received);
    const auto t = Money::parse(total);
    if (!r || !t)
        return std::nullopt;
    // Not limited at zero: 80 received against a total of 100 gives a difference of -20.
    return myAPI::defaultDecimalText(*r - *t);
}

bool isStockLine(const BillDetailModel &line)
{
    bool whole = false;
    // Parsed as an integer, so " 2 " passes after trimming, while "1.5", "2.0" and an empty text
    // leave whole false. The flags must match exactly: a buffet value other than "N" also rules
    // the line out.
    const int qty = line.qty.trimmed().toInt(&whole);
    return line.stock == QLatin1String("Y") && whole && qty > 0 && line.buffet == QLatin1String("N");
}

int stockLineCount(const QList<BillDetailModel> &lines)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), isStockLine));
}

StockHeaderModel stockHeaderOf(const QString &docType, const QString &stockNo, const QString &receiptNo,
                               const QString &userName, const QString &deviceId)
{
    StockHeaderModel h;
    h.status = QStringLiteral("A");
    h.docType = docType;
    h.docNo = stockNo;
    // The stock document has its own number; this field is its link back to the receipt.
    h.docRefer = receiptNo;
    h.userName = userName;
    h.deviceID = deviceId;
    return h;
}

StockDetailModel stockDetailOf(const BillDetailModel &line, const QString &docType, const QString &stockNo,
                               int itemNo)
{
    StockDetailModel d;
    d.status = QStringLiteral("A");
    d.docType = docType;
    d.docNo = stockNo;
    // Two similar names: item is the position in the stock document, given by the caller, while
    // productItem below carries the bill line's own item. isStockLine() is not tested here, so the
    // caller has to select the lines first.
    d.item = QString::number(itemNo);
    d.productID = line.productCode;
    d.productItem = line.item;
    d.description = mixChoice(line.productName, line.choiceValue1, line.choiceValue2, line.choiceValue3,
                              line.optionName1, QString(), line.optionName2, QString(), line.optionName3,
                              QString(), line.optionName4, QString(), line.optionName5, QString(),
                              line.optionName6, QString(), line.remark);
    d.qty = line.qty;
    d.cost = line.unitCost;
    d.price = line.unitPrice;
    return d;
}

// Copies the amounts without recalculating or checking them, so the totals in the bill must
// already agree with each other.
BillHeaderModel tableBillHeaderOf(const TableBill &bill, const QString &docNo, const QString &paymentType,
                                  const QString &receivedAmount, const QString &changeAmount)
{
    BillHeaderModel h;
    h.status = QStringLiteral("A");
    h.updateType = QStringLiteral("RECEIPT");
    h.docNo = docNo;
    h.orderType = bill.orderType;
    h.tableNo = bill.tableNo;
    h.userID = bill.userName;
    h.deviceID = bill.deviceId;
    h.productAmount = bill.productAmount;
    h.allowDiscountAmount = bill.allowDiscountAmount;
    h.customerType = bill.customerType;
    h.customerCode = bill.customerCode;
    h.discountType = bill.discountType;
    h.discountPercent = bill.discountPercent;
    h.discountAmount = bill.discountAmount;
    h.totalAfterDiscount = bill.totalAfterDiscount;
    h.taxType = bill.taxType;
    h.taxRate = bill.taxRate;
    h.taxAmount = bill.taxAmount;
    h.grandTotalAmount = bill.grandTotal;
    h.receiveAmount = receivedAmount;
    h.changeAmount = changeAmount;
    h.paymentType = paymentType;
    h.cashAmount = bill.productAmount;
    h.creditAmount = QStringLiteral("0");
    h.creditNo = QStringLiteral("0");
    h.qrAmount = QStringLiteral("0");
    h.otherAmount = QStringLiteral("0");
    h.mPosAmount = QStringLiteral("0");
    h.serviceCharge = bill.serviceCharge;
    h.serviceAmount = bill.serviceAmount;
    h.productAmountAfterServiceCharge = bill.productAmountAfterServiceCharge;
    return h;
}

QList<BillDetailModel> tableBillLinesOf(const QList<OrderGroupItemModel> &items, const QStringList &buffet,
                                        const QString &updateType, const QString &docNo)
{
    QList<BillDetailModel> lines;
    lines.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const OrderGroupItemModel &o = items.at(i);
        BillDetailModel d;
        // Assigns only the base part both records share, so its fields need no separate copies
        // below.
        static_cast<ChoiceOptionValues &>(d) = o;
        d.status = QStringLiteral("A");
        d.updateType = updateType;
        d.docNo = docNo;
        d.itemNo = QString::number(i + 1);
        d.productCode = o.productCode;
        d.item = o.item;
        d.productName = o.productName;
        d.qty = o.qty;
        d.unitCost = o.orderCost;
        d.unitPrice = o.orderPrice;
        d.discountAble = o.discountAble;
        // Flags are matched by position, so both lists must keep the same order. With three items
        // and two flags, the third line gets "N" and can still count as a stock line; surplus
        // flags are ignored.
        d.buffet = i < buffet.size() ? buffet.at(i) : QStringLiteral("N");
        d.remark = o.remark;
        d.stock = o.stock;
        d.optionID = o.optionID;
        lines.append(d);
    }
    return lines;
}

} // namespace ReceiptUpdate
