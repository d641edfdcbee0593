/*
 * Binds the members of a payment type to their JSON keys in one shared table; the gateway alone is
 * written under another key than it is read from.
 */
#include "PaymentTypeModel.h"

// The table is a local static: the first call builds it, and later calls return the same object,
// so a caller may keep the reference.
const records::FieldTable<PaymentTypeModel> &PaymentTypeModel::jsonFields()
{
    using namespace records;
    // The print layer reads the gateway under a lower-case key.
    static const FieldTable<PaymentTypeModel> table{
        strict(&PaymentTypeModel::status, "Status"),
        strict(&PaymentTypeModel::recordID, "RecordID"),
        strict(&PaymentTypeModel::description, "Description"),
        strict(&PaymentTypeModel::accountID, "AccountID"),
        strict(&PaymentTypeModel::smsNo, "SmsNo"),
        strict(&PaymentTypeModel::sender, "Sender"),
        strict(&PaymentTypeModel::accountName, "AccountName"),
        strict(&PaymentTypeModel::remark, "Remark"),
        strict(&PaymentTypeModel::type, "Type"),
        strict(&PaymentTypeModel::sortID, "SortID"),
        strict(&PaymentTypeModel::qrCode, "QrCode"),
        strict(&PaymentTypeModel::paymentGateway, "PaymentGateway").writtenAs("paymentGateway"),
    };
    return table;
}

