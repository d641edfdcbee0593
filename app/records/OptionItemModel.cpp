/*
 * Lists the JSON keys of a charged option item as strict fields; the charge stays text here and is
 * not turned into a number.
 */
#include "OptionItemModel.h"

const records::FieldTable<OptionItemModel> &OptionItemModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OptionItemModel> table{
        strict(&OptionItemModel::recordID, "RecordID"),
        strict(&OptionItemModel::item, "Item"),
        strict(&OptionItemModel::description, "Description"),
        strict(&OptionItemModel::charge, "Charge"),
    };
    return table;
}

