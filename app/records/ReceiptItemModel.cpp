/*
 * Maps a stored receipt's header to JSON keys through one shared table, whose entries follow the
 * order of the map and not that of the members. The table name takes part in reading only.
 */
#include "ReceiptItemModel.h"

const records::FieldTable<ReceiptItemModel> &ReceiptItemModel::jsonFields()
{
    using namespace records;
    // "TableNo" comes before "DocDate" and "GrandTotalAmount" before "ProductAmount", unlike in
    // the struct; sorting the entries to match the members would change the map's key order. As
    // `tableName` is not written, receipts that differ only in it give equal maps but compare
    // unequal.
    static const FieldTable<ReceiptItemModel> table{
        strict(&ReceiptItemModel::status, "Status"),
        strict(&ReceiptItemModel::updateType, "UpdateType"),
        strict(&ReceiptItemModel::docNo, "DocNo"),
        strict(&ReceiptItemModel::tableNo, "TableNo"),
        strict(&ReceiptItemModel::docDate, "DocDate"),
        strict(&ReceiptItemModel::grandTotalAmount, "GrandTotalAmount"),
        strict(&ReceiptItemModel::productAmount, "ProductAmount"),
        strict(&ReceiptItemModel::allowDiscountAmount, "AllowDiscountAmount"),
        strict(&ReceiptItemModel::userID, "UserID"),
        strict(&ReceiptItemModel::customerCode, "CustomerCode"),
        strict(&ReceiptItemModel::discountPercent, "DiscountPercent"),
        strict(&ReceiptItemModel::discountAmount, "DiscountAmount"),
        strict(&ReceiptItemModel::totalAfterDiscount, "TotalAfterDiscount"),
        strict(&ReceiptItemModel::serviceCharge, "ServiceCharge"),
        strict(&ReceiptItemModel::serviceAmount, "ServiceAmount"),
        strict(&ReceiptItemModel::taxType, "TaxType"),
        strict(&ReceiptItemModel::taxRate, "TaxRate"),
        strict(&ReceiptItemModel::taxAmount, "TaxAmount"),
        strict(&ReceiptItemModel::paymentType, "PaymentType"),
        strict(&ReceiptItemModel::tableName, "TableName").notWritten(),
    };
    return table;
}

