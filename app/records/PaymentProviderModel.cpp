/*
 * Ties the three text members to lower-case JSON keys in one shared field table, and renders a
 * short text form of a provider.
 */
#include "PaymentProviderModel.h"

const records::FieldTable<PaymentProviderModel> &PaymentProviderModel::jsonFields()
{
    using namespace records;
    static const FieldTable<PaymentProviderModel> table{
        converted(&PaymentProviderModel::provider, "provider"),
        converted(&PaymentProviderModel::description, "description"),
        converted(&PaymentProviderModel::image, "image"),
    };
    return table;
}

QString PaymentProviderModel::toString() const
{
    // The image is left out, so providers that differ only in it give equal texts yet compare
    // unequal.
    return QStringLiteral("PaymentProviderModel(provider: ") + provider
        + QStringLiteral(", description: ") + description + QLatin1Char(')');
}

