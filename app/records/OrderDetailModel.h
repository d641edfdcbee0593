#pragma once

#include "records/JsonRecord.h"

// One line of a kitchen order as the sale screen saves it. Never read from a
// reply; its map leaves unit, picture, print node, serving mark and product
// type empty.
struct OrderDetailModel {
    QString orderID;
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
    QString productTypeID;

    static const records::FieldTable<OrderDetailModel> &jsonFields();
    bool operator==(const OrderDetailModel &) const = default;
};

