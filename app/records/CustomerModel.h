/*
 * Holds a customer as text, coordinates and discount percentage included.
 */
#pragma once

#include "records/JsonRecord.h"

// A customer of the shop.
struct CustomerModel {
    QString recordID;
    QString status;
    QString recordType;
    QString customerCode;
    QString customerName;
    QString address;
    QString phone;
    QString customerType;
    QString discountType;
    QString discountPercent;
    QString creditTerm;
    QString remark;
    QString imageFileName;
    QString latitude;
    QString longitude;

    static const records::FieldTable<CustomerModel> &jsonFields();
    // Compares text and not numbers, so a latitude of "13.5" differs from "13.50".
    bool operator==(const CustomerModel &) const = default;
};

