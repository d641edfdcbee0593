#pragma once

#include "records/JsonRecord.h"

// The sales of a day range of one shop database.
struct DailySale {
    std::optional<QString> docDate;
    std::optional<QString> date;
    std::optional<QString> sale;
    std::optional<QString> cost;

    static const records::FieldTable<DailySale> &jsonFields();
    bool operator==(const DailySale &) const = default;
};

