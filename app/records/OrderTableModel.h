#pragma once

#include "records/JsonRecord.h"

// A table with the totals of its open orders, for the order and check-out boards.
struct OrderTableModel {
    QString tableNo;
    QString tableName;
    QString personQty;
    QString totalAmount;
    QString discountAmount;
    QString allowDiscountAmount;
    QString customerCode;

    static const records::FieldTable<OrderTableModel> &jsonFields();
    bool operator==(const OrderTableModel &) const = default;
};

