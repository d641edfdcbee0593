#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// What the start screen does besides drawing: after a pause it signs a
// remembered user in silently, or says the sign-in screen comes next.
// SplashScreen shows what this says.
class SplashScreenState : public QObject
{
    Q_OBJECT
public:
    explicit SplashScreenState(QObject *parent = nullptr);

    // The app's version, "" when the build carries none.
    QString version;
    // The remembered user once the greeting shows, else "".
    QString greetingUser;

    // The pause before the silent sign-in and the greeting's (tests shorten both).
    static void setDelays(int waitMs, int greetingMs);

    // True when the service signed the user in; stores StartApp/StartUp on
    // every 200 answer. Never throws: failures answer false.
    static QCoro::Task<bool> tryAutoLogin(QString serverName, QString cloudID, QString userID, QString password);

    // Waits, then signs the remembered user in: greeting() when the shop has
    // the user's picture, then signedIn(); otherwise signInNeeded().
    QCoro::Task<> run();

signals:
    void greeting(const QString &picture, const QString &user);
    void signedIn();     // the home page comes next
    void signInNeeded(); // the sign-in screen comes next
};
