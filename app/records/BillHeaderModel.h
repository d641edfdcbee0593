#pragma once

#include "records/JsonRecord.h"

// The header of a bill (a receipt or a check list). The service is loose
// with the types of these keys, so every value is read converted.
struct BillHeaderModel {
    QString status;
    QString updateType;
    QString traderID;
    QString docNo;
    QString docDate;
    QString orderType;
    QString tableNo;
    QString docRefer;
    QString note;
    QString userID;
    QString deviceID;
    QString date;
    QString time;
    QString productAmount;
    QString allowDiscountAmount;
    QString customerType;
    QString customerCode;
    QString discountType;
    QString discountPercent;
    QString discountAmount;
    QString totalAfterDiscount;
    QString taxType;
    QString taxRate;
    QString taxAmount;
    QString grandTotalAmount;
    QString receiveAmount;
    QString changeAmount;
    QString paymentType;
    QString cashAmount;
    QString creditAmount;
    QString creditNo;
    QString qrAmount;
    QString qrNumber;
    QString otherAmount;
    QString otherNo;
    QString mPosAmount;
    QString mPosNo;
    QString mPosAgent;
    QString closeNo;
    QString closeStatus;
    QString serviceCharge;
    QString serviceAmount;
    QString productAmountAfterServiceCharge;
    QString orderNo;
    QString shiftsNo;
    QString print;
    QString rePrint;
    QString dmy;
    QString ymd;
    QString tableName;

    static const records::FieldTable<BillHeaderModel> &jsonFields();
    bool operator==(const BillHeaderModel &) const = default;
};

