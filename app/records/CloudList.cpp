/*
 * Ties three fields to their lower-case keys with underscores, all strict, in one shared table.
 */
#include "CloudList.h"

const records::FieldTable<CloudList> &CloudList::jsonFields()
{
    using namespace records;
    static const FieldTable<CloudList> table{
        strict(&CloudList::rgRemark, "rg_remark"),
        strict(&CloudList::riDatabase, "ri_database"),
        strict(&CloudList::riName, "ri_name"),
    };
    return table;
}

