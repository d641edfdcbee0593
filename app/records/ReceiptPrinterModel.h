/*
 * Holds the printer values a terminal needs for receipts, all as text, with a field table for JSON
 * and equality over every member, including the status.
 */
#pragma once

#include "records/JsonRecord.h"

// A receipt printer of a terminal's print path.
struct ReceiptPrinterModel {
    QString recordID;
    QString deviceID;
    QString status;
    QString printerType;
    QString printName;
    QString printAddress;
    QString macAddress;
    QString paperSize;
    QString printOrder;
    QString printReceipt;
    QString brand;

    static const records::FieldTable<ReceiptPrinterModel> &jsonFields();
    bool operator==(const ReceiptPrinterModel &) const = default;
};

