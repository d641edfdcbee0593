/*
 * Holds a product type as text values, compared member by member and mapped to JSON by
 * `jsonFields()`.
 */
#pragma once

#include "records/JsonRecord.h"

// A product type.
struct ProductTypeModel {
    QString status;
    QString recordID;
    QString description;
    QString flag;
    QString sortID;

    static const records::FieldTable<ProductTypeModel> &jsonFields();
    bool operator==(const ProductTypeModel &) const = default;
};

