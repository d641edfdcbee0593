/*
 * Maps a printer brand's members to JSON keys through one shared table. The keys for reading and
 * writing agree except for `iBlueTooth`, read from "I_BlueTooth" and written as "I-BlueTooth", so
 * a written map does not carry the key this table reads.
 */
#include "PrinterBrandModel.h"

const records::FieldTable<PrinterBrandModel> &PrinterBrandModel::jsonFields()
{
    using namespace records;
    static const FieldTable<PrinterBrandModel> table{
        strict(&PrinterBrandModel::recordID, "RecordID"),
        strict(&PrinterBrandModel::description, "Description"),
        strict(&PrinterBrandModel::driverID, "DriverID"),
        strict(&PrinterBrandModel::deviceType, "DeviceType"),
        strict(&PrinterBrandModel::iShareNetwork, "I_ShareNetwork"),
        strict(&PrinterBrandModel::iUSB, "I_USB"),
        strict(&PrinterBrandModel::iBlueTooth, "I_BlueTooth").writtenAs("I-BlueTooth"),
        strict(&PrinterBrandModel::iEthernet, "I_Ethernet"),
        strict(&PrinterBrandModel::iWIFI, "I_WIFI"),
        strict(&PrinterBrandModel::iWidth, "I_Width"),
    };
    return table;
}

