#pragma once

#include "client/SaleReplyRecords.h"
#include "shell/Money.h"

#include <QList>
#include <QString>

// Everything a counter sale's save reads of the sale screen (its cart, totals
// and context), taken when Pay saves.
struct CounterSaleInput {
    // the cart
    QList<myAPI::SaleItem> saleItemList;
    QList<myAPI::BuffetList> buffetList;
    QList<myAPI::TableList> tableList;   // names of the kitchen-display rows' tables
    // the bill totals
    Money productAmount;
    Money allowDiscountAmount;
    double discountPercentValue = 0;
    Money discountAmount;
    Money totalAfterDiscount;
    Money serviceAmount;
    Money taxAmount;
    Money grandTotalValue;
    Money productAmountAfterServiceCharge;
    QString grandTotal = QStringLiteral("0");   // the text of grandTotalValue: the amount due
    // the sale context
    QString orderTypeID = QStringLiteral("1");
    int personCount = 0;
    QString tableNo;
    QString tableName;
    QString customerCode;
    QString customerName;
    QString customerType;    // of the customer's record, "" without one
    QString discountType;    // of the customer's record, "" without one
    QString userName;
    QString deviceID;
    QString taxType;
    QString taxRateText;          // as stored
    QString serviceChargeText;    // as stored
    QString posCheckoutShowKds;   // "Y": the table's reset goes through the N1 script
    bool operator==(const CounterSaleInput &) const = default;
};
