/*
 * Maps the full printer record to JSON keys through three kinds of entry: a strict one for the
 * record id, a date-and-time one for `dateTime`, and optional ones for the rest. The table is
 * built on the first call and shared afterwards.
 */
#include "PrinterModel.h"

const records::FieldTable<PrinterModel> &PrinterModel::jsonFields()
{
    using namespace records;
    // The kind of entry goes with the member's type: optional entries bind
    // `std::optional<QString>` members, where an absent value and an empty text are different
    // states and compare unequal.
    static const FieldTable<PrinterModel> table{
        strict(&PrinterModel::recordID, "RecordID"),
        optional(&PrinterModel::deviceID, "DeviceID"),
        optional(&PrinterModel::status, "Status"),
        optional(&PrinterModel::printerType, "PrinterType"),
        optional(&PrinterModel::type, "Type"),
        optional(&PrinterModel::paperSize, "PaperSize"),
        optional(&PrinterModel::printName, "PrintName"),
        optional(&PrinterModel::shareName, "ShareName"),
        optional(&PrinterModel::printAddress, "PrintAddress"),
        optional(&PrinterModel::macAddress, "MacAddress"),
        optional(&PrinterModel::serialNo, "SerialNo"),
        optional(&PrinterModel::description, "Description"),
        optional(&PrinterModel::imageIcon, "ImageIcon"),
        optional(&PrinterModel::printMode, "PrintMode"),
        optional(&PrinterModel::brand, "Brand"),
        optional(&PrinterModel::model, "Model"),
        optional(&PrinterModel::imei, "IMEI"),
        isoDateTime(&PrinterModel::dateTime, "DateTime"),
        optional(&PrinterModel::printOrder, "PrintOrder"),
        optional(&PrinterModel::printReceipt, "PrintReceipt"),
        optional(&PrinterModel::alarmBuzzer, "AlarmBuzzer"),
        optional(&PrinterModel::defaultPrinter, "DefaultPrinter"),
        optional(&PrinterModel::brandID, "BrandID"),
        optional(&PrinterModel::driverID, "DriverID"),
    };
    return table;
}

