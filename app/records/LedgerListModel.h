/*
 * Holds a closed cash book as optional texts, so an absent value stays distinct from an empty one.
 */
#pragma once

#include "records/JsonRecord.h"

// A closed cash book.
struct LedgerListModel {
    std::optional<QString> docDate;
    std::optional<QString> docNo;
    std::optional<QString> income;
    std::optional<QString> cash;
    std::optional<QString> userName;

    static const records::FieldTable<LedgerListModel> &jsonFields();
    bool operator==(const LedgerListModel &) const = default;
};

