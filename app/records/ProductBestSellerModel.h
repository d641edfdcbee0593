/*
 * Holds one best seller as plain text values, with a field table for JSON and member-by-member
 * equality.
 */
#pragma once

#include "records/JsonRecord.h"

// A best-selling product.
struct ProductBestSellerModel {
    QString productFullName;
    QString productImageFile;
    QString sumQTY;
    QString sumAmount;

    static const records::FieldTable<ProductBestSellerModel> &jsonFields();
    bool operator==(const ProductBestSellerModel &) const = default;
};

