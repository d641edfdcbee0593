/*
 * Maps a stock document line to JSON keys in one shared table; all members are written as they
 * stand except the status.
 */
#include "StockDetailModel.h"

const records::FieldTable<StockDetailModel> &StockDetailModel::jsonFields()
{
    using namespace records;
    // The constant replaces the member on writing: a line whose `status` is "D" still goes out
    // with "A", though equality compares the member itself.
    static const FieldTable<StockDetailModel> table{
        strict(&StockDetailModel::status, "Status").writesConstant("A"),
        strict(&StockDetailModel::docType, "DocType"),
        strict(&StockDetailModel::docNo, "DocNo"),
        strict(&StockDetailModel::item, "Item"),
        strict(&StockDetailModel::productID, "ProductID"),
        strict(&StockDetailModel::productItem, "ProductItem"),
        strict(&StockDetailModel::description, "Description"),
        strict(&StockDetailModel::befQty, "BefQty"),
        strict(&StockDetailModel::qty, "Qty"),
        strict(&StockDetailModel::cost, "Cost"),
        strict(&StockDetailModel::price, "Price"),
    };
    return table;
}

