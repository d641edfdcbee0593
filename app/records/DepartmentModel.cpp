/*
 * Ties a department to four required keys: a missing, null or non-string value in one of them
 * fails the read.
 */
#include "DepartmentModel.h"

const records::FieldTable<DepartmentModel> &DepartmentModel::jsonFields()
{
    using namespace records;
    static const FieldTable<DepartmentModel> table{
        strict(&DepartmentModel::status, "Status"),
        strict(&DepartmentModel::recordID, "RecordID"),
        strict(&DepartmentModel::description, "Description"),
        strict(&DepartmentModel::sortID, "SortID"),
    };
    return table;
}

