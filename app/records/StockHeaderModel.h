#pragma once

#include "records/JsonRecord.h"

// The header of a stock document. Never read from a reply; its map writes
// status "A" and empty dates in place of those fields.
struct StockHeaderModel {
    QString status;
    QString docType;
    QString docNo;
    QString docDate;
    QString systemDate;
    QString docTime;
    QString docRefer;
    QString userName;
    QString deviceID;
    QString dmy;
    QString ymd;

    static const records::FieldTable<StockHeaderModel> &jsonFields();
    bool operator==(const StockHeaderModel &) const = default;
};

