#pragma once

#include "records/JsonRecord.h"

// Whether a printer serves a kitchen department: `selectCheck` "1" or "0".
struct PrinterDepartmentCheckModel {
    QString printerID;
    QString departmentID;
    QString deviceID;
    QString selectCheck;

    static const records::FieldTable<PrinterDepartmentCheckModel> &jsonFields();
    bool operator==(const PrinterDepartmentCheckModel &) const = default;
};

