/*
 * Builds the field table of a receipt line by joining its own entries with the shared choice and
 * option entries that belong to the `ChoiceOptionValues` base.
 */
#include "ReceiptListModel.h"

const records::FieldTable<ReceiptListModel> &ReceiptListModel::jsonFields()
{
    using namespace records;
    // The groups are joined in the order given, which puts the choices and option pairs between
    // "Buffet" and "Remark"; hence the line's own entries are split in two.
    static const FieldTable<ReceiptListModel> table = joinFields<ReceiptListModel>({
        {
            strict(&ReceiptListModel::productCode, "ProductCode"),
            strict(&ReceiptListModel::item, "Item").writtenAs("ProductItem"),
            strict(&ReceiptListModel::productName, "ProductName"),
            strict(&ReceiptListModel::unitCost, "UnitCost"),
            strict(&ReceiptListModel::unitPrice, "UnitPrice"),
            strict(&ReceiptListModel::qty, "Qty"),
            strict(&ReceiptListModel::discountAble, "DiscountAble"),
            strict(&ReceiptListModel::buffet, "Buffet"),
        },
        choiceFields<ReceiptListModel>(),
        optionPairFields<ReceiptListModel>(),
        {
            strict(&ReceiptListModel::remark, "Remark"),
            strict(&ReceiptListModel::stock, "Stock"),
        },
    });
    return table;
}

