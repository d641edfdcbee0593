#pragma once

#include "records/JsonRecord.h"

// A line of a cash book; `amount` is signed.
struct LedgerListDetailModel {
    std::optional<QString> docNo;
    std::optional<QString> itemNo;
    std::optional<QString> payType;
    std::optional<QString> description;
    std::optional<QString> amount;

    static const records::FieldTable<LedgerListDetailModel> &jsonFields();
    bool operator==(const LedgerListDetailModel &) const = default;
};

