/*
 * Holds an option group as plain texts that are compared member by member for equality.
 */
#pragma once

#include "records/JsonRecord.h"

// An option group.
struct OptionModel {
    QString status;
    QString recordID;
    QString optionName;

    static const records::FieldTable<OptionModel> &jsonFields();
    bool operator==(const OptionModel &) const = default;
};

