/*
 * Maps a printer list row to JSON keys, with strict entries for all twelve members, in one table
 * shared by all callers.
 */
#include "PrinterListModel.h"

const records::FieldTable<PrinterListModel> &PrinterListModel::jsonFields()
{
    using namespace records;
    // The first eleven entries match the receipt printer's table in key and order; only
    // "ReferDesc" is added, so a renamed key concerns both.
    static const FieldTable<PrinterListModel> table{
        strict(&PrinterListModel::recordID, "RecordID"),
        strict(&PrinterListModel::deviceID, "DeviceID"),
        strict(&PrinterListModel::status, "Status"),
        strict(&PrinterListModel::printerType, "PrinterType"),
        strict(&PrinterListModel::printName, "PrintName"),
        strict(&PrinterListModel::printAddress, "PrintAddress"),
        strict(&PrinterListModel::macAddress, "MacAddress"),
        strict(&PrinterListModel::paperSize, "PaperSize"),
        strict(&PrinterListModel::printOrder, "PrintOrder"),
        strict(&PrinterListModel::printReceipt, "PrintReceipt"),
        strict(&PrinterListModel::brand, "Brand"),
        strict(&PrinterListModel::referDesc, "ReferDesc"),
    };
    return table;
}

