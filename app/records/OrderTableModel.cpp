/*
 * Maps a table's order totals from keys of mixed style, such as "Total_Amount" beside "TableNo".
 * The customer code is the one lenient field; the others are strict.
 */
#include "OrderTableModel.h"

const records::FieldTable<OrderTableModel> &OrderTableModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderTableModel> table{
        strict(&OrderTableModel::tableNo, "TableNo"),
        strict(&OrderTableModel::tableName, "TableName"),
        strict(&OrderTableModel::personQty, "PersonQty"),
        strict(&OrderTableModel::totalAmount, "Total_Amount"),
        strict(&OrderTableModel::discountAmount, "Discount_Amount"),
        strict(&OrderTableModel::allowDiscountAmount, "Allow_Discount_Amount"),
        lenient(&OrderTableModel::customerCode, "CustomerCode"),
    };
    return table;
}

