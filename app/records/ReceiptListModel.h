#pragma once

#include "records/JsonRecord.h"

// A line of a stored receipt, as the receipt view lists it. The product item is
// read from "Item" and written as "ProductItem".
struct ReceiptListModel {
    QString productCode;
    QString item;
    QString productName;
    QString unitCost;
    QString unitPrice;
    QString qty;
    QString discountAble;
    QString buffet;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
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
    QString remark;
    QString stock;

    static const records::FieldTable<ReceiptListModel> &jsonFields();
    bool operator==(const ReceiptListModel &) const = default;
};

