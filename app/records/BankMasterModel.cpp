/*
 * Ties four text fields to lower-case JSON keys, each through converted(), and passes a whole
 * reply to the generic list reader with this record type.
 */
#include "BankMasterModel.h"

const records::FieldTable<BankMasterModel> &BankMasterModel::jsonFields()
{
    using namespace records;
    static const FieldTable<BankMasterModel> table{
        converted(&BankMasterModel::id, "id"),
        converted(&BankMasterModel::sender, "sender"),
        converted(&BankMasterModel::image, "image"),
        converted(&BankMasterModel::name, "name"),
    };
    return table;
}

std::optional<QList<BankMasterModel>> bankMasterModelFromJson(const QByteArray &json)
{
    return records::readList<BankMasterModel>(json);
}

