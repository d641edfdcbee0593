/*
 * Pairs the two text fields with their JSON keys, both strict, in a shared table.
 */
#include "BestSeatModel.h"

const records::FieldTable<BestSeatModel> &BestSeatModel::jsonFields()
{
    using namespace records;
    static const FieldTable<BestSeatModel> table{
        strict(&BestSeatModel::description, "Description"),
        strict(&BestSeatModel::totalAmount, "TotalAmount"),
    };
    return table;
}

