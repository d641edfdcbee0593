/*
 * Pairs each payment field with its JSON key, all strict. The table is built on the first call,
 * and later calls return a reference to the same one.
 */
#include "BillPaymentModel.h"

const records::FieldTable<BillPaymentModel> &BillPaymentModel::jsonFields()
{
    using namespace records;
    static const FieldTable<BillPaymentModel> table{
        strict(&BillPaymentModel::updateType, "UpdateType"),
        strict(&BillPaymentModel::payType, "PayType"),
        strict(&BillPaymentModel::description, "Description"),
        strict(&BillPaymentModel::docNo, "DocNo"),
        strict(&BillPaymentModel::itemNo, "ItemNo"),
        strict(&BillPaymentModel::payAmount, "PayAmount"),
        strict(&BillPaymentModel::referNo, "ReferNo"),
    };
    return table;
}

