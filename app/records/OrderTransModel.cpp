/*
 * Maps an open order of a table, with two fields whose written key differs from the one they are
 * read from. JSON written through this table therefore lacks two of the keys that it reads, so it
 * is no round-trip format.
 */
#include "OrderTransModel.h"

const records::FieldTable<OrderTransModel> &OrderTransModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderTransModel> table{
        strict(&OrderTransModel::orderStatus, "OrderStatus"),
        strict(&OrderTransModel::orderID, "OrderID"),
        strict(&OrderTransModel::tableNo, "TableNo"),
        strict(&OrderTransModel::personQty, "PersonQTY").writtenAs("PersonQty"),
        strict(&OrderTransModel::tableName, "TableName"),
        strict(&OrderTransModel::orderDate, "DocDate").writtenAs("OrderDate"),
        strict(&OrderTransModel::customerCode, "CustomerCode"),
        strict(&OrderTransModel::userName, "UserName"),
        strict(&OrderTransModel::orderAmount, "OrderAmount"),
        strict(&OrderTransModel::orderTypeName, "OrderTypeName"),
        strict(&OrderTransModel::customerName, "CustomerName"),
    };
    return table;
}

