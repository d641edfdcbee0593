/*
 * Ties an option group's three texts to their JSON keys in one table built on first use.
 */
#include "OptionModel.h"

const records::FieldTable<OptionModel> &OptionModel::jsonFields()
{
    using namespace records;
    static const FieldTable<OptionModel> table{
        strict(&OptionModel::status, "Status"),
        strict(&OptionModel::recordID, "RecordID"),
        strict(&OptionModel::optionName, "OptionName"),
    };
    return table;
}

