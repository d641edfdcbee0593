/*
 * Keeps a kitchen order header as plain texts, amounts and dates included, so code that calculates
 * with them has to convert them first.
 */
#pragma once

#include "records/JsonRecord.h"

// The header of a kitchen order.
struct OrderHeaderModel {
    QString docType;
    QString orderID;
    QString docDate;
    QString orderStatus;
    QString orderType;
    QString personQTY;
    QString tableNo;
    QString billto;
    QString customerCode;
    QString customerType;
    QString discountType;
    QString orderAmount;
    QString allowDiscountAmount;
    QString discountPercent;
    QString discountAmount;
    QString orderDate;
    QString orderTime;
    QString userName;
    QString deviceID;
    QString billNo;
    QString dmy;
    QString ymd;
    QString orderTypeName;
    QString customerName;
    QString tableName;

    static const records::FieldTable<OrderHeaderModel> &jsonFields();
    // Compares texts, not numbers: an `orderAmount` of "10" and one of "10.00" make two headers
    // unequal.
    bool operator==(const OrderHeaderModel &) const = default;
};

