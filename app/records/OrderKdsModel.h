#pragma once

#include "records/JsonRecord.h"

// A kitchen-display summary row of an order: one per kitchen department.
struct OrderKdsModel {
    QString dmy;
    QString ymd;
    QString orderID;
    QString departmentID;
    QString description;
    QString docDate;
    QString orderTypeName;
    QString tableNo;
    QString userName;
    QString personQTY;
    QString productCount;
    QString totalAmount;

    static const records::FieldTable<OrderKdsModel> &jsonFields();
    bool operator==(const OrderKdsModel &) const = default;
};

// The same row as the sale screen sends it back to the kitchen display, as
// form fields only: no JSON keys, reader or map.
struct KdsModel {
    QString orderID;
    QString departmentID;
    QString tableNo;
    QString tableName;
    QString personQTY;
    QString orderDate;
    QString userName;
    QString orderTypeName;
    QString totalAmount;

    bool operator==(const KdsModel &) const = default;
};

