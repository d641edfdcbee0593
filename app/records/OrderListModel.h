/*
 * Adds the preview line's product, price, quantity, discount and remark texts to the choices and
 * options inherited from ChoiceOptionValues.
 */
#pragma once

#include "records/ChoiceOptionValues.h"

// A line of the order preview.
struct OrderListModel : ChoiceOptionValues {
    QString itemNo;
    QString productName;
    QString orderPrice;
    QString orderQty;
    QString discountAble;
    QString remark;

    static const records::FieldTable<OrderListModel> &jsonFields();
    bool operator==(const OrderListModel &) const = default;
};

