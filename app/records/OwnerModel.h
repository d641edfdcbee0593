/*
 * Holds the shop's data and settings as plain texts, the tax rate and service charge included, so
 * each user of a value has to interpret its text.
 */
#pragma once

#include "records/JsonRecord.h"

// The shop record (owner id "1").
struct OwnerModel {
    QString ownerID;
    QString name;
    QString branch;
    QString address1;
    QString address2;
    QString zipCode;
    QString phone;
    QString fax;
    QString email;
    QString taxID;
    QString taxRate;
    QString taxType;
    QString docTitle;
    QString currencyType;
    QString docNo;
    QString mPOS;
    QString mPOSMerchant;
    QString promptPayNo;
    QString promptPayName;
    // Paired with "logo_header", a key that can't be derived from the member's name by changing
    // its first letter.
    QString logoHeader;
    QString dateFormat;
    QString serviceCharge;
    QString serviceChargeType;
    QString selfOrder;
    QString ip;
    QString closeOrder;
    QString posCheckoutShowKds;
    QString posPrintOrder;
    QString receiptMixItem;
    QString openDrawer;
    QString orderShowTable;
    QString crossPrintOrder;
    QString crossPrintReceipt;

    static const records::FieldTable<OwnerModel> &jsonFields();
    // A single differing setting makes two shop records unequal.
    bool operator==(const OwnerModel &) const = default;
};

