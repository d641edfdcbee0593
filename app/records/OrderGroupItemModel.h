#pragma once

#include "records/JsonRecord.h"

// A table's order line joined with its order header, read when the table is billed.
struct OrderGroupItemModel {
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
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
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
    QString optionName1;
    QString optionValue1;
    QString optionName2;
    QString optionValue2;
    QString optionName3;
    QString optionValue3;
    QString optionName4;
    QString optionValue4;
    QString optionName5;
    QString optionValue5;
    QString optionName6;
    QString optionValue6;
    QString itemServ;
    QString qty;
    QString tableName;

    static const records::FieldTable<OrderGroupItemModel> &jsonFields();
    bool operator==(const OrderGroupItemModel &) const = default;
};

