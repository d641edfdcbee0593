/*
 * Maps a sales report row to JSON keys in one shared table.
 */
#include "ReportBillModel.h"

const records::FieldTable<ReportBillModel> &ReportBillModel::jsonFields()
{
    using namespace records;
    // The entries follow the map's order: "UpdateType" stands before "DocNo", although the members
    // are declared the other way round.
    static const FieldTable<ReportBillModel> table{
        strict(&ReportBillModel::status, "Status"),
        strict(&ReportBillModel::paymentTypeDesc, "PaymentTypeDesc"),
        strict(&ReportBillModel::docDate, "DocDate"),
        strict(&ReportBillModel::updateType, "UpdateType"),
        strict(&ReportBillModel::docNo, "DocNo"),
        strict(&ReportBillModel::sale, "SALE"),
        strict(&ReportBillModel::cost, "COST"),
    };
    return table;
}

