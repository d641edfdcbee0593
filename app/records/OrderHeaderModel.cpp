/*
 * Pairs the texts of a kitchen order header with their JSON keys, all as strict fields. The keys
 * from "DocType" to "BillNo" are the same as those at the head of OrderGroupItemModel's table, so
 * a renamed header key has to change in both places.
 */
#include "OrderHeaderModel.h"

const records::FieldTable<OrderHeaderModel> &OrderHeaderModel::jsonFields()
{
    using namespace records;
    // JSON keys are case sensitive, and persons are "PersonQTY" here but "PersonQty" in
    // OrderTableModel, so the spelling can't be carried over from one table to the other.
    static const FieldTable<OrderHeaderModel> table{
        strict(&OrderHeaderModel::docType, "DocType"),
        strict(&OrderHeaderModel::orderID, "OrderID"),
        strict(&OrderHeaderModel::docDate, "DocDate"),
        strict(&OrderHeaderModel::orderStatus, "OrderStatus"),
        strict(&OrderHeaderModel::orderType, "OrderType"),
        strict(&OrderHeaderModel::personQTY, "PersonQTY"),
        strict(&OrderHeaderModel::tableNo, "TableNo"),
        strict(&OrderHeaderModel::billto, "Billto"),
        strict(&OrderHeaderModel::customerCode, "CustomerCode"),
        strict(&OrderHeaderModel::customerType, "CustomerType"),
        strict(&OrderHeaderModel::discountType, "DiscountType"),
        strict(&OrderHeaderModel::orderAmount, "OrderAmount"),
        strict(&OrderHeaderModel::allowDiscountAmount, "AllowDiscountAmount"),
        strict(&OrderHeaderModel::discountPercent, "DiscountPercent"),
        strict(&OrderHeaderModel::discountAmount, "DiscountAmount"),
        strict(&OrderHeaderModel::orderDate, "OrderDate"),
        strict(&OrderHeaderModel::orderTime, "OrderTime"),
        strict(&OrderHeaderModel::userName, "UserName"),
        strict(&OrderHeaderModel::deviceID, "DeviceID"),
        strict(&OrderHeaderModel::billNo, "BillNo"),
        strict(&OrderHeaderModel::dmy, "DMY"),
        strict(&OrderHeaderModel::ymd, "YMD"),
        strict(&OrderHeaderModel::orderTypeName, "OrderTypeName"),
        strict(&OrderHeaderModel::customerName, "CustomerName"),
        strict(&OrderHeaderModel::tableName, "TableName"),
    };
    return table;
}

