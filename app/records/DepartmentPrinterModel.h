#pragma once

#include "records/JsonRecord.h"

// The printer of a kitchen department, for kitchen tickets. The map writes
// "PaperSize" before "Type".
struct DepartmentPrinterModel {
    QString brand;
    QString printName;
    QString printerType;
    QString type;
    QString paperSize;
    QString printAddress;
    QString macAddress;
    QString printerID;
    QString departmentID;
    QString deviceID;
    QString selectCheck;
    QString departmentName;

    static const records::FieldTable<DepartmentPrinterModel> &jsonFields();
    bool operator==(const DepartmentPrinterModel &) const = default;
};

