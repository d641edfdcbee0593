#pragma once
#include "LoginLockOut.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace myAPI {
struct ApiError;
}

// Everything the sign-in screen does that is not drawing: the lock-out, the
// sign-in request, what a success stores, remembered credentials and the
// terminal identity loads. The widget (LoginScreen) shows what this says.
class LoginScreenState : public QObject
{
    Q_OBJECT
public:
    explicit LoginScreenState(QObject *parent = nullptr,
                              LoginLockOut::Clock clock = [] { return QDateTime::currentDateTime(); });
    ~LoginScreenState() override;

    // What the form shows.
    QString languageCode = QStringLiteral("th");
    bool remember = false;
    bool busy = false;
    bool termsAccepted = false;
    bool secureStoreAvailable = false; // false: remembering is off and the box says so
    QString profileImage;              // picture address, "" for the default avatar
    QString profileFolder;
    QString serverName;
    QString cloudID;
    QString osName = QStringLiteral("web");
    QString deviceID;
    QString rememberedUser;
    QString rememberedPassword;
    QString userField;                 // filled from remembered credentials at start
    QString passwordField;
    LoginLockOut lockOut;

    // The start-up steps; when remembered credentials exist, the silent sign-in
    // runs 500 ms later (unless a button sign-in is busy).
    QCoro::Task<> doInitial();
    // The sign-in button (already stripped of nothing: the rules apply here).
    QCoro::Task<> signIn(QString user, QString password);
    // Posts Login.php and handles the answer; throws myAPI::ApiError on a
    // transport failure, a body that is not an object or a missing key.
    QCoro::Task<> fetchLogin(QString user, QString password);
    // What a sign-in that got no usable answer tells, translated.
    static QString signInFailure(const myAPI::ApiError &e);

    bool isLocked();
    QString remainingLockText() const { return lockOut.remainingLockText(); }
    // The sign-in button's label for the state in hand.
    QString buttonText();
    bool buttonEnabled();

    void setLanguage(const QString &code);
    void acceptTerms();

    // The terminal identity and shop context loads, each on its own.
    QCoro::Task<> loadOwnerInfo();
    QCoro::Task<> loadSystemInfo();
    void getOS();
    void getDeviceID();

    void startLockTimer();
    void stopLockTimer();
    bool lockTimerRunning() const { return m_lockTimer.isActive(); }

    // The terms page and the silent sign-in delay (tests shorten it).
    static QString termsUrl();
    int silentSignInDelayMs = 500;

signals:
    void changed();
    void message(const QString &text);   // red snack bar
    void clearFocus();
    void focusPassword();
    void progress(bool show);
    void signedIn();                     // the success steps are done
    void ownerInfoLoaded();              // doInitial's copy of the shop record ended, copied or not
    void languageChanged(const QString &code);

private:
    // Counts a refusal and waits for the count to be on disk: "" when it is,
    // else what the user is told about it (with a space before it).
    QCoro::Task<QString> handleFailedAttempt();
    QCoro::Task<> onSuccess(QJsonObject reply, QString user, QString password);
    void setImageProfilePath(const QString &path);
    void silentSignIn();

    QTimer m_lockTimer;
};
