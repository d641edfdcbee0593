#pragma once

#include "records/JsonRecord.h"

// One printer with all its fields, for the printer editor. Every field but the
// record id and the date and time may be absent; the date and time is read from
// an ISO 8601 text and kept as a date-and-time value.
struct PrinterModel {
    QString recordID;
    std::optional<QString> deviceID;
    std::optional<QString> status;
    std::optional<QString> printerType;
    std::optional<QString> type;
    std::optional<QString> paperSize;
    std::optional<QString> printName;
    std::optional<QString> shareName;
    std::optional<QString> printAddress;
    std::optional<QString> macAddress;
    std::optional<QString> serialNo;
    std::optional<QString> description;
    std::optional<QString> imageIcon;
    std::optional<QString> printMode;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<QString> imei;
    std::optional<QDateTime> dateTime;
    std::optional<QString> printOrder;
    std::optional<QString> printReceipt;
    std::optional<QString> alarmBuzzer;
    std::optional<QString> defaultPrinter;
    std::optional<QString> brandID;
    std::optional<QString> driverID;

    static const records::FieldTable<PrinterModel> &jsonFields();
    bool operator==(const PrinterModel &) const = default;
};

