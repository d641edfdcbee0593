/*
 * Runs the sign-in without any widget: it loads what was stored, posts the credentials, counts
 * failures through lockOut and stores the user's rights. doInitial() has to come first, because
 * requests use the serverName and cloudID it reads and picture paths use the profileFolder it
 * builds. The button's signIn() and the delayed silentSignIn() both go through fetchLogin(), which
 * ends in onSuccess() or handleFailedAttempt(). Results leave as signals, with changed() asking
 * for a redraw. After a wait the object may be gone, so methods test a QPointer before they touch
 * members again.
 */
#include "LoginScreenState.h"

#include "DeviceIdentity.h"
#include "SecureStore.h"
#include "SignInRequest.h"
#include "StartNotices.h"
#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "shell/AppSetting.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"
#include "shell/StartWork.h"

#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// Names of the two entries in the secure store. doInitial() reads what onSuccess() wrote under
// them, so changing one would lose credentials that are already stored.
const QString kUserKey = QStringLiteral("saved_username");
const QString kPasswordKey = QStringLiteral("user_password");

} // namespace

LoginScreenState::LoginScreenState(QObject *parent, LoginLockOut::Clock clock)
    : QObject(parent), lockOut(std::move(clock))
{
    // One tick a second drives the countdown in the button's text.
    m_lockTimer.setInterval(1000);
    connect(&m_lockTimer, &QTimer::timeout, this, [this] {
        // While the lock holds, changed() only renews the time shown. The tick that finds it
        // expired has already reset the count through isLocked(); the form is then redrawn and the
        // focus goes to the password for the next try.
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
    return prefs::get(prefs::TermsUrl);
}

// Order matters here: the lock and the notices come before the first wait, the secure store next,
// then the preferences, and last the work that needs the server's name.
QCoro::Task<> LoginScreenState::doInitial()
{
    QPointer<LoginScreenState> self(this);
    {
        PreferenceStore store;
        lockOut.load(store);
        // A lock that was running when the app stopped goes on with the time left, so its
        // countdown has to run again as well.
        if (lockOut.isLocked(store))
            startLockTimer();
    }
    emit changed();
    // The till's own journal of saves: found unreadable (kept aside) or not
    // writable, said before anyone sells (once, whichever screen is first).
    const QStringList notices = startnotices::pending();
    for (const QString &notice : notices)
        emit message(notice);
    startnotices::shown(notices);
    userField.clear();
    passwordField.clear();

    // Credentials never stay in the preference store: a legacy clear-text
    // password moves to the secure store, or is dropped when none answers.
    const QString legacy = prefs::get(prefs::Password);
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
    prefs::remove(prefs::Password);

    bool rememberStored = prefs::get(prefs::RememberPassword);
    QString user, password;
    if (rememberStored && secureStoreAvailable) {
        const auto u = co_await secureStore::read(kUserKey);
        if (!self)
            co_return;
        const auto p = co_await secureStore::read(kPasswordKey);
        if (!self)
            co_return;
        // A missing entry becomes an empty string, which the test before the silent sign-in below
        // turns away.
        user = u.value_or(QString());
        password = p.value_or(QString());
    }
    rememberedUser = user;
    rememberedPassword = password;

    {
        const PreferenceStore store;
        serverName = store.get(prefs::ServerName);
        cloudID = store.get(prefs::CloudID);
        profileImage = store.get(prefs::imageProfile);
        termsAccepted = store.get(prefs::termsAccepted);
        osName = store.get(prefs::OS);
        deviceID = store.get(prefs::DeviceID);
    }
    // A stored wish to remember counts only while a secure store answers; otherwise the fields
    // stay empty and the box is drawn unticked.
    remember = rememberStored && secureStoreAvailable;
    if (remember) {
        userField = user;
        passwordField = password;
    }
    emit changed();

    if (remember && !user.isEmpty() && !password.isEmpty()) {
        // The timer is bound to this object, so it does not fire once the object is destroyed.
        // With only one of the two values stored, the form is filled with that one and nothing is
        // sent.
        QTimer::singleShot(silentSignInDelayMs, this, [this] { silentSignIn(); });
    }

    // The two loads start side by side and are not waited for, so a slow server does not hold up
    // the form. ownerInfoLoaded() follows even when the load failed, because loadOwnerInfo()
    // catches its errors.
    [](QPointer<LoginScreenState> s) -> QCoro::Task<> {
        if (s)
            co_await s->loadOwnerInfo();
        if (s)
            emit s->ownerInfoLoaded();
    }(self);
    [](QPointer<LoginScreenState> s) -> QCoro::Task<> {
        if (s)
            co_await s->loadSystemInfo();
    }(self);
    // getOS() has to come before getDeviceID(), which passes on osName. Both replace the stored
    // values read above.
    getOS();
    getDeviceID();

    // setImageProfilePath() gets this folder plus a file name. With server S and cloud ID C it is
    // "S/Restaurant/Data/C/Images/Profile/", so the final slash is needed.
    profileFolder = serverName + QStringLiteral("/Restaurant/Data/") + cloudID + QStringLiteral("/Images/Profile/");
}

// Uses the remembered credentials, not the fields, so text typed during the delay is not sent. It
// leaves busy alone, so no busy layer shows and the button stays usable.
void LoginScreenState::silentSignIn()
{
    if (busy)
        return;
    // Failures of the silent sign-in show nothing; the form stays as it is.
    [](QPointer<LoginScreenState> self, QString u, QString p) -> QCoro::Task<> {
        // Errors are caught inside the coroutine because its task is dropped and nobody waits for
        // it to hear of them.
        try {
            if (self)
                co_await self->fetchLogin(u, p);
        } catch (const std::exception &e) {
            qWarning() << "silent sign-in failed:" << e.what();
        }
    }(QPointer<LoginScreenState>(this), rememberedUser, rememberedPassword);
}

// Tests run from the most specific cause to the least: a redirect, an unreadable answer, a request
// that surely did not arrive, and last one that may have arrived without an answer. The technical
// text goes to the log in each case.
QString LoginScreenState::signInFailure(const myAPI::ApiError &e)
{
    qWarning().noquote() << "sign-in failed:" << e.what();
    // A redirect's text is already the user's; the rest is the client's own.
    if (!e.redirectedFrom.isEmpty())
        return QString::fromUtf8(e.what());
    if (e.unreadable)
        return qtTrId("signin.AnswerUnreadable");
    if (!e.mayHaveArrived)
        return qtTrId("signin.NotReached");
    return qtTrId("signin.NoAnswer");
}

// The arguments are taken by value because the coroutine outlives the caller's temporary strings.
QCoro::Task<> LoginScreenState::signIn(QString user, QString password)
{
    QPointer<LoginScreenState> self(this);
    emit clearFocus();
    // Blanks around the user name are dropped, so " ab " is sent as "ab". The password is left as
    // typed, since blanks may belong to it.
    user = user.trimmed();
    if (user.isEmpty() || password.isEmpty()) {
        emit message(qtTrId("signin.EnterUserAndPassword"));
        co_return;
    }
    // A double press while a sign-in runs, or a press during a lock, does nothing.
    if (busy || isLocked())
        co_return;
    // Set before the first wait, so that a second press finds it and is turned away by the check
    // above.
    busy = true;
    emit changed();
    QString error;
    try {
        co_await fetchLogin(user, password);
    } catch (const myAPI::ApiError &e) {
        error = signInFailure(e);
    } catch (const std::exception &e) {
        qWarning().noquote() << "sign-in failed:" << e.what();
        error = qtTrId("signin.NotFinished");
    }
    if (!self)
        co_return;
    // error is empty both after a success and after a refusal by the server; fetchLogin() has
    // already given its own message for a refusal.
    if (!error.isEmpty())
        emit message(qtTrId("signin.ErrorPrefix") + error);
    // Reached after success, refusal and error alike, since the exceptions end above. Leaving busy
    // set would lock the form for good.
    busy = false;
    emit changed();
}

// Shared by both ways of signing in. Only an answer with a status can count as a failed attempt: a
// failed reply returns early and an unreadable one throws to the caller, so a network fault does
// not bring the lock closer.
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
        // onSuccess() may throw for a missing key; that passes through to the caller and is not
        // counted as a failed attempt.
        co_await onSuccess(o, user, password);
        co_return;
    }
    if (status == u"02") {
        // Counted before anything else is read: an answer without a picture
        // name must not make a wrong password free.
        const QString notStored = co_await handleFailedAttempt();
        if (!self)
            co_return;
        const QString image = myAPI::readKeyOrThrow(o, QStringLiteral("ImageFileName"));
        // With the limit at 5, failures 1 to 3 show the number, such as "(3)", the fourth warns of
        // the last try, and from the fifth on the text tells of too many wrong passwords.
        const int n = lockOut.count();
        if (n >= LoginLockOut::kMaxAttempts)
            emit message(qtTrId("error.EnterWrongPasswordManyTime") + notStored);
        else if (n == LoginLockOut::kMaxAttempts - 1)
            emit message(qtTrId("error.WarningYouHaveOneAttemptLeft") + notStored);
        else
            emit message(qtTrId("error.InvalidUserNameOrPassword") + QStringLiteral(" (%1)").arg(n) + notStored);
        emit clearFocus();
        // An answer without a picture name clears the avatar; adding an empty name to the folder
        // would give a path to no file.
        setImageProfilePath(image.isEmpty() ? QString() : profileFolder + image);
        co_return;
    }
    if (status == u"01") {
        const QString notStored = co_await handleFailedAttempt();
        if (!self)
            co_return;
        emit message(qtTrId("error.InvalidUserNameOrPassword") + QStringLiteral(" (%1)").arg(lockOut.count())
                     + notStored);
        setImageProfilePath(QString());
        emit clearFocus();
        co_return;
    }
    // Any other status counts as a failed attempt too, and its message carries the count.
    const QString notStored = co_await handleFailedAttempt();
    if (!self)
        co_return;
    emit message(qtTrId("error.ServerNotResponse") + QStringLiteral(" (%1)").arg(lockOut.count()) + notStored);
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
    // Only checks that the key is there; the value is not used here. storeStartUp() gets the whole
    // object later.
    myAPI::readKeyOrThrow(o, QStringLiteral("StartUp"));

    {
        PreferenceStore store;
        // The count starts again from 0, so failures before a success do not add up with later
        // ones.
        lockOut.reset(store);
    }
    stopLockTimer();
    setImageProfilePath(image.isEmpty() ? QString() : profileFolder + image);
    {
        PreferenceStore store;
        store.set(prefs::AccessReceipt, accessReceipt);
        store.set(prefs::AccessOrder, accessOrder);
        store.set(prefs::CancelReceipt, cancelReceipt);
        store.set(prefs::UserLevel, level);
        store.set(prefs::UserGroup, group);
    }
    emit progress(true);
    // Copied into a local before the waits below, so the storing does not depend on this object
    // still being there.
    bool keepRemember = remember && secureStoreAvailable;
    {
        signInRequest::storeStartUp(o);
        PreferenceStore store;
        store.set(prefs::IsLoggedIn, true);
        store.set(prefs::UserName, user);
    }
    if (keepRemember) {
        const bool okPassword = co_await secureStore::write(kPasswordKey, password);
        // The name is written only once the password is stored, because && stops at the first
        // failure.
        const bool okUser = okPassword && co_await secureStore::write(kUserKey, user);
        if (!okPassword || !okUser) {
            // Half-written credentials would sign the wrong thing in later.
            keepRemember = false;
            co_await secureStore::remove(kPasswordKey);
            co_await secureStore::remove(kUserKey);
        }
    } else if (secureStoreAvailable) {
        // Signing in with the box unticked also erases what an earlier sign-in had stored.
        co_await secureStore::remove(kPasswordKey);
        co_await secureStore::remove(kUserKey);
    }
    // Stores what was really kept, not what was ticked: after a failed write this is false, and
    // the next start does not look for credentials.
    prefs::set(prefs::RememberPassword, keepRemember);
    appSetting.loadSystemConfig();
    // What the last run left half saved is settled before any board shows.
    co_await startwork::ended();
    if (!self)
        co_return;
    emit clearFocus();
    // The progress dialog closes before signedIn() makes the screen start leaving.
    emit progress(false);
    emit signedIn();
}

