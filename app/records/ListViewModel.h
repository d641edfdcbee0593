#pragma once

#include "records/JsonRecord.h"

// A row of a simple sortable list (zones, tables, order types, product types,
// remarks, departments, user groups).
struct ListViewModel {
    QString status;
    QString recordID;
    QString description;
    QString sortID;

    static const records::FieldTable<ListViewModel> &jsonFields();
    bool operator==(const ListViewModel &) const = default;
};

