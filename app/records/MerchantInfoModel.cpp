/*
 * Maps the merchant record between JSON and text members, using converted fields throughout where
 * other records use strict or lenient ones. The keys start in lower case except "ApiKey".
 */
#include "MerchantInfoModel.h"

// The cloud ID is the one field marked as trimmed. The returned reference outlives the call
// because the table is a function-local static.
const records::FieldTable<MerchantInfoModel> &MerchantInfoModel::jsonFields()
{
    using namespace records;
    // Either spelling of the API key is accepted; it is written as "ApiKey".
    static const FieldTable<MerchantInfoModel> table{
        converted(&MerchantInfoModel::status, "status"),
        converted(&MerchantInfoModel::provider, "provider"),
        converted(&MerchantInfoModel::merchantID, "merchantID"),
        converted(&MerchantInfoModel::cloudID, "cloudID").trimmed(),
        converted(&MerchantInfoModel::registerDate, "registerDate"),
        converted(&MerchantInfoModel::merchantName, "merchantName"),
        converted(&MerchantInfoModel::contactPerson, "contactPerson"),
        converted(&MerchantInfoModel::email, "email"),
        converted(&MerchantInfoModel::phone, "phone"),
        converted(&MerchantInfoModel::networkSite, "networkSite"),
        converted(&MerchantInfoModel::secretKey, "secretKey"),
        converted(&MerchantInfoModel::apiKey, "ApiKey").orKey("apiKey"),
        converted(&MerchantInfoModel::authKey, "authKey"),
    };
    return table;
}

