/*
 * Maps a stock document's header to JSON keys in one shared table, where the status and the date
 * and time members are replaced by constants on writing.
 */
#include "StockHeaderModel.h"

const records::FieldTable<StockHeaderModel> &StockHeaderModel::jsonFields()
{
    using namespace records;
    // The replaced entries keep their keys in the map, so setting `docDate` or `ymd` on a header
    // has no effect on what is written.
    static const FieldTable<StockHeaderModel> table{
        strict(&StockHeaderModel::status, "Status").writesConstant("A"),
        strict(&StockHeaderModel::docType, "DocType"),
        strict(&StockHeaderModel::docNo, "DocNo"),
        strict(&StockHeaderModel::docDate, "DocDate").writesConstant(""),
        strict(&StockHeaderModel::systemDate, "SystemDate").writesConstant(""),
        strict(&StockHeaderModel::docTime, "DocTime").writesConstant(""),
        strict(&StockHeaderModel::docRefer, "DocRefer"),
        strict(&StockHeaderModel::userName, "UserName"),
        strict(&StockHeaderModel::deviceID, "DeviceID"),
        strict(&StockHeaderModel::dmy, "DMY").writesConstant(""),
        strict(&StockHeaderModel::ymd, "YMD").writesConstant(""),
    };
    return table;
}

