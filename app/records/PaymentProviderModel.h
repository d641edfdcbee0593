#pragma once

#include "records/JsonRecord.h"

// An online payment provider of the maker's provider list.
struct PaymentProviderModel {
    QString provider;
    QString description;
    QString image;

    static const records::FieldTable<PaymentProviderModel> &jsonFields();
    bool operator==(const PaymentProviderModel &) const = default;
    QString toString() const;
};

