#pragma once

#include "records/JsonRecord.h"

// A line of a stock document. Never read from a reply; its map writes status "A".
struct StockDetailModel {
    QString status;
    QString docType;
    QString docNo;
    QString item;
    QString productID;
    QString productItem;
    QString description;
    QString befQty;
    QString qty;
    QString cost;
    QString price;

    static const records::FieldTable<StockDetailModel> &jsonFields();
    bool operator==(const StockDetailModel &) const = default;
};

