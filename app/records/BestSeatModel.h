#pragma once

#include "records/JsonRecord.h"

// A table and its sales in the period.
struct BestSeatModel {
    QString description;
    QString totalAmount;

    static const records::FieldTable<BestSeatModel> &jsonFields();
    bool operator==(const BestSeatModel &) const = default;
};

