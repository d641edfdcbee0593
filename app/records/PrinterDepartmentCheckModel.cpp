/*
 * Maps the link between printer, department and device to JSON keys; the "1" or "0" of
 * `selectCheck` stays text and is not turned into a bool.
 */
#include "PrinterDepartmentCheckModel.h"

const records::FieldTable<PrinterDepartmentCheckModel> &PrinterDepartmentCheckModel::jsonFields()
{
    using namespace records;
    static const FieldTable<PrinterDepartmentCheckModel> table{
        strict(&PrinterDepartmentCheckModel::printerID, "PrinterID"),
        strict(&PrinterDepartmentCheckModel::departmentID, "DepartmentID"),
        strict(&PrinterDepartmentCheckModel::deviceID, "DeviceID"),
        strict(&PrinterDepartmentCheckModel::selectCheck, "SelectCheck"),
    };
    return table;
}

