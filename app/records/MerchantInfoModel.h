#pragma once

#include "records/JsonRecord.h"

// The shop's merchant record with the payment gateway, from the maker's
// account scripts. Holds the gateway credentials for the payment in progress
// only; never stored.
struct MerchantInfoModel {
    QString status;
    QString provider;
    QString merchantID;
    QString cloudID;
    QString registerDate;
    QString merchantName;
    QString contactPerson;
    QString email;
    QString phone;
    QString networkSite;
    QString secretKey;
    QString apiKey;
    QString authKey;

    static const records::FieldTable<MerchantInfoModel> &jsonFields();
    bool operator==(const MerchantInfoModel &) const = default;
};

