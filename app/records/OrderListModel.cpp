#include "OrderListModel.h"

const records::FieldTable<OrderListModel> &OrderListModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OrderListModel> table{
        strict(&OrderListModel::itemNo, "ItemNo"),
        strict(&OrderListModel::productName, "ProductName"),
        strict(&OrderListModel::orderPrice, "OrderPrice"),
        strict(&OrderListModel::orderQty, "OrderQty"),
        strict(&OrderListModel::discountAble, "DiscountAble"),
        strict(&OrderListModel::choiceValue1, "ChoiceValue1"),
        strict(&OrderListModel::choiceValue2, "ChoiceValue2"),
        strict(&OrderListModel::choiceValue3, "ChoiceValue3"),
        strict(&OrderListModel::optionName1, "OptionName1"),
        strict(&OrderListModel::optionValue1, "OptionValue1"),
        strict(&OrderListModel::optionName2, "OptionName2"),
        strict(&OrderListModel::optionValue2, "OptionValue2"),
        strict(&OrderListModel::optionName3, "OptionName3"),
        strict(&OrderListModel::optionValue3, "OptionValue3"),
        strict(&OrderListModel::optionName4, "OptionName4"),
        strict(&OrderListModel::optionValue4, "OptionValue4"),
        strict(&OrderListModel::optionName5, "OptionName5"),
        strict(&OrderListModel::optionValue5, "OptionValue5"),
        strict(&OrderListModel::optionName6, "OptionName6"),
        strict(&OrderListModel::optionValue6, "OptionValue6"),
        strict(&OrderListModel::remark, "Remark"),
    };
    return table;
}

