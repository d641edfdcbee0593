#pragma once

#include "records/ChoiceOptionValues.h"

// A line of a stored receipt, as the receipt view lists it. The product item is
// read from "Item" and written as "ProductItem".
struct ReceiptListModel : ChoiceOptionValues {
    QString productCode;
    QString item;
    QString productName;
    QString unitCost;
    QString unitPrice;
    QString qty;
    QString discountAble;
    QString buffet;
    QString remark;
    QString stock;

    static const records::FieldTable<ReceiptListModel> &jsonFields();
    bool operator==(const ReceiptListModel &) const = default;
};

