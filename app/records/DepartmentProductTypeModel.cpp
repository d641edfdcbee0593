/*
 * Ties a department and product type link to its JSON keys. The strict rule needs strings, so a
 * selectCheck sent as bare 1 or true fails the whole read.
 */
#include "DepartmentProductTypeModel.h"

const records::FieldTable<DepartmentProductTypeModel> &DepartmentProductTypeModel::jsonFields()
{
    using namespace records;
    static const FieldTable<DepartmentProductTypeModel> table{
        strict(&DepartmentProductTypeModel::departmentID, "DepartmentID"),
        strict(&DepartmentProductTypeModel::departmentName, "DepartmentName"),
        strict(&DepartmentProductTypeModel::productTypeID, "ProductTypeID"),
        strict(&DepartmentProductTypeModel::productTypeName, "ProductTypeName"),
        strict(&DepartmentProductTypeModel::selectCheck, "SelectCheck"),
    };
    return table;
}

