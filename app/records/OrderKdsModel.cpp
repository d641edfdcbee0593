/*
 * Ties the twelve texts of a kitchen-display summary row to their JSON keys. KdsModel, declared
 * beside OrderKdsModel, has no such table, so a key added here doesn't reach the form fields that
 * are sent back.
 */
#include "OrderKdsModel.h"

const records::FieldTable<OrderKdsModel> &OrderKdsModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderKdsModel> table{
        strict(&OrderKdsModel::dmy, "DMY"),
        strict(&OrderKdsModel::ymd, "YMD"),
        strict(&OrderKdsModel::orderID, "OrderID"),
        strict(&OrderKdsModel::departmentID, "DepartmentID"),
        strict(&OrderKdsModel::description, "Description"),
        strict(&OrderKdsModel::docDate, "DocDate"),
        strict(&OrderKdsModel::orderTypeName, "OrderTypeName"),
        strict(&OrderKdsModel::tableNo, "TableNo"),
        strict(&OrderKdsModel::userName, "UserName"),
        strict(&OrderKdsModel::personQTY, "PersonQTY"),
        strict(&OrderKdsModel::productCount, "ProductCount"),
        strict(&OrderKdsModel::totalAmount, "TotalAmount"),
    };
    return table;
}

