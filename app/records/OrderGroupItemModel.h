/*
 * Holds header and line values side by side in one flat record, on top of the choices and options
 * inherited from ChoiceOptionValues.
 */
#pragma once

#include "records/ChoiceOptionValues.h"

// A table's order line joined with its order header, read when the table is billed.
struct OrderGroupItemModel : ChoiceOptionValues {
    QString docType;
    QString orderID;
    QString docDate;
    QString orderStatus;
    QString orderType;
    QString personQTY;
    QString tableNo;
    QString billto;
    QString customerCode;
    QString customerType;
    QString discountType;
    QString orderAmount;
    QString allowDiscountAmount;
    QString discountPercent;
    QString discountAmount;
    QString orderDate;
    QString orderTime;
    QString userName;
    QString deviceID;
    QString billNo;
    QString itemNo;
    QString productCode;
    QString item;
    QString productName;
    QString orderUnit;
    QString productUrl;
    QString orderQty;
    QString orderCost;
    QString orderPrice;
    QString discountAble;
    QString remark;
    QString printNode;
    QString stock;
    QString optionID;
    QString itemServ;
    // Separate from `orderQty`: this one is read from "Qty", the other from "OrderQty".
    QString qty;
    QString tableName;

    static const records::FieldTable<OrderGroupItemModel> &jsonFields();
    // The defaulted comparison includes the ChoiceOptionValues base as well as the members above,
    // so a new member is covered without a change here.
    bool operator==(const OrderGroupItemModel &) const = default;
};

