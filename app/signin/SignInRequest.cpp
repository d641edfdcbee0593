/*
 * Builds the Login.php request and picks the two texts its callers need out of the JSON answer. A
 * caller awaits post(), parses the reply itself and hands the resulting object to storeStartUp()
 * and status().
 */
#include "SignInRequest.h"

#include "shell/PreferenceStore.h"


namespace signInRequest {

QCoro::Task<myAPI::Reply> post(QString serverName, QString cloudID, QString userID, QString password,
                               int timeoutMs)
{
    myAPI::Fields fields;
    fields.append({QStringLiteral("sUserID"), userID});
    fields.append({QStringLiteral("sPassword"), password});
    myAPI::PostOptions options;
    options.database = cloudID;
    options.baseUrl = serverName + QStringLiteral("/Restaurant/v01-01/Scripts/");
    options.timeoutMs = timeoutMs;
    options.logBody = false;
    co_return co_await myAPI::post(QStringLiteral("Login.php"), fields, options);
}

QString status(const QJsonObject &answer)
{
    return myAPI::readKeyOrThrow(answer, QStringLiteral("STATUS"));
}

void storeStartUp(const QJsonObject &answer)
{
    // Read before the store is touched: an answer without StartUp throws here and leaves both
    // preferences as they were.
    const QString startUp = myAPI::readKeyOrThrow(answer, QStringLiteral("StartUp"));
    PreferenceStore store;
    store.set(prefs::StartApp, startUp.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
    store.set(prefs::StartUp, startUp);
}

} // namespace signInRequest
