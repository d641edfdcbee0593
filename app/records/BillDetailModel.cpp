/*
 * Assembles the field table of a bill line from its own fields and the shared fragments for
 * choices and options, all strict. The table is built on the first call and the same one is
 * returned afterwards.
 */
#include "BillDetailModel.h"

const records::FieldTable<BillDetailModel> &BillDetailModel::jsonFields()
{
    using namespace records;
    // The pieces are joined in the order written: 6 own fields, 3 choices, 12 more own fields,
    // then 6 option pairs, 33 entries in all, so "ChoiceValue1" is the seventh.
    static const FieldTable<BillDetailModel> table = joinFields<BillDetailModel>({
        {
            strict(&BillDetailModel::status, "Status"),
            strict(&BillDetailModel::updateType, "UpdateType"),
            strict(&BillDetailModel::docNo, "DocNo"),
            strict(&BillDetailModel::itemNo, "ItemNo"),
            strict(&BillDetailModel::productCode, "ProductCode"),
            strict(&BillDetailModel::item, "Item"),
        },
        choiceFields<BillDetailModel>(),
        {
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
        },
        optionPairFields<BillDetailModel>(),
    });
    return table;
}

