/*
 * Carries one ticket layout as texts. A part of the ticket can have a caption, a size and a print
 * switch, but not every part has all three.
 */
#pragma once

#include "records/JsonRecord.h"

// The print layout of a kitchen ticket for one paper width ("ORDER58",
// "ORDER80"). Switches are on only for "1".
struct OrderFormatModel {
    QString docType;
    QString traderID;
    QString logoPrint;
    QString ownerNamePrint;
    QString ownerNameSize;
    QString orderText;
    QString orderTextSize;
    QString orderNoText;
    QString orderNoSize;
    QString dateText;
    QString dateTextSize;
    QString departmentText;
    QString departmentTextSize;
    QString userText;
    QString userTextSize;
    // The device ID has the full set: this switch, a caption and a size.
    QString deviceIDPrint;
    QString deviceIDText;
    QString deviceIDTextSize;
    QString customerTextPrint;
    QString customerTextSize;
    QString tableNoText;
    QString tableNoTextSize;
    // No caption member goes with this size, unlike the table number and the total.
    QString orderTypeTextSize;
    QString totalText;
    QString totalTextSize;
    QString mainTextSize;
    QString separateItem;
    QString itemTextSize;
    QString print2Lang;

    static const records::FieldTable<OrderFormatModel> &jsonFields();
    bool operator==(const OrderFormatModel &) const = default;
};

