/*
 * Describes a product to the JSON layer in two ways and supplies a starting product for the
 * shorter one. The full table covers all the members, while the bar-code table covers three. A
 * bar-code lookup takes its product from `barCodeStart()` and reads the three fields over it, so
 * the order is start first, then read.
 */
#include "ProductModel.h"

// Both tables are separate local statics, so a new member used by the bar-code lookup needs an
// entry in each.
const records::FieldTable<ProductModel> &ProductModel::jsonFields()
{
    using namespace records;
    static const FieldTable<ProductModel> table{
        strict(&ProductModel::status, "Status"),
        strict(&ProductModel::recordID, "RecordID"),
        strict(&ProductModel::productCode, "ProductCode"),
        strict(&ProductModel::barCode, "BarCode"),
        strict(&ProductModel::minimumStock, "MinimumStock"),
        strict(&ProductModel::productName, "ProductName"),
        strict(&ProductModel::productImageFile, "ProductImageFile"),
        strict(&ProductModel::productTypeID, "ProductTypeID"),
        strict(&ProductModel::productCost, "ProductCost"),
        strict(&ProductModel::netPrice, "NetPrice"),
        strict(&ProductModel::discountAble, "DiscountAble"),
        strict(&ProductModel::productBestSale, "ProductBestSale"),
        strict(&ProductModel::retailPrice, "RetailPrice"),
        strict(&ProductModel::selfOrder, "SelfOrder"),
        strict(&ProductModel::buffet, "Buffet"),
        strict(&ProductModel::rank, "Rank"),
        strict(&ProductModel::onHand, "OnHand"),
        strict(&ProductModel::stock, "Stock"),
        strict(&ProductModel::ust, "UST"),
        strict(&ProductModel::stockType, "StockType"),
        strict(&ProductModel::unitMeasure, "UnitMeasure"),
        strict(&ProductModel::unitDisplay, "UnitDisplay"),
        strict(&ProductModel::unitRate, "UnitRate"),
        strict(&ProductModel::choiceStatus, "ChoiceStatus"),
        strict(&ProductModel::optionID, "OptionID"),
        strict(&ProductModel::favorites, "Favorites"),
        strict(&ProductModel::choiceLevel1, "ChoiceLevel1"),
        strict(&ProductModel::choiceList1, "ChoiceList1"),
        strict(&ProductModel::choiceLevel2, "ChoiceLevel2"),
        strict(&ProductModel::choiceList2, "ChoiceList2"),
        strict(&ProductModel::choiceLevel3, "ChoiceLevel3"),
        strict(&ProductModel::choiceList3, "ChoiceList3"),
    };
    return table;
}

// The members without an entry here are not touched by a read through this table; they keep what
// `barCodeStart()` gave them.
const records::FieldTable<ProductModel> &ProductModel::barCodeFields()
{
    using namespace records;
    static const FieldTable<ProductModel> table{
        strict(&ProductModel::recordID, "RecordID"),
        strict(&ProductModel::productName, "ProductName"),
        strict(&ProductModel::optionID, "OptionID"),
    };
    return table;
}

ProductModel ProductModel::barCodeStart()
{
    // Members not set below stay empty, among them `netPrice`, `stock` and `recordID`. A reply
    // with RecordID "7" and ProductName "Tea" thus ends as product 7 with status "A", `onHand` "0"
    // and an empty `netPrice`.
    ProductModel p;
    p.status = QStringLiteral("A");
    const QString zero = QStringLiteral("0");
    p.minimumStock = zero;
    p.productCost = zero;
    p.discountAble = zero;
    p.retailPrice = zero;
    p.onHand = zero;
    p.unitRate = zero;
    return p;
}

