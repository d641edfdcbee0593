#pragma once

#include "records/JsonRecord.h"

// A shop database of the owner's account; `riDatabase` is its cloud identifier.
struct CloudList {
    QString rgRemark;
    QString riDatabase;
    QString riName;

    static const records::FieldTable<CloudList> &jsonFields();
    bool operator==(const CloudList &) const = default;
};

