#pragma once

#include "records/JsonRecord.h"

// An open order of a table, for the table's order list. Persons and date are
// read from "PersonQTY" and "DocDate" and written as "PersonQty" and "OrderDate".
struct OrderTransModel {
    QString orderStatus;
    QString orderID;
    QString tableNo;
    QString personQty;
    QString tableName;
    QString orderDate;
    QString customerCode;
    QString userName;
    QString orderAmount;
    QString orderTypeName;
    QString customerName;

    static const records::FieldTable<OrderTransModel> &jsonFields();
    bool operator==(const OrderTransModel &) const = default;
};

