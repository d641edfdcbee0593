/*
 * Maps a receipt of a closing shift to JSON keys, with lenient entries throughout; `sale` and
 * `cost` go under the upper-case keys "SALE" and "COST".
 */
#include "PrepareCloseShiftModel.h"

const records::FieldTable<PrepareCloseShiftModel> &PrepareCloseShiftModel::jsonFields()
{
    using namespace records;
    // Built once, on the first call, and shared by later ones.
    static const FieldTable<PrepareCloseShiftModel> table{
        lenient(&PrepareCloseShiftModel::status, "Status"),
        lenient(&PrepareCloseShiftModel::docDate, "DocDate"),
        lenient(&PrepareCloseShiftModel::docNo, "DocNo"),
        lenient(&PrepareCloseShiftModel::sale, "SALE"),
        lenient(&PrepareCloseShiftModel::cost, "COST"),
        lenient(&PrepareCloseShiftModel::paymentTypeDesc, "PaymentTypeDesc"),
    };
    return table;
}

