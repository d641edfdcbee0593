/*
 * Ties the four texts of a sortable list row to their JSON keys, all as strict fields, in one
 * shared table.
 */
#include "ListViewModel.h"

const records::FieldTable<ListViewModel> &ListViewModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ListViewModel> table{
        strict(&ListViewModel::status, "Status"),
        strict(&ListViewModel::recordID, "RecordID"),
        strict(&ListViewModel::description, "Description"),
        strict(&ListViewModel::sortID, "SortID"),
    };
    return table;
}

