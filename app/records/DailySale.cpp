/*
 * Maps each sale field to its key; missing or null leaves it absent, a number fails the read.
 */
#include "DailySale.h"

const records::FieldTable<DailySale> &DailySale::jsonFields()
{
    using namespace records;
    static const FieldTable<DailySale> table{
        optional(&DailySale::docDate, "DocDate"),
        optional(&DailySale::date, "DATE"),
        optional(&DailySale::sale, "SALE"),
        optional(&DailySale::cost, "COST"),
    };
    return table;
}

