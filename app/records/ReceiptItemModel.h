#pragma once

#include "records/JsonRecord.h"

// The header row of a stored receipt, as the receipt manager lists it. The map
// has its own key order and leaves the table name out.
struct ReceiptItemModel {
    QString status;
    QString updateType;
    QString docNo;
    QString docDate;
    QString tableNo;
    QString tableName;
    QString productAmount;
    QString allowDiscountAmount;
    QString grandTotalAmount;
    QString userID;
    QString customerCode;
    QString discountPercent;
    QString discountAmount;
    QString totalAfterDiscount;
    QString serviceCharge;
    QString serviceAmount;
    QString taxType;
    QString taxRate;
    QString taxAmount;
    QString paymentType;

    static const records::FieldTable<ReceiptItemModel> &jsonFields();
    bool operator==(const ReceiptItemModel &) const = default;
};

