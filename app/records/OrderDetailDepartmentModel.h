#pragma once

#include "records/JsonRecord.h"

// An order's line for one kitchen department, for its ticket. Missing choice
// values and option charges read as "0"; the map leaves the charges out.
struct OrderDetailDepartmentModel {
    QString orderID;
    QString itemNo;
    QString departmentID;
    QString productTypeID;
    QString productName;
    QString orderQty;
    QString orderPrice;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    QString optionName1;
    QString optionName2;
    QString optionName3;
    QString optionName4;
    QString optionName5;
    QString optionName6;
    QString optionValue1;
    QString optionValue2;
    QString optionValue3;
    QString optionValue4;
    QString optionValue5;
    QString optionValue6;
    QString remark;
    QString item;
    QString itemServ;

    static const records::FieldTable<OrderDetailDepartmentModel> &jsonFields();
    bool operator==(const OrderDetailDepartmentModel &) const = default;
};

