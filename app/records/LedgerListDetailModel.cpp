/*
 * Binds each JSON key of a cash book line to its std::optional<QString> member; the table is built
 * on the first call and shared afterwards.
 */
#include "LedgerListDetailModel.h"

const records::FieldTable<LedgerListDetailModel> &LedgerListDetailModel::jsonFields()
{
    using namespace records;
    static const FieldTable<LedgerListDetailModel> table{
        optional(&LedgerListDetailModel::docNo, "DocNo"),
        optional(&LedgerListDetailModel::itemNo, "ItemNo"),
        optional(&LedgerListDetailModel::payType, "PayType"),
        optional(&LedgerListDetailModel::description, "Description"),
        optional(&LedgerListDetailModel::amount, "Amount"),
    };
    return table;
}

