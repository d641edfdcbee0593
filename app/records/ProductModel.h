#pragma once

#include "records/JsonRecord.h"

// A product of the menu. `recordID` "-1" marks a product not yet saved;
// choice lists are values separated by ",".
struct ProductModel {
    QString status;
    QString recordID;
    QString productCode;
    QString barCode;
    QString minimumStock;
    QString productName;
    QString productImageFile;
    QString productTypeID;
    QString productCost;
    QString netPrice;
    QString discountAble;
    QString productBestSale;
    QString retailPrice;
    QString selfOrder;
    QString buffet;
    QString rank;
    QString onHand;
    QString stock;
    QString ust;
    QString stockType;
    QString unitMeasure;
    QString unitDisplay;
    QString unitRate;
    QString choiceStatus;
    QString optionID;
    QString favorites;
    QString choiceLevel1;
    QString choiceList1;
    QString choiceLevel2;
    QString choiceList2;
    QString choiceLevel3;
    QString choiceList3;

    static const records::FieldTable<ProductModel> &jsonFields();
    bool operator==(const ProductModel &) const = default;

    // The bar-code lookup reads only record id, name and option group; the
    // rest of the product comes from barCodeStart().
    static const records::FieldTable<ProductModel> &barCodeFields();
    static ProductModel barCodeStart();
};

