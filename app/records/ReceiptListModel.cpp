#include "ReceiptListModel.h"

const records::FieldTable<ReceiptListModel> &ReceiptListModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ReceiptListModel> table{
        strict(&ReceiptListModel::productCode, "ProductCode"),
        strict(&ReceiptListModel::item, "Item").writtenAs("ProductItem"),
        strict(&ReceiptListModel::productName, "ProductName"),
        strict(&ReceiptListModel::unitCost, "UnitCost"),
        strict(&ReceiptListModel::unitPrice, "UnitPrice"),
        strict(&ReceiptListModel::qty, "Qty"),
        strict(&ReceiptListModel::discountAble, "DiscountAble"),
        strict(&ReceiptListModel::buffet, "Buffet"),
        strict(&ReceiptListModel::choiceValue1, "ChoiceValue1"),
        strict(&ReceiptListModel::choiceValue2, "ChoiceValue2"),
        strict(&ReceiptListModel::choiceValue3, "ChoiceValue3"),
        strict(&ReceiptListModel::optionName1, "OptionName1"),
        strict(&ReceiptListModel::optionValue1, "OptionValue1"),
        strict(&ReceiptListModel::optionName2, "OptionName2"),
        strict(&ReceiptListModel::optionValue2, "OptionValue2"),
        strict(&ReceiptListModel::optionName3, "OptionName3"),
        strict(&ReceiptListModel::optionValue3, "OptionValue3"),
        strict(&ReceiptListModel::optionName4, "OptionName4"),
        strict(&ReceiptListModel::optionValue4, "OptionValue4"),
        strict(&ReceiptListModel::optionName5, "OptionName5"),
        strict(&ReceiptListModel::optionValue5, "OptionValue5"),
        strict(&ReceiptListModel::optionName6, "OptionName6"),
        strict(&ReceiptListModel::optionValue6, "OptionValue6"),
        strict(&ReceiptListModel::remark, "Remark"),
        strict(&ReceiptListModel::stock, "Stock"),
    };
    return table;
}

