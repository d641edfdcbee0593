#include "OrderDetailModel.h"

const records::FieldTable<OrderDetailModel> &OrderDetailModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderDetailModel> table{
        strict(&OrderDetailModel::orderID, "OrderID"),
        strict(&OrderDetailModel::itemNo, "ItemNo"),
        strict(&OrderDetailModel::productCode, "ProductCode"),
        strict(&OrderDetailModel::item, "Item"),
        strict(&OrderDetailModel::choiceValue1, "ChoiceValue1"),
        strict(&OrderDetailModel::choiceValue2, "ChoiceValue2"),
        strict(&OrderDetailModel::choiceValue3, "ChoiceValue3"),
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
        strict(&OrderDetailModel::optionName1, "OptionName1"),
        strict(&OrderDetailModel::optionValue1, "OptionValue1"),
        strict(&OrderDetailModel::optionName2, "OptionName2"),
        strict(&OrderDetailModel::optionValue2, "OptionValue2"),
        strict(&OrderDetailModel::optionName3, "OptionName3"),
        strict(&OrderDetailModel::optionValue3, "OptionValue3"),
        strict(&OrderDetailModel::optionName4, "OptionName4"),
        strict(&OrderDetailModel::optionValue4, "OptionValue4"),
        strict(&OrderDetailModel::optionName5, "OptionName5"),
        strict(&OrderDetailModel::optionValue5, "OptionValue5"),
        strict(&OrderDetailModel::optionName6, "OptionName6"),
        strict(&OrderDetailModel::optionValue6, "OptionValue6"),
        strict(&OrderDetailModel::itemServ, "ItemServ").writesConstant(""),
        strict(&OrderDetailModel::productTypeID, "ProductTypeID").writesConstant(""),
    };
    return table;
}

