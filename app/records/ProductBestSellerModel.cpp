/*
 * Maps a best-selling product to JSON keys, with strict entries for its four members; both sums
 * are held as text, so arithmetic needs a conversion first.
 */
#include "ProductBestSellerModel.h"

const records::FieldTable<ProductBestSellerModel> &ProductBestSellerModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ProductBestSellerModel> table{
        strict(&ProductBestSellerModel::productFullName, "ProductFullName"),
        strict(&ProductBestSellerModel::productImageFile, "ProductImageFile"),
        strict(&ProductBestSellerModel::sumQTY, "SumQTY"),
        strict(&ProductBestSellerModel::sumAmount, "SumAmount"),
    };
    return table;
}

