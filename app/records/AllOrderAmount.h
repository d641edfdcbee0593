#pragma once

#include "records/JsonRecord.h"

// The total of the open orders.
struct AllOrderAmount {
    std::optional<QString> orderAmount;

    static const records::FieldTable<AllOrderAmount> &jsonFields();
    bool operator==(const AllOrderAmount &) const = default;
};

