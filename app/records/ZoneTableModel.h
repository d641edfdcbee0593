#pragma once

#include "records/JsonRecord.h"

// The link between a zone and a table: `selectCheck` "1" or "0".
struct ZoneTableModel {
    QString zoneID;
    QString zoneName;
    QString tableID;
    QString tableName;
    QString selectCheck;

    static const records::FieldTable<ZoneTableModel> &jsonFields();
    bool operator==(const ZoneTableModel &) const = default;
};

