/*
 * Maps a period's total to JSON keys with optional entries, in the map's own order; "DocDate" and
 * "DATE" are different keys for different members, so neither replaces the other.
 */
#include "ViewListPaymentGroupModel.h"

const records::FieldTable<ViewListPaymentGroupModel> &ViewListPaymentGroupModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ViewListPaymentGroupModel> table{
        optional(&ViewListPaymentGroupModel::docDate, "DocDate"),
        optional(&ViewListPaymentGroupModel::date, "DATE"),
        optional(&ViewListPaymentGroupModel::payType, "PayType"),
        optional(&ViewListPaymentGroupModel::description, "Description"),
        optional(&ViewListPaymentGroupModel::sale, "SALE"),
    };
    return table;
}

