/*
 * Describes how an order line of the sale screen becomes JSON: its own strict fields are joined
 * with the choice and option pair fields of ChoiceOptionValues, in the order of the groups below.
 * Five fields write a constant empty text whatever the member holds, so an `orderUnit` of "PCS" is
 * written as "".
 */
#include "OrderDetailModel.h"

const records::FieldTable<OrderDetailModel> &OrderDetailModel::jsonFields()
{
    using namespace records;
    // Members marked writesConstant still take part in operator==, so two lines that produce the
    // same JSON can compare unequal.
    static const FieldTable<OrderDetailModel> table = joinFields<OrderDetailModel>({
        {
            strict(&OrderDetailModel::orderID, "OrderID"),
            strict(&OrderDetailModel::itemNo, "ItemNo"),
            strict(&OrderDetailModel::productCode, "ProductCode"),
            strict(&OrderDetailModel::item, "Item"),
        },
        choiceFields<OrderDetailModel>(),
        {
            strict(&OrderDetailModel::productName, "ProductName"),
            strict(&OrderDetailModel::orderUnit, "OrderUnit").writesConstant(""),
            strict(&OrderDetailModel::productUrl, "ProductUrl").writesConstant(""),
            strict(&OrderDetailModel::orderQty, "OrderQty"),
            strict(&OrderDetailModel::orderCost, "OrderCost"),
            strict(&OrderDetailModel::orderPrice, "OrderPrice"),
            strict(&OrderDetailModel::discountAble, "DiscountAble"),
            strict(&OrderDetailModel::remark, "Remark"),
            strict(&OrderDetailModel::printNode, "PrintNode").writesConstant(""),
            strict(&OrderDetailModel::stock, "Stock"),
            strict(&OrderDetailModel::optionID, "OptionID"),
        },
        optionPairFields<OrderDetailModel>(),
        {
            strict(&OrderDetailModel::itemServ, "ItemServ").writesConstant(""),
            strict(&OrderDetailModel::productTypeID, "ProductTypeID").writesConstant(""),
        },
    });
    return table;
}

