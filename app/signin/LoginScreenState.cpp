#include "LoginScreenState.h"

#include "DeviceIdentity.h"
#include "SecureStore.h"
#include "SignInRequest.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "shell/AppSetting.h"
#include "shell/Defaults.h"

#include <QCoroTimer>
#include <QDebug>
#include <QJsonObject>
#include <QSettings>

namespace {

const QString kUserKey = QStringLiteral("saved_username");
const QString kPasswordKey = QStringLiteral("user_password");

QString stored(const QString &key, const QString &fallback)
{
    return QSettings().value(key, fallback).toString();
}

} // namespace

LoginScreenState::LoginScreenState(QObject *parent, LoginLockOut::Clock clock)
    : QObject(parent), lockOut(std::move(clock))
{
    m_lockTimer.setInterval(1000);
    connect(&m_lockTimer, &QTimer::timeout, this, [this] {
        if (isLocked()) {
            emit changed();
            return;
        }
        stopLockTimer();
        emit changed();
        emit focusPassword();
    });
}

LoginScreenState::~LoginScreenState() { stopLockTimer(); }

QString LoginScreenState::termsUrl()
{
    return QSettings()
        .value(QStringLiteral("TermsUrl"),
               QStringLiteral("https://www.brontel.example/Restaurant/BrontelPrivacyPolicy.html"))
        .toString();
}

QCoro::Task<> LoginScreenState::doInitial()
{
    QPointer<LoginScreenState> self(this);
    {
        QSettings store;
        lockOut.load(store);
        if (lockOut.isLocked(store))
            startLockTimer();
    }
    emit changed();
    userField.clear();
    passwordField.clear();

    // Credentials never stay in the preference store: a legacy clear-text
    // password moves to the secure store, or is dropped when none answers.
    const QString legacy = QSettings().value(QStringLiteral("Password")).toString();
    // Into a local first: the screen may be gone when the store answers.
    const bool available = co_await secureStore::available();
    if (!self)
        co_return;
    secureStoreAvailable = available;
    if (!legacy.isEmpty() && secureStoreAvailable) {
        co_await secureStore::write(kPasswordKey, legacy);
        if (!self)
            co_return;
    }
    QSettings().remove(QStringLiteral("Password"));

    bool rememberStored = QSettings().value(QStringLiteral("RememberPassword"), false).toBool();
    QString user, password;
    if (rememberStored && secureStoreAvailable) {
        const auto u = co_await secureStore::read(kUserKey);
        if (!self)
            co_return;
        const auto p = co_await secureStore::read(kPasswordKey);
        if (!self)
            co_return;
        user = u.value_or(QString());
        password = p.value_or(QString());
    }
    rememberedUser = user;
    rememberedPassword = password;

    serverName = stored(QStringLiteral("ServerName"), defaults::serverName);
    cloudID = stored(QStringLiteral("CloudID"), defaults::cloudId);
    profileImage = stored(QStringLiteral("imageProfile"), QString());
    termsAccepted = QSettings().value(QStringLiteral("termsAccepted"), false).toBool();
    osName = stored(QStringLiteral("OS"), QStringLiteral("web"));
    deviceID = stored(QStringLiteral("DeviceID"), QString());
    remember = rememberStored && secureStoreAvailable;
    if (remember) {
        userField = user;
        passwordField = password;
    }
    emit changed();

    if (remember && !user.isEmpty() && !password.isEmpty()) {
        QTimer::singleShot(silentSignInDelayMs, this, [this] { silentSignIn(); });
    }

    [](QPointer<LoginScreenState> s) -> QCoro::Task<> {
        if (s)
            co_await s->loadOwnerInfo();
    }(self);
    [](QPointer<LoginScreenState> s) -> QCoro::Task<> {
        if (s)
            co_await s->loadSystemInfo();
    }(self);
    getOS();
    getDeviceID();

    profileFolder = serverName + QStringLiteral("/Restaurant/Data/") + cloudID + QStringLiteral("/Images/Profile/");
}

void LoginScreenState::silentSignIn()
{
    if (busy)
        return;
    // Failures of the silent sign-in show nothing; the form stays as it is.
    [](QPointer<LoginScreenState> self, QString u, QString p) -> QCoro::Task<> {
        try {
            if (self)
                co_await self->fetchLogin(u, p);
        } catch (const std::exception &e) {
            qWarning() << "silent sign-in failed:" << e.what();
        }
    }(QPointer<LoginScreenState>(this), rememberedUser, rememberedPassword);
}

