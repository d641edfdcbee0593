/*
 * Holds a bill line as text, adding its own fields to the inherited choices and options.
 */
#pragma once

#include "records/ChoiceOptionValues.h"

// One line of a bill.
struct BillDetailModel : ChoiceOptionValues {
    QString status;
    QString updateType;
    QString docNo;
    QString itemNo;
    QString productCode;
    QString item;
    QString productName;
    QString orderUnit;
    QString productUrl;
    QString qty;
    QString unitCost;
    QString unitPrice;
    QString discountAble;
    QString buffet;
    QString remark;
    QString printNode;
    QString stock;
    QString optionID;

    static const records::FieldTable<BillDetailModel> &jsonFields();
    // Compares the inherited part too, so two lines that differ only in an option are unequal.
    bool operator==(const BillDetailModel &) const = default;
};

