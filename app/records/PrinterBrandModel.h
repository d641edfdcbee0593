#pragma once

#include "records/JsonRecord.h"

// A printer brand and the interfaces it offers. The Bluetooth mark is written
// with a hyphen, "I-BlueTooth", as the map readers expect.
struct PrinterBrandModel {
    QString recordID;
    QString description;
    QString driverID;
    QString deviceType;
    QString iShareNetwork;
    QString iUSB;
    QString iBlueTooth;
    QString iEthernet;
    QString iWIFI;
    QString iWidth;

    static const records::FieldTable<PrinterBrandModel> &jsonFields();
    bool operator==(const PrinterBrandModel &) const = default;
};