QCoro::Task<> LoginScreenState::signIn(QString user, QString password)
{
    QPointer<LoginScreenState> self(this);
    emit clearFocus();
    user = user.trimmed();
    if (user.isEmpty() || password.isEmpty()) {
        emit message(qtTrId("signin.EnterUserAndPassword"));
        co_return;
    }
    // A double press while a sign-in runs, or a press during a lock, does nothing.
    if (busy || isLocked())
        co_return;
    busy = true;
    emit changed();
    QString error;
    try {
        co_await fetchLogin(user, password);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (!error.isEmpty())
        emit message(qtTrId("signin.ErrorPrefix") + error);
    busy = false;
    emit changed();
}

QCoro::Task<> LoginScreenState::fetchLogin(QString user, QString password)
{
    QPointer<LoginScreenState> self(this);
    const myAPI::Reply reply = co_await signInRequest::post(serverName, cloudID, user, password);
    if (!self)
        co_return;
    if (!reply.ok()) {
        emit message(qtTrId("error.ServerNotResponse"));
        co_return;
    }
    const QJsonObject o = myAPI::readJsonObjectOrThrow(reply);
    const QString status = signInRequest::status(o);
    if (status == u"00") {
        co_await onSuccess(o, user, password);
        co_return;
    }
    if (status == u"02") {
        // Counted before anything else is read: an answer without a picture
        // name must not make a wrong password free.
        co_await handleFailedAttempt();
        if (!self)
            co_return;
        const QString image = myAPI::readKeyOrThrow(o, QStringLiteral("ImageFileName"));
        const int n = lockOut.count();
        if (n >= LoginLockOut::kMaxAttempts)
            emit message(qtTrId("error.EnterWrongPasswordManyTime") + u' ');
        else if (n == LoginLockOut::kMaxAttempts - 1)
            emit message(qtTrId("error.WarningYouHaveOneAttemptLeft") + u' ');
        else
            emit message(qtTrId("error.InvalidUserNameOrPassword") + QStringLiteral(" (%1)").arg(n));
        emit clearFocus();
        setImageProfilePath(image.isEmpty() ? QString() : profileFolder + image);
        co_return;
    }
    if (status == u"01") {
        co_await handleFailedAttempt();
        if (!self)
            co_return;
        emit message(qtTrId("error.InvalidUserNameOrPassword") + QStringLiteral(" (%1)").arg(lockOut.count()));
        setImageProfilePath(QString());
        emit clearFocus();
        co_return;
    }
    co_await handleFailedAttempt();
    if (!self)
        co_return;
    emit message(qtTrId("error.ServerNotResponse") + QStringLiteral(" (%1)").arg(lockOut.count()));
}

QCoro::Task<> LoginScreenState::onSuccess(QJsonObject o, QString user, QString password)
{
    QPointer<LoginScreenState> self(this);
    // Read every key first: a reply that lacks one fails before anything is stored.
    const QString image = myAPI::readKeyOrThrow(o, QStringLiteral("ImageFileName"));
    const QString accessReceipt = myAPI::readKeyOrThrow(o, QStringLiteral("AccessReceipt"));
    const QString accessOrder = myAPI::readKeyOrThrow(o, QStringLiteral("AccessOrder"));
    const QString cancelReceipt = myAPI::readKeyOrThrow(o, QStringLiteral("CancelReceipt"));
    const QString group = myAPI::readKeyOrThrow(o, QStringLiteral("AuthenCode"));
    const QString level = myAPI::readKeyOrThrow(o, QStringLiteral("UserLevel"));
    myAPI::readKeyOrThrow(o, QStringLiteral("StartUp"));

    {
        QSettings store;
        lockOut.reset(store);
    }
    stopLockTimer();
    setImageProfilePath(image.isEmpty() ? QString() : profileFolder + image);
    {
        QSettings store;
        store.setValue(QStringLiteral("AccessReceipt"), accessReceipt);
        store.setValue(QStringLiteral("AccessOrder"), accessOrder);
        store.setValue(QStringLiteral("CancelReceipt"), cancelReceipt);
        store.setValue(QStringLiteral("UserLevel"), level);
        store.setValue(QStringLiteral("UserGroup"), group);
    }
    emit progress(true);
    bool keepRemember = remember && secureStoreAvailable;
    {
        signInRequest::storeStartUp(o);
        QSettings store;
        store.setValue(QStringLiteral("IsLoggedIn"), true);
        store.setValue(QStringLiteral("UserName"), user);
    }
    if (keepRemember) {
        const bool okPassword = co_await secureStore::write(kPasswordKey, password);
        const bool okUser = okPassword && co_await secureStore::write(kUserKey, user);
        if (!okPassword || !okUser) {
            // Half-written credentials would sign the wrong thing in later.
            keepRemember = false;
            co_await secureStore::remove(kPasswordKey);
            co_await secureStore::remove(kUserKey);
        }
    } else if (secureStoreAvailable) {
        co_await secureStore::remove(kPasswordKey);
        co_await secureStore::remove(kUserKey);
    }
    QSettings().setValue(QStringLiteral("RememberPassword"), keepRemember);
    appSetting.loadSystemConfig();
    if (!self)
        co_return;
    emit clearFocus();
    emit progress(false);
    emit signedIn();
}

QCoro::Task<> LoginScreenState::handleFailedAttempt()
{
    QSettings store;
    const int n = lockOut.handleFailedAttempt(store);
    if (n >= LoginLockOut::kMaxAttempts)
        startLockTimer();
    emit changed();
    co_return;
}

void LoginScreenState::setImageProfilePath(const QString &path)
{
    profileImage = path;
    QSettings().setValue(QStringLiteral("imageProfile"), path);
    emit changed();
}

bool LoginScreenState::isLocked()
{
    QSettings store;
    const bool locked = lockOut.isLocked(store);
    if (!locked)
        stopLockTimer();
    return locked;
}

QString LoginScreenState::buttonText()
{
    if (busy)
        return qtTrId("signin.LoggingIn");
    if (isLocked())
        return qtTrId("error.TryAgainLater") + u' ' + remainingLockText();
    return qtTrId("app.Login");
}

bool LoginScreenState::buttonEnabled() { return !busy && !isLocked(); }

void LoginScreenState::setLanguage(const QString &code)
{
    languageCode = code;
    QSettings().setValue(QStringLiteral("languageCode"), code);
    emit languageChanged(code);
    emit changed();
}

void LoginScreenState::acceptTerms()
{
    termsAccepted = true;
    QSettings().setValue(QStringLiteral("termsAccepted"), true);
    emit changed();
}

void LoginScreenState::startLockTimer()
{
    m_lockTimer.start();
}

void LoginScreenState::stopLockTimer() { m_lockTimer.stop(); }

QCoro::Task<> LoginScreenState::loadOwnerInfo()
{
    try {
        const QList<OwnerModel> owners = co_await myAPI::getOwnerInfo();
        if (owners.isEmpty())
            co_return;
        const OwnerModel &o = owners.first();
        QSettings store;
        store.setValue(QStringLiteral("OwnerName"), o.name);
        store.setValue(QStringLiteral("ServiceCharge"), o.serviceCharge);
        store.setValue(QStringLiteral("TaxID"), o.taxID);
        store.setValue(QStringLiteral("TaxType"), o.taxType);
        store.setValue(QStringLiteral("TaxRate"), o.taxRate);
        store.setValue(QStringLiteral("pos_print_order"), o.posPrintOrder);
        store.setValue(QStringLiteral("pos_checkout_show_kds"), o.posCheckoutShowKds);
        store.setValue(QStringLiteral("ReceiptMixItem"), o.receiptMixItem);
        store.setValue(QStringLiteral("OpenDrawer"), o.openDrawer);
        store.setValue(QStringLiteral("OrderShowTable"), o.orderShowTable);
        store.setValue(QStringLiteral("CrossPrintOrder"), o.crossPrintOrder);
        store.setValue(QStringLiteral("CrossPrintReceipt"), o.crossPrintReceipt);
    } catch (const std::exception &e) {
        qWarning() << "shop record not loaded:" << e.what();
    }
}

QCoro::Task<> LoginScreenState::loadSystemInfo()
{
    try {
        const QList<ServerInfoModel> info = co_await myAPI::getSystemInfo();
        if (info.isEmpty())
            co_return;
        QSettings store;
        store.setValue(QStringLiteral("ServerDate"), info.first().sysDate);
        store.setValue(QStringLiteral("ServerTime"), info.first().sysTime);
    } catch (const std::exception &e) {
        qWarning() << "server date not loaded:" << e.what();
    }
}

void LoginScreenState::getOS()
{
    osName = deviceIdentity::osName();
    QSettings().setValue(QStringLiteral("OS"), osName);
}

void LoginScreenState::getDeviceID()
{
    QSettings store;
    deviceID = deviceIdentity::refresh(store, osName, deviceID);
}
