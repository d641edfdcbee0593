#pragma once
// The small reply records that only the selling-side service calls produce.
// Each lists its fields once (records/JsonRecord.h); the reading rule of every
// key is the one its reader uses.

#include "shell/Money.h"
#include "records/JsonRecord.h"

#include <QString>

namespace myAPI {

// One row of the terminal's cart as the service keeps it.
struct SaleItem {
    QString recordID;
    QString productID;
    QString productItem;
    QString productName;
    QString qty;
    QString unitPrice;
    QString productCost;
    QString stock;
    QString discountAble;
    QString choiceLevel1;
    QString choiceLevel2;
    QString choiceLevel3;
    QString choiceValue1;
    QString choiceValue2;
    QString choiceValue3;
    QString optionID;
    QString optionName1;
    QString optionName2;
    QString optionName3;
    QString optionName4;
    QString optionName5;
    QString optionName6;
    QString optionValue1;
    QString optionValue2;
    QString optionValue3;
    QString optionValue4;
    QString optionValue5;
    QString optionValue6;
    QString remark;
    static const records::FieldTable<SaleItem> &jsonFields();
    bool operator==(const SaleItem &) const = default;
};

// A product row of the sale screen and the menu list.
struct Product {
    QString recordID;
    QString productCode;
    QString name;
    QString productImageFile;
    QString productTypeID;
    QString productTypeName;
    QString price;
    QString cost;
    QString stock;
    QString discountAble;
    QString choiceLevel1;
    QString choiceLevel2;
    QString choiceLevel3;
    QString optionID;
    QString remark;
    QString favorites;
    static const records::FieldTable<Product> &jsonFields();
    bool operator==(const Product &) const = default;
};

// One priced combination of up to three choice values of a product.
struct ProductChoice {
    QString recordID;
    QString productName;
    QString item;
    QString optionID;
    QString choiceName1;
    QString choiceValue1;
    QString choiceName2;
    QString choiceValue2;
    QString choiceName3;
    QString choiceValue3;
    QString cost;
    QString price;
    QString barCode;
    QString minimumStock;
    static const records::FieldTable<ProductChoice> &jsonFields();
    bool operator==(const ProductChoice &) const = default;
};

// One charged item of an option group.
struct ProductChoiceOption {
    QString recordID;
    QString description;
    QString charge;
    static const records::FieldTable<ProductChoiceOption> &jsonFields();
    bool operator==(const ProductChoiceOption &) const = default;
};

// A table: number and name.
struct TableList {
    QString status;
    QString recordID;
    QString description;
    static const records::FieldTable<TableList> &jsonFields();
    bool operator==(const TableList &) const = default;
};

// The buffet switch of one product.
struct BuffetList {
    QString recordID;
    QString buffet;
    static const records::FieldTable<BuffetList> &jsonFields();
    bool operator==(const BuffetList &) const = default;
};

// One reference-code row. Its replies also carry Value1, which every reader
// requires as a text and drops.
struct ReferCodeList {
    QString referType;
    QString referCode;
    QString referDesc;
    QString referDescThai;
    static const records::FieldTable<ReferCodeList> &jsonFields();
    bool operator==(const ReferCodeList &) const = default;
};

// One part of a split payment; never read from or written as JSON.
struct CoPayment {
    QString recordID;
    QString description;
    Money amount;
    QString type;
    QString accountID;
    bool operator==(const CoPayment &) const = default;
};

// A kitchen remark.
struct RemarkList {
    QString recordID;
    QString description;
    static const records::FieldTable<RemarkList> &jsonFields();
    bool operator==(const RemarkList &) const = default;
};

// An order type.
struct OrderTypeList {
    QString recordID;
    QString description;
    static const records::FieldTable<OrderTypeList> &jsonFields();
    bool operator==(const OrderTypeList &) const = default;
};

// An active zone.
struct TableReferList {
    QString recordID;
    QString description;
    static const records::FieldTable<TableReferList> &jsonFields();
    bool operator==(const TableReferList &) const = default;
};

// A table an order can be moved to.
struct MoveTableList {
    QString recordID;
    QString description;
    static const records::FieldTable<MoveTableList> &jsonFields();
    bool operator==(const MoveTableList &) const = default;
};

} // namespace myAPI
