/*
 * Maps a zone-to-table link to JSON keys with strict entries; ids, names and the "1" or "0" mark
 * all stay text.
 */
#include "ZoneTableModel.h"

const records::FieldTable<ZoneTableModel> &ZoneTableModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ZoneTableModel> table{
        strict(&ZoneTableModel::zoneID, "ZoneID"),
        strict(&ZoneTableModel::zoneName, "ZoneName"),
        strict(&ZoneTableModel::tableID, "TableID"),
        strict(&ZoneTableModel::tableName, "TableName"),
        strict(&ZoneTableModel::selectCheck, "SelectCheck"),
    };
    return table;
}

