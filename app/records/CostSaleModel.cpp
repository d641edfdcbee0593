/*
 * Maps the single optional value to the upper-case key "COST".
 */
#include "CostSaleModel.h"

const records::FieldTable<CostSaleModel> &CostSaleModel::jsonFields()
{
    using namespace records;
    static const FieldTable<CostSaleModel> table{
        optional(&CostSaleModel::cost, "COST"),
    };
    return table;
}

