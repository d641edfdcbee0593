/*
 * Lists the JSON keys of a coupon, every one read through lenient(), where the bill and customer
 * records use strict(). The table is built once and shared by all callers.
 */
#include "CouponModel.h"

const records::FieldTable<CouponModel> &CouponModel::jsonFields()
{
    using namespace records;
    // The choice values are written out because the record has its own members for them and does
    // not derive from ChoiceOptionValues, which choiceFields() needs. "RetailPrice" and "Price"
    // are separate keys with separate fields, as are "ProductCost" and "Cost", so one must not be
    // mapped in place of the other.
    static const FieldTable<CouponModel> table{
        lenient(&CouponModel::recordID, "RecordID"),
        lenient(&CouponModel::item, "Item"),
        lenient(&CouponModel::productTypeID, "ProductTypeID"),
        lenient(&CouponModel::productTypeName, "ProductTypeName"),
        lenient(&CouponModel::productCode, "ProductCode"),
        lenient(&CouponModel::barCode, "BarCode"),
        lenient(&CouponModel::minimumStock, "MinimumStock"),
        lenient(&CouponModel::retailPrice, "RetailPrice"),
        lenient(&CouponModel::productCost, "ProductCost"),
        lenient(&CouponModel::productName, "ProductName"),
        lenient(&CouponModel::productImageFile, "ProductImageFile"),
        lenient(&CouponModel::discountAble, "DiscountAble"),
        lenient(&CouponModel::selfOrder, "SelfOrder"),
        lenient(&CouponModel::stock, "Stock"),
        lenient(&CouponModel::price, "Price"),
        lenient(&CouponModel::cost, "Cost"),
        lenient(&CouponModel::choiceValue1, "ChoiceValue1"),
        lenient(&CouponModel::choiceValue2, "ChoiceValue2"),
        lenient(&CouponModel::choiceValue3, "ChoiceValue3"),
        lenient(&CouponModel::choiceStatus, "ChoiceStatus"),
        lenient(&CouponModel::optionID, "OptionID"),
        lenient(&CouponModel::favorites, "Favorites"),
        lenient(&CouponModel::choiceLevel1, "ChoiceLevel1"),
        lenient(&CouponModel::choiceLevel2, "ChoiceLevel2"),
        lenient(&CouponModel::choiceLevel3, "ChoiceLevel3"),
        lenient(&CouponModel::choiceList1, "ChoiceList1"),
        lenient(&CouponModel::choiceList2, "ChoiceList2"),
        lenient(&CouponModel::choiceList3, "ChoiceList3"),
        lenient(&CouponModel::rank, "Rank"),
        lenient(&CouponModel::unitDisplay, "UnitDisplay"),
    };
    // The reference stays valid until the program ends, since the table is a static local.
    return table;
}

