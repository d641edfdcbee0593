#pragma once

#include "records/JsonRecord.h"

// The accumulated totals of the monthly and yearly reports. The replies carry
// no "DocDate", so `docDate` stays absent.
struct DailySaleModel {
    std::optional<QString> docDate;
    std::optional<QString> date;
    std::optional<QString> sale;
    std::optional<QString> cost;

    static const records::FieldTable<DailySaleModel> &jsonFields();
    bool operator==(const DailySaleModel &) const = default;
};

