#pragma once

#include "records/JsonRecord.h"

// The link between a department and a product type: `selectCheck` "1" or "0".
struct DepartmentProductTypeModel {
    QString departmentID;
    QString departmentName;
    QString productTypeID;
    QString productTypeName;
    QString selectCheck;

    static const records::FieldTable<DepartmentProductTypeModel> &jsonFields();
    bool operator==(const DepartmentProductTypeModel &) const = default;
};

