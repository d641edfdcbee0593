#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class CircleAvatar;
class QLabel;

// The first page: logo, name, version and a spinner; after 3 s it signs a
// remembered user in silently or moves on to the sign-in screen.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    // True when the service signed the user in; stores StartApp/StartUp on
    // every 200 answer. Never throws: failures answer false.
    static QCoro::Task<bool> tryAutoLogin(QString serverName, QString cloudID, QString userID, QString password);

    // The waits, shortened by tests.
    static void setDelays(int waitMs, int greetingMs);

    QString version() const { return m_version; }
    bool greetingShown() const { return m_greeting; }

private:
    void loadPackageInfo();
    QCoro::Task<> navigateToHome();
    void showGreeting(const QString &picture, const QString &user);

    QString m_version;
    bool m_greeting = false;
    QWidget *m_head = nullptr;
    CircleAvatar *m_avatar = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_versionLabel = nullptr;
};
