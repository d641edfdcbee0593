/*
 * Decides after a pause whether the remembered user goes straight in or has to sign in. run()
 * reads the stored credentials, has tryAutoLogin() post them and ends in signedIn or signInNeeded,
 * with greeting ahead of signedIn when a picture is stored. The object can be deleted during a
 * wait, so run() asks its guard before it uses a member or emits, and ends silently when the
 * object is gone.
 */
#include "SplashScreenState.h"

#include "SecureStore.h"
#include "SignInRequest.h"
#include "client/ApiCore.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"
#include "shell/StartWork.h"
#include "shell/Defaults.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {
int g_waitMs = 3000;
int g_greetingMs = 2500;

QCoro::Task<> pause(int ms)
{
    // Lives in the coroutine's frame, so it outlasts the wait without a parent.
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}
} // namespace

SplashScreenState::SplashScreenState(QObject *parent) : QObject(parent)
{
    version = QCoreApplication::applicationVersion();
#ifdef BRONTEL_VERSION
    if (version.isEmpty())
        version = QStringLiteral(BRONTEL_VERSION);
#endif
}

void SplashScreenState::setDelays(int waitMs, int greetingMs)
{
    g_waitMs = waitMs;
    g_greetingMs = greetingMs;
}

QCoro::Task<bool> SplashScreenState::tryAutoLogin(QString serverName, QString cloudID, QString userID,
                                                  QString password)
{
    try {
        const myAPI::Reply reply = co_await signInRequest::post(serverName, cloudID, userID, password, 10000);
        if (!reply.ok())
            co_return false;
        // The silent sign-in only proves the credentials: of the answer it
        // keeps the start-up menu, whatever the verdict.
        const QJsonObject o = myAPI::readJsonObjectOrThrow(reply);
        // Comes before the status check, so a refused sign-in still updates both preferences. An
        // answer without StartUp throws here and counts as a failure even if its STATUS is "00".
        signInRequest::storeStartUp(o);
        co_return signInRequest::status(o) == u"00";
    } catch (const std::exception &e) {
        qWarning() << "Auto-login request failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<> SplashScreenState::run()
{
    QPointer<SplashScreenState> self(this);
    co_await pause(g_waitMs);
    if (!self)
        co_return;
    try {
        if (prefs::get(prefs::RememberPassword)) {
            const QString user = (co_await secureStore::read(QStringLiteral("saved_username"))).value_or(QString());
            const QString password = (co_await secureStore::read(QStringLiteral("user_password"))).value_or(QString());
            // A missing entry has become "" above; either one empty leads to signInNeeded without
            // a request.
            if (self && !user.isEmpty() && !password.isEmpty()) {
                const QString server = defaults::storedServerName();
                const QString cloud = defaults::storedCloudId();
                const bool ok = co_await tryAutoLogin(server, cloud, user, password);
                if (ok && self) {
                    appSetting.loadSystemConfig();
                    const QString picture = prefs::get(prefs::imageProfile);
                    if (!picture.isEmpty()) {
                        // Set before the signal so that a slot can already read it.
                        greetingUser = user;
                        emit greeting(picture, user);
                        co_await pause(g_greetingMs);
                        if (!self)
                            co_return;
                    }
                    // What the last run left half saved is settled first.
                    co_await startwork::ended();
                    if (!self)
                        co_return;
                    emit signedIn();
                    co_return;
                }
            }
        }
    } catch (const std::exception &e) {
        // An exception after the greeting ends up here too and still leads to signInNeeded, so the
        // page does not stay on its spinner.
        qWarning() << "SplashScreen auto-login error:" << e.what();
    }
    if (self)
        emit signInNeeded();
}