// Returns the text to add to the failure message: empty when the count was stored, otherwise a
// warning with a leading space, so callers can append it as it is.
QCoro::Task<QString> LoginScreenState::handleFailedAttempt()
{
    PreferenceStore store;
    const int n = lockOut.handleFailedAttempt(store);
    if (n >= LoginLockOut::kMaxAttempts)
        startLockTimer();
    // Emitted before the wait for the disk, so a lock shows on the button at once.
    emit changed();
    // The count is on disk before the failure is answered: a till stopped
    // after the answer still counts the attempt. The screen goes on
    // painting meanwhile; `this` may be gone after the await.
    const bool stored = co_await store.onDisk();
    if (stored)
        co_return QString();
    qWarning().noquote() << "failed sign-in count not stored:" << store.problem();
    // Not kept, a lock-out would be lost at the next start: the user is
    // told, and what to do.
    co_return u' ' + qtTrId("signin.CountNotStored")
        .arg(QDir::toNativeSeparators(QFileInfo(PreferenceStore::currentFileName()).absolutePath()));
}

void LoginScreenState::setImageProfilePath(const QString &path)
{
    profileImage = path;
    prefs::set(prefs::imageProfile, path);
    emit changed();
}

// Reading the lock can change it: an expired one is cleared and saved by lockOut, and the
// countdown stops here. It emits nothing, so a redraw may call it freely.
bool LoginScreenState::isLocked()
{
    PreferenceStore store;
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

// The rule for Enter in the password field; redraw() applies the same two conditions to the
// button.
bool LoginScreenState::buttonEnabled() { return !busy && !isLocked(); }

void LoginScreenState::setLanguage(const QString &code)
{
    // Set before the signals, because the redraw they cause reads it to mark the language in the
    // menu. languageChanged() goes first so that the redraw after it finds the new translations.
    languageCode = code;
    prefs::set(prefs::languageCode, code);
    emit languageChanged(code);
    emit changed();
}

void LoginScreenState::acceptTerms()
{
    termsAccepted = true;
    prefs::set(prefs::termsAccepted, true);
    emit changed();
}

void LoginScreenState::startLockTimer()
{
    m_lockTimer.start();
}

void LoginScreenState::stopLockTimer() { m_lockTimer.stop(); }

// Copies the shop's settings into the preferences for other screens to read. An empty answer or an
// error leaves the earlier values as they were. After the wait it uses no member, so it needs no
// check that the object still exists.
QCoro::Task<> LoginScreenState::loadOwnerInfo()
{
    try {
        const QList<OwnerModel> owners = co_await myAPI::getOwnerInfo();
        if (owners.isEmpty())
            co_return;
        const OwnerModel &o = owners.first();
        PreferenceStore store;
        store.set(prefs::OwnerName, o.name);
        store.set(prefs::ServiceCharge, o.serviceCharge);
        store.set(prefs::TaxID, o.taxID);
        store.set(prefs::TaxType, o.taxType);
        store.set(prefs::TaxRate, o.taxRate);
        store.set(prefs::pos_print_order, o.posPrintOrder);
        store.set(prefs::pos_checkout_show_kds, o.posCheckoutShowKds);
        store.set(prefs::ReceiptMixItem, o.receiptMixItem);
        store.set(prefs::OpenDrawer, o.openDrawer);
        store.set(prefs::OrderShowTable, o.orderShowTable);
        store.set(prefs::CrossPrintOrder, o.crossPrintOrder);
        store.set(prefs::CrossPrintReceipt, o.crossPrintReceipt);
    } catch (const std::exception &e) {
        qWarning() << "shop record not loaded:" << e.what();
    }
}

// Works like loadOwnerInfo(): only the first entry is used, and a failure is logged while the
// stored date and time stay.
QCoro::Task<> LoginScreenState::loadSystemInfo()
{
    try {
        const QList<ServerInfoModel> info = co_await myAPI::getSystemInfo();
        if (info.isEmpty())
            co_return;
        PreferenceStore store;
        store.set(prefs::ServerDate, info.first().sysDate);
        store.set(prefs::ServerTime, info.first().sysTime);
    } catch (const std::exception &e) {
        qWarning() << "server date not loaded:" << e.what();
    }
}

void LoginScreenState::getOS()
{
    osName = deviceIdentity::osName();
    prefs::set(prefs::OS, osName);
}

void LoginScreenState::getDeviceID()
{
    PreferenceStore store;
    // Passes in the ID loaded by doInitial() and keeps the one that comes back.
    deviceID = deviceIdentity::refresh(store, osName, deviceID);
}
