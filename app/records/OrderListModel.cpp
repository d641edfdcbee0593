/*
 * Joins the preview line's own strict fields with the choice and option pair fields of its
 * ChoiceOptionValues base. The remark stands in a group of its own so that it follows the options.
 */
#include "OrderListModel.h"

const records::FieldTable<OrderListModel> &OrderListModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderListModel> table = joinFields<OrderListModel>({
        {
            strict(&OrderListModel::itemNo, "ItemNo"),
            strict(&OrderListModel::productName, "ProductName"),
            strict(&OrderListModel::orderPrice, "OrderPrice"),
            strict(&OrderListModel::orderQty, "OrderQty"),
            strict(&OrderListModel::discountAble, "DiscountAble"),
        },
        choiceFields<OrderListModel>(),
        optionPairFields<OrderListModel>(),
        {
            strict(&OrderListModel::remark, "Remark"),
        },
    });
    return table;
}

