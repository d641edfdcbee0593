/*
 * Maps the JSON keys of a closed cash book to optional text members through one table that is
 * built once and shared by callers.
 */
#include "LedgerListModel.h"

const records::FieldTable<LedgerListModel> &LedgerListModel::jsonFields()
{
    using namespace records;
    static const FieldTable<LedgerListModel> table{
        optional(&LedgerListModel::docDate, "DocDate"),
        optional(&LedgerListModel::docNo, "DocNo"),
        optional(&LedgerListModel::income, "Income"),
        optional(&LedgerListModel::cash, "Cash"),
        optional(&LedgerListModel::userName, "UserName"),
    };
    return table;
}

