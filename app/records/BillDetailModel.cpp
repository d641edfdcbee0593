#include "BillDetailModel.h"

const records::FieldTable<BillDetailModel> &BillDetailModel::jsonFields()
{
    using namespace records;
    static const FieldTable<BillDetailModel> table{
        strict(&BillDetailModel::status, "Status"),
        strict(&BillDetailModel::updateType, "UpdateType"),
        strict(&BillDetailModel::docNo, "DocNo"),
        strict(&BillDetailModel::itemNo, "ItemNo"),
        strict(&BillDetailModel::productCode, "ProductCode"),
        strict(&BillDetailModel::item, "Item"),
        strict(&BillDetailModel::choiceValue1, "ChoiceValue1"),
        strict(&BillDetailModel::choiceValue2, "ChoiceValue2"),
        strict(&BillDetailModel::choiceValue3, "ChoiceValue3"),
        strict(&BillDetailModel::productName, "ProductName"),
        strict(&BillDetailModel::orderUnit, "OrderUnit"),
        strict(&BillDetailModel::productUrl, "ProductUrl"),
        strict(&BillDetailModel::qty, "Qty"),
        strict(&BillDetailModel::unitCost, "UnitCost"),
        strict(&BillDetailModel::unitPrice, "UnitPrice"),
        strict(&BillDetailModel::discountAble, "DiscountAble"),
        strict(&BillDetailModel::buffet, "Buffet"),
        strict(&BillDetailModel::remark, "Remark"),
        strict(&BillDetailModel::printNode, "PrintNode"),
        strict(&BillDetailModel::stock, "Stock"),
        strict(&BillDetailModel::optionID, "OptionID"),
        strict(&BillDetailModel::optionName1, "OptionName1"),
        strict(&BillDetailModel::optionValue1, "OptionValue1"),
        strict(&BillDetailModel::optionName2, "OptionName2"),
        strict(&BillDetailModel::optionValue2, "OptionValue2"),
        strict(&BillDetailModel::optionName3, "OptionName3"),
        strict(&BillDetailModel::optionValue3, "OptionValue3"),
        strict(&BillDetailModel::optionName4, "OptionName4"),
        strict(&BillDetailModel::optionValue4, "OptionValue4"),
        strict(&BillDetailModel::optionName5, "OptionName5"),
        strict(&BillDetailModel::optionValue5, "OptionValue5"),
        strict(&BillDetailModel::optionName6, "OptionName6"),
        strict(&BillDetailModel::optionValue6, "OptionValue6"),
    };
    return table;
}

