#include "StockAddress.h"

#include "shell/Defaults.h"

#include <QSettings>

namespace StockAddress {

QString serverName()
{
    return defaults::storedServerName();
}

QString cloudId()
{
    return defaults::storedCloudId();
}

myAPI::PostOptions cardOptions()
{
    QSettings s;
    const QString root = s.value(QStringLiteral("prfAppRoot"), QStringLiteral("Restaurant")).toString();
    const QString ver = s.value(QStringLiteral("prfBaseVer"), QStringLiteral("v01-01/Scripts")).toString();
    myAPI::PostOptions o;
    o.baseUrl = serverName() + QLatin1Char('/') + root + QLatin1Char('/') + ver + QLatin1Char('/');
    o.timeoutMs = 15000;
    return o;
}

QString productPictureBase()
{
    return serverName() + QStringLiteral("/Restaurant/Data/") + cloudId() + QStringLiteral("/Images/Product/");
}

} // namespace StockAddress
