#pragma once

#include "records/JsonRecord.h"

// A line of the order preview.
struct OrderListModel {
    QString itemNo;
    QString productName;
    QString orderPrice;
    QString orderQty;
    QString discountAble;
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

    static const records::FieldTable<OrderListModel> &jsonFields();
    bool operator==(const OrderListModel &) const = default;
};

