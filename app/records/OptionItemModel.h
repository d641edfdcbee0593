#pragma once

#include "records/JsonRecord.h"

// A charged item of an option group; `recordID` is the group's record id.
struct OptionItemModel {
    QString recordID;
    QString item;
    QString description;
    QString charge;

    static const records::FieldTable<OptionItemModel> &jsonFields();
    bool operator==(const OptionItemModel &) const = default;
};

