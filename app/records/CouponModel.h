#pragma once

#include "records/JsonRecord.h"

// A coupon, kept by the service in the shape of a catalogue item with a price
// of its own (stored negative). Unlike ProductModel the three choice-level
// names come before the three choice lists.
struct CouponModel {
    QString recordID;
    QString item;
    QString productTypeID;
    QString productTypeName;
    QString productCode;
    QString barCode;
    QString minimumStock;
    QString retailPrice;
    QString productCost;
    QString productName;
    QString productImageFile;
    QString discountAble;
    QString selfOrder;
    QString stock;
    QString price;
    QString cost;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    QString choiceStatus;
    QString optionID;
    QString favorites;
    QString choiceLevel1;
    QString choiceLevel2;
    QString choiceLevel3;
    QString choiceList1;
    QString choiceList2;
    QString choiceList3;
    QString rank;
    QString unitDisplay;

    static const records::FieldTable<CouponModel> &jsonFields();
    bool operator==(const CouponModel &) const = default;
};

