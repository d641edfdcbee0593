/*
 * Maps a product type to JSON keys with strict entries, in one table built on first use; `sortID`
 * is text, so comparing it directly orders "10" before "2".
 */
#include "ProductTypeModel.h"

const records::FieldTable<ProductTypeModel> &ProductTypeModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ProductTypeModel> table{
        strict(&ProductTypeModel::status, "Status"),
        strict(&ProductTypeModel::recordID, "RecordID"),
        strict(&ProductTypeModel::description, "Description"),
        strict(&ProductTypeModel::flag, "Flag"),
        strict(&ProductTypeModel::sortID, "SortID"),
    };
    return table;
}

