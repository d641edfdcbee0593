/*
 * Puts together the addresses for the stock screens from stored settings, looked up on each call
 * and not kept here. The joining slashes are added here, so stored parts are expected without
 * slashes at the joints.
 */
#include "StockAddress.h"

#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"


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
    const PreferenceStore s;
    const QString root = s.get(prefs::prfAppRoot);
    const QString ver = s.get(prefs::prfBaseVer);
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
