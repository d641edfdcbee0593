#pragma once

#include "records/JsonRecord.h"

// A row of the printer list; `referDesc` is the name of the connection type.
struct PrinterListModel {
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
    QString referDesc;

    static const records::FieldTable<PrinterListModel> &jsonFields();
    bool operator==(const PrinterListModel &) const = default;
};

