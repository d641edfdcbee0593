/*
 * Maps a joined row, order header plus order line, to one flat record. The header keys come first,
 * then the line's own keys, the choice fields, the product fields, the option pairs and three
 * closing keys, and joinFields puts these groups into one table. The choice and option members
 * come from the ChoiceOptionValues base, and their helpers supply the fields for them.
 */
#include "OrderGroupItemModel.h"

// Built on the first call; C++ guarantees that concurrent first calls still build it once. The
// fields are given as pointers to members and not to a record, so the same table serves every
// OrderGroupItemModel.
const records::FieldTable<OrderGroupItemModel> &OrderGroupItemModel::jsonFields()
{
    using namespace records;
    // Several keys look alike but fill separate members: "OrderQty" and "Qty", "TableNo" and
    // "TableName", "DocDate" and "OrderDate". Swapping two of them still compiles, since the
    // members are all QString, and would silently exchange their values.
    static const FieldTable<OrderGroupItemModel> table = joinFields<OrderGroupItemModel>({
        {
            strict(&OrderGroupItemModel::docType, "DocType"),
            strict(&OrderGroupItemModel::orderID, "OrderID"),
            strict(&OrderGroupItemModel::docDate, "DocDate"),
            strict(&OrderGroupItemModel::orderStatus, "OrderStatus"),
            strict(&OrderGroupItemModel::orderType, "OrderType"),
            strict(&OrderGroupItemModel::personQTY, "PersonQTY"),
            strict(&OrderGroupItemModel::tableNo, "TableNo"),
            strict(&OrderGroupItemModel::billto, "Billto"),
            strict(&OrderGroupItemModel::customerCode, "CustomerCode"),
            strict(&OrderGroupItemModel::customerType, "CustomerType"),
            strict(&OrderGroupItemModel::discountType, "DiscountType"),
            strict(&OrderGroupItemModel::orderAmount, "OrderAmount"),
            strict(&OrderGroupItemModel::allowDiscountAmount, "AllowDiscountAmount"),
            strict(&OrderGroupItemModel::discountPercent, "DiscountPercent"),
            strict(&OrderGroupItemModel::discountAmount, "DiscountAmount"),
            strict(&OrderGroupItemModel::orderDate, "OrderDate"),
            strict(&OrderGroupItemModel::orderTime, "OrderTime"),
            strict(&OrderGroupItemModel::userName, "UserName"),
            strict(&OrderGroupItemModel::deviceID, "DeviceID"),
            strict(&OrderGroupItemModel::billNo, "BillNo"),
            strict(&OrderGroupItemModel::itemNo, "ItemNo"),
            strict(&OrderGroupItemModel::productCode, "ProductCode"),
            strict(&OrderGroupItemModel::item, "Item"),
        },
        choiceFields<OrderGroupItemModel>(),
        {
            strict(&OrderGroupItemModel::productName, "ProductName"),
            strict(&OrderGroupItemModel::orderUnit, "OrderUnit"),
            strict(&OrderGroupItemModel::productUrl, "ProductUrl"),
            strict(&OrderGroupItemModel::orderQty, "OrderQty"),
            strict(&OrderGroupItemModel::orderCost, "OrderCost"),
            strict(&OrderGroupItemModel::orderPrice, "OrderPrice"),
            strict(&OrderGroupItemModel::discountAble, "DiscountAble"),
            strict(&OrderGroupItemModel::remark, "Remark"),
            strict(&OrderGroupItemModel::printNode, "PrintNode"),
            strict(&OrderGroupItemModel::stock, "Stock"),
            strict(&OrderGroupItemModel::optionID, "OptionID"),
        },
        optionPairFields<OrderGroupItemModel>(),
        {
            strict(&OrderGroupItemModel::itemServ, "ItemServ"),
            strict(&OrderGroupItemModel::qty, "Qty"),
            strict(&OrderGroupItemModel::tableName, "TableName"),
        },
    });
    return table;
}

