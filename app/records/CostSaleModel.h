#pragma once

#include "records/JsonRecord.h"

// The cost of a day's sales.
struct CostSaleModel {
    std::optional<QString> cost;

    static const records::FieldTable<CostSaleModel> &jsonFields();
    bool operator==(const CostSaleModel &) const = default;
};

