/*
 * Maps the one optional value to "OrderAmount" in a table built once.
 */
#include "AllOrderAmount.h"

const records::FieldTable<AllOrderAmount> &AllOrderAmount::jsonFields()
{
    using namespace records;
    static const FieldTable<AllOrderAmount> table{
        optional(&AllOrderAmount::orderAmount, "OrderAmount"),
    };
    return table;
}

