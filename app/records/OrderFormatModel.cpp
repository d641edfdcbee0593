/*
 * Maps the print layout of a kitchen ticket to text members. Every field is lenient, and none
 * names a fallback text of its own, so a missing key gets the default that lenient() supplies.
 * Sizes and switches stay texts here; turning them into numbers or conditions is left to the code
 * that uses the layout.
 */
#include "OrderFormatModel.h"

// The table is a function-local static, built on the first call and then returned by reference, so
// callers can keep the reference instead of copying the whole table.
const records::FieldTable<OrderFormatModel> &OrderFormatModel::jsonFields()
{
    using namespace records;
    // Captions, sizes and switches of one ticket part have similar names and the same type, so
    // pairing a key with a neighbour's member still compiles and mixes up the layout.
    static const FieldTable<OrderFormatModel> table{
        lenient(&OrderFormatModel::docType, "DocType"),
        lenient(&OrderFormatModel::traderID, "TraderID"),
        lenient(&OrderFormatModel::logoPrint, "LogoPrint"),
        lenient(&OrderFormatModel::ownerNamePrint, "OwnerNamePrint"),
        lenient(&OrderFormatModel::ownerNameSize, "OwnerNameSize"),
        lenient(&OrderFormatModel::orderText, "OrderText"),
        lenient(&OrderFormatModel::orderTextSize, "OrderTextSize"),
        lenient(&OrderFormatModel::orderNoText, "OrderNoText"),
        lenient(&OrderFormatModel::orderNoSize, "OrderNoSize"),
        lenient(&OrderFormatModel::dateText, "DateText"),
        lenient(&OrderFormatModel::dateTextSize, "DateTextSize"),
        lenient(&OrderFormatModel::departmentText, "DepartmentText"),
        lenient(&OrderFormatModel::departmentTextSize, "DepartmentTextSize"),
        lenient(&OrderFormatModel::userText, "UserText"),
        lenient(&OrderFormatModel::userTextSize, "UserTextSize"),
        lenient(&OrderFormatModel::deviceIDPrint, "DeviceIDPrint"),
        lenient(&OrderFormatModel::deviceIDText, "DeviceIDText"),
        lenient(&OrderFormatModel::deviceIDTextSize, "DeviceIDTextSize"),
        lenient(&OrderFormatModel::customerTextPrint, "CustomerTextPrint"),
        lenient(&OrderFormatModel::customerTextSize, "CustomerTextSize"),
        lenient(&OrderFormatModel::tableNoText, "TableNoText"),
        lenient(&OrderFormatModel::tableNoTextSize, "TableNoTextSize"),
        lenient(&OrderFormatModel::orderTypeTextSize, "OrderTypeTextSize"),
        lenient(&OrderFormatModel::totalText, "TotalText"),
        lenient(&OrderFormatModel::totalTextSize, "TotalTextSize"),
        lenient(&OrderFormatModel::mainTextSize, "MainTextSize"),
        lenient(&OrderFormatModel::separateItem, "SeparateItem"),
        lenient(&OrderFormatModel::itemTextSize, "ItemTextSize"),
        lenient(&OrderFormatModel::print2Lang, "Print2Lang"),
    };
    return table;
}

