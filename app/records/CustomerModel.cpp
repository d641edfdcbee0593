/*
 * Pairs every customer field with its JSON key, all of them strict, in a table made on the first
 * call.
 */
#include "CustomerModel.h"

const records::FieldTable<CustomerModel> &CustomerModel::jsonFields()
{
    using namespace records;
    // Each entry joins a member pointer to a key, so the compiler checks the member but not the
    // spelling of the key. A field added to the struct needs its own entry here to be read.
    static const FieldTable<CustomerModel> table{
        strict(&CustomerModel::recordID, "RecordID"),
        strict(&CustomerModel::status, "Status"),
        strict(&CustomerModel::recordType, "RecordType"),
        strict(&CustomerModel::customerCode, "CustomerCode"),
        strict(&CustomerModel::customerName, "CustomerName"),
        strict(&CustomerModel::address, "Address"),
        strict(&CustomerModel::phone, "Phone"),
        strict(&CustomerModel::customerType, "CustomerType"),
        strict(&CustomerModel::discountType, "DiscountType"),
        strict(&CustomerModel::discountPercent, "DiscountPercent"),
        strict(&CustomerModel::creditTerm, "CreditTerm"),
        strict(&CustomerModel::remark, "Remark"),
        strict(&CustomerModel::imageFileName, "ImageFileName"),
        strict(&CustomerModel::latitude, "Latitude"),
        strict(&CustomerModel::longitude, "Longitude"),
    };
    return table;
}

