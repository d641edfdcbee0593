#pragma once

#include "records/ChoiceOptionValues.h"

// An order's line for one kitchen department, for its ticket. Missing choice
// values and option charges read as "0"; the map leaves the charges out.
struct OrderDetailDepartmentModel : ChoiceOptionValues {
    QString orderID;
    QString itemNo;
    QString departmentID;
    QString productTypeID;
    QString productName;
    QString orderQty;
    QString orderPrice;
    QString remark;
    QString item;
    QString itemServ;

    static const records::FieldTable<OrderDetailDepartmentModel> &jsonFields();
    bool operator==(const OrderDetailDepartmentModel &) const = default;
};

