/*
 * Maps a receipt printer to JSON keys, with strict entries for all eleven members, in one table
 * that is built on the first call and then shared.
 */
#include "ReceiptPrinterModel.h"

const records::FieldTable<ReceiptPrinterModel> &ReceiptPrinterModel::jsonFields()
{
    using namespace records;
    // These are the keys of the printer list row without "ReferDesc", so the name of the
    // connection type is not available from this record.
    static const FieldTable<ReceiptPrinterModel> table{
        strict(&ReceiptPrinterModel::recordID, "RecordID"),
        strict(&ReceiptPrinterModel::deviceID, "DeviceID"),
        strict(&ReceiptPrinterModel::status, "Status"),
        strict(&ReceiptPrinterModel::printerType, "PrinterType"),
        strict(&ReceiptPrinterModel::printName, "PrintName"),
        strict(&ReceiptPrinterModel::printAddress, "PrintAddress"),
        strict(&ReceiptPrinterModel::macAddress, "MacAddress"),
        strict(&ReceiptPrinterModel::paperSize, "PaperSize"),
        strict(&ReceiptPrinterModel::printOrder, "PrintOrder"),
        strict(&ReceiptPrinterModel::printReceipt, "PrintReceipt"),
        strict(&ReceiptPrinterModel::brand, "Brand"),
    };
    return table;
}

