#pragma once
// The rows of the stock scripts' replies. Every value is taken in its text
// form; a missing or null key reads as "".

#include "records/JsonRecord.h"

#include <optional>

// One product item of GetStockProduct (the stock card and the product search).
struct StockProductRow {
    QString productTypeName;                // Description
    std::optional<QString> productNameFull; // ProductNameFull
    QString productName;                    // ProductName
    QString productImage;                   // ProductImageFile
    QString productTypeID;
    QString recordID;
    QString productID;
    QString item;
    QString cost;
    QString price;
    QString barCode;
    QString onHand;
    QString minimumStock;

    // The card's name: the full name, "" when the reply had none.
    QString fullName() const { return productNameFull.value_or(QString()); }
    // The search's name: the full name, else the plain name.
    QString searchName() const { return productNameFull ? *productNameFull : productName; }

    static const records::FieldTable<StockProductRow> &jsonFields();
    bool operator==(const StockProductRow &) const = default;
};

struct ProductTypeEntry {
    QString productType;  // RecordID
    QString description;
    static const records::FieldTable<ProductTypeEntry> &jsonFields();
};

// One of the terminal's adjustment lines (BuildStockTemp).
struct StockTempLine {
    QString recordID;
    QString productID;
    QString productItem;
    QString productName;
    QString qty;
    QString cost;
    QString price;
    static const records::FieldTable<StockTempLine> &jsonFields();
    bool operator==(const StockTempLine &) const = default;
};

// A product item found by its bar code (GetChoiceBarCode).
struct ChoiceBarCodeRow {
    QString recordID;
    QString item;
    QString cost;
    QString price;
    QString productName;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    static const records::FieldTable<ChoiceBarCodeRow> &jsonFields();
};

// A product item's on-hand quantity, cost and price (GetChoiceItem).
struct ChoiceItemRow {
    QString onHand;
    QString cost;
    QString price;
    static const records::FieldTable<ChoiceItemRow> &jsonFields();
};

// One movement of a product item (GetStockTransDetailWithProductItem).
struct StockMovement {
    QString docType;
    QString docNo;
    QString docRefer;
    QString docDate;
    QString docTime;
    QString userName;
    QString befQty;
    QString qty;
    QString cost;
    QString price;
    static const records::FieldTable<StockMovement> &jsonFields();
};

// A stock document header (GetStockTrans).
struct StockTransRow {
    QString status;
    QString docType;
    QString docNo;
    QString docRefer;
    QString dmy;
    QString userName;
    static const records::FieldTable<StockTransRow> &jsonFields();
};

// A line of a stock document (GetStockTransDetail).
struct StockTransLine {
    QString item;
    QString description;
    QString qty;
    QString cost;
    QString price;
    static const records::FieldTable<StockTransLine> &jsonFields();
};
