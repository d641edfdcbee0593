/*
 * Ties a department printer to its JSON keys, each of which must hold a string for the read to
 * succeed.
 */
#include "DepartmentPrinterModel.h"

const records::FieldTable<DepartmentPrinterModel> &DepartmentPrinterModel::jsonFields()
{
    using namespace records;
    // Entry order decides the key order of toMap and toJsonBytes. Reading looks values up by key,
    // so moving an entry changes the written text but not what is read.
    static const FieldTable<DepartmentPrinterModel> table{
        strict(&DepartmentPrinterModel::brand, "Brand"),
        strict(&DepartmentPrinterModel::printName, "PrintName"),
        strict(&DepartmentPrinterModel::printerType, "PrinterType"),
        strict(&DepartmentPrinterModel::paperSize, "PaperSize"),
        strict(&DepartmentPrinterModel::type, "Type"),
        strict(&DepartmentPrinterModel::printAddress, "PrintAddress"),
        strict(&DepartmentPrinterModel::macAddress, "MacAddress"),
        strict(&DepartmentPrinterModel::printerID, "PrinterID"),
        strict(&DepartmentPrinterModel::departmentID, "DepartmentID"),
        strict(&DepartmentPrinterModel::deviceID, "DeviceID"),
        strict(&DepartmentPrinterModel::selectCheck, "SelectCheck"),
        strict(&DepartmentPrinterModel::departmentName, "DepartmentName"),
    };
    return table;
}

