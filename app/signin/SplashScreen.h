#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class CircleAvatar;
class QLabel;
class SplashScreenState;

// The first page: logo, name, version and a spinner, laid out over
// SplashScreenState, which signs a remembered user in silently after 3 s or
// moves on to the sign-in screen.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    SplashScreenState *state() const { return m_state; }
    bool greetingShown() const { return m_greeting; }

private:
    void showVersion();
    void showGreeting(const QString &picture, const QString &user);
    QCoro::Task<> openHome();
    void openSignIn();

    SplashScreenState *m_state = nullptr;
    bool m_greeting = false;
    QWidget *m_head = nullptr;
    CircleAvatar *m_avatar = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_versionLabel = nullptr;
};
