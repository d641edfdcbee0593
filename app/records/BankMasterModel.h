#pragma once

#include "records/JsonRecord.h"

// A bank of the maker's bank list.
struct BankMasterModel {
    QString id;
    QString sender;
    QString image;
    QString name;

    static const records::FieldTable<BankMasterModel> &jsonFields();
    bool operator==(const BankMasterModel &) const = default;
};

// A bank-list reply: a JSON list of objects; std::nullopt when it is not.
std::optional<QList<BankMasterModel>> bankMasterModelFromJson(const QByteArray &json);

