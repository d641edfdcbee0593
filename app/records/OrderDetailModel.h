#pragma once

#include "records/ChoiceOptionValues.h"

// One line of a kitchen order as the sale screen saves it. Never read from a
// reply; its map leaves unit, picture, print node, serving mark and product
// type empty.
struct OrderDetailModel : ChoiceOptionValues {
    QString orderID;
    QString itemNo;
    QString productCode;
    QString item;
    QString productName;
    QString orderUnit;
    QString productUrl;
    QString orderQty;
    QString orderCost;
    QString orderPrice;
    QString discountAble;
    QString remark;
    QString printNode;
    QString stock;
    QString optionID;
    QString itemServ;
    QString productTypeID;

    static const records::FieldTable<OrderDetailModel> &jsonFields();
    bool operator==(const OrderDetailModel &) const = default;
};

