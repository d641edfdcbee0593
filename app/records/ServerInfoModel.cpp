/*
 * Maps the service's date and time to two lower-case JSON keys, keeping both as text.
 */
#include "ServerInfoModel.h"

const records::FieldTable<ServerInfoModel> &ServerInfoModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ServerInfoModel> table{
        strict(&ServerInfoModel::sysDate, "sysDate"),
        strict(&ServerInfoModel::sysTime, "sysTime"),
    };
    return table;
}

