/*
 * Maps the report totals to their keys; the reader skips the date entry, yet the writers still
 * output its key.
 */
#include "DailySaleModel.h"

const records::FieldTable<DailySaleModel> &DailySaleModel::jsonFields()
{
    using namespace records;
    static const FieldTable<DailySaleModel> table{
        optional(&DailySaleModel::docDate, "DocDate").notRead(),
        optional(&DailySaleModel::date, "DATE"),
        optional(&DailySaleModel::sale, "SALE"),
        optional(&DailySaleModel::cost, "COST"),
    };
    return table;
}

