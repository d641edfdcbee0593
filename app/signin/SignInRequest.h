#pragma once
// The sign-in request Login.php, posted by the sign-in screen and by the
// start screen's silent sign-in.
#include "client/ApiCore.h"

#include <QJsonObject>
#include <QString>

namespace signInRequest {

// Posts sDBF (cloud), sUserID and sPassword to server + the scripts path; the
// body, which names the user's picture and rights, is never logged. Throws
// myAPI::ApiError when there is no HTTP answer. timeoutMs 0: the client's own.
QCoro::Task<myAPI::Reply> post(QString serverName, QString cloudID, QString userID, QString password,
                               int timeoutMs = 0);

// The answer's STATUS ("00" signed in); throws myAPI::ApiError when the body
// is not one object or has no STATUS text.
QString status(const QJsonObject &answer);

// Stores StartApp ("Y" when StartUp is non-empty, else "N") and StartUp;
// throws myAPI::ApiError when the answer has no StartUp text.
void storeStartUp(const QJsonObject &answer);

} // namespace signInRequest
