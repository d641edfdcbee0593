#pragma once
// The rows sale tests put on the stand-in: cart rows, order headers and lines
// as the sale screen posts them, and a counter sale of such a cart.
#include "CallRunner.h"

#include "client/CartApi.h"
#include "client/SaleReplyRecords.h"
#include "records/OrderDetailModel.h"
#include "records/OrderHeaderModel.h"
#include "sale/CounterSaleReceipt.h"
#include "tills/PaymentOutcome.h"
#include "shell/Money.h"

#include <QList>
#include <QString>
#include <QTest>

namespace brontel::test {

// No option chosen: the option id and its six values "0", as the screen posts them.
template <class R>
void noOptions(R &r)
{
    r.optionID = QStringLiteral("0");
    for (QString *v : {&r.optionValue1, &r.optionValue2, &r.optionValue3, &r.optionValue4, &r.optionValue5,
                       &r.optionValue6})
        *v = QStringLiteral("0");
}

// A cart row of a product without choices (its item is the product), cost 10, discountable.
inline myAPI::SaleItem cartRow(const QString &product, const QString &name, const QString &qty,
                               const QString &price, const QString &stock = QStringLiteral("Y"))
{
    myAPI::SaleItem r;
    r.productID = product;
    r.productItem = product;
    r.productName = name;
    r.qty = qty;
    r.unitPrice = price;
    r.productCost = QStringLiteral("10");
    r.stock = stock;
    r.discountAble = QStringLiteral("1");
    noOptions(r);
    return r;
}

// An open dine-in order of two persons at a table, billed to it.
inline OrderHeaderModel orderHeader(const QString &orderId, const QString &tableNo, const QString &amount)
{
    OrderHeaderModel h;
    h.orderID = orderId;
    h.orderStatus = QStringLiteral("A");
    h.orderType = QStringLiteral("1");
    h.personQTY = QStringLiteral("2");
    h.tableNo = tableNo;
    h.billto = tableNo;
    h.customerCode = QStringLiteral("C0000");
    h.orderAmount = amount;
    return h;
}

// An order line of a product without choices, cost 10.
inline OrderDetailModel orderLine(const QString &orderId, int itemNo, const QString &product, const QString &name,
                                  const QString &qty, const QString &price, const QString &stock = QStringLiteral("Y"),
                                  const QString &discountAble = QStringLiteral("1"))
{
    OrderDetailModel d;
    d.orderID = orderId;
    d.itemNo = QString::number(itemNo);
    d.productCode = product;
    d.item = product;
    d.productName = name;
    d.orderQty = qty;
    d.orderCost = QStringLiteral("10");
    d.orderPrice = price;
    d.discountAble = discountAble;
    d.stock = stock;
    noOptions(d);
    return d;
}

// Who sells where: the cashier at a terminal, no tax, no service charge.
inline CounterSaleInput counterSaleAt(const QString &tableNo, const QString &deviceId)
{
    CounterSaleInput in;
    in.tableNo = tableNo;
    in.tableName = tableNo;
    in.userName = QStringLiteral("cashier");
    in.deviceID = deviceId;
    in.taxType = QStringLiteral("N");
    in.taxRateText = QStringLiteral("0");
    in.serviceChargeText = QStringLiteral("0");
    in.posCheckoutShowKds = QStringLiteral("N");
    return in;
}

// Paid in cash (payment type 1, "CS"), `received` as the cashier typed it.
inline PaymentOutcome cashPayment(const QString &received)
{
    PaymentOutcome p;
    p.typeRecordId = QStringLiteral("1");
    p.typeCode = QStringLiteral("CS");
    p.typeDescription = QStringLiteral("Cash");
    p.receivedAmount = received;
    return p;
}

// A counter sale of `rows` without discount, service or tax: every total is
// `grandTotal` (the text the screen posts, e.g. "100.0").
inline CounterSaleInput plainCounterSale(const QList<myAPI::SaleItem> &rows, const QString &grandTotal,
                                         const QString &tableNo, const QString &deviceId)
{
    CounterSaleInput in = counterSaleAt(tableNo, deviceId);
    in.saleItemList = rows;
    const Money total = Money::parseOrZero(grandTotal);
    in.productAmount = total;
    in.allowDiscountAmount = total;
    in.totalAfterDiscount = total;
    in.grandTotalValue = total;
    in.productAmountAfterServiceCharge = total;
    in.grandTotal = grandTotal;
    return in;
}

// The terminal's cart on the service holding exactly `rows`, as the sale
// screen would have posted them.
inline void fillCart(const QString &deviceId, const QList<myAPI::SaleItem> &rows)
{
    AWAIT_DONE(myAPI::truncateFile(QStringLiteral("_sit_") + deviceId));
    for (const myAPI::SaleItem &row : rows)
        AWAIT_DONE(myAPI::addSaleItem(row, QStringLiteral("A")));
}

// A coconut water (60) and a mango (40) sold at the counter, paid 100.
inline CounterSaleInput coconutAndMango(const QString &tableNo, const QString &deviceId)
{
    return plainCounterSale(
        {cartRow("9", QStringLiteral("Coconut water"), "1", "60"), cartRow("7", QStringLiteral("Mango"), "1", "40")},
        QStringLiteral("100.0"), tableNo, deviceId);
}

} // namespace brontel::test
