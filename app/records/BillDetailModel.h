#pragma once

#include "records/JsonRecord.h"

// One line of a bill.
struct BillDetailModel {
    QString status;
    QString updateType;
    QString docNo;
    QString itemNo;
    QString productCode;
    QString item;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    QString productName;
    QString orderUnit;
    QString productUrl;
    QString qty;
    QString unitCost;
    QString unitPrice;
    QString discountAble;
    QString buffet;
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

    static const records::FieldTable<BillDetailModel> &jsonFields();
    bool operator==(const BillDetailModel &) const = default;
};

