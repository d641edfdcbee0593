#include "SplashScreen.h"

#include "CircleAvatar.h"
#include "HomePage.h"
#include "SecureStore.h"
#include "SignInRequest.h"
#include "shell/Spinner.h"
#include "client/ApiCore.h"
#include "shell/AppSetting.h"
#include "shell/AudioPlay.h"
#include "shell/Defaults.h"
#include "shell/Navigator.h"
#include "shell/Utils.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int g_waitMs = 3000;
int g_greetingMs = 2500;
constexpr int kCrossFadeMs = 400;
} // namespace

void SplashScreen::setDelays(int waitMs, int greetingMs)
{
    g_waitMs = waitMs;
    g_greetingMs = greetingMs;
}

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("splashLogo"));
    const QPixmap round = assetPixmap(QStringLiteral("assets/icons/ic_logo_round.png"));
    m_logo->setPixmap(!round.isNull() ? round.scaledToWidth(120, Qt::SmoothTransformation)
                                      : QIcon(QStringLiteral(":/assets/images/logo.svg")).pixmap(120, 120));
    m_logo->setAlignment(Qt::AlignCenter);
    m_avatar = new CircleAvatar(120, this);
    m_avatar->setBorder(3);
    m_avatar->setFallback(!round.isNull() ? round : QIcon(QStringLiteral(":/assets/images/logo.svg")).pixmap(120, 120));
    m_avatar->hide();
    m_name = new QLabel(qtTrId("app.AppName"), this);
    m_name->setObjectName(QStringLiteral("splashName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
    // Logo and name sit in one box so the greeting can cross-fade them as a whole.
    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("splashHead"));
    auto *head = new QVBoxLayout(m_head);
    head->setContentsMargins(0, 0, 0, 0);
    m_logo->setParent(m_head);
    m_avatar->setParent(m_head);
    m_name->setParent(m_head);
    head->addWidget(m_logo, 0, Qt::AlignCenter);
    head->addWidget(m_avatar, 0, Qt::AlignCenter);
    head->addWidget(m_name);
    layout->addWidget(m_head);
    layout->addWidget(new Spinner(this), 0, Qt::AlignCenter);
    layout->addStretch();
    m_versionLabel = new QLabel(qtTrId("app.Version"), this);
    m_versionLabel->setObjectName(QStringLiteral("splashVersion"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setStyleSheet(QStringLiteral("color: grey; font-size: 16pt;"));
    auto *maker = new QLabel(QStringLiteral("© Brontel POS"), this);
    maker->setAlignment(Qt::AlignCenter);
    maker->setStyleSheet(QStringLiteral("color: grey; font-size: 12pt;"));
    layout->addWidget(m_versionLabel);
    layout->addWidget(maker);

    QTimer::singleShot(0, this, &SplashScreen::loadPackageInfo);
    navigateToHome();
}

void SplashScreen::loadPackageInfo()
{
    m_version = QCoreApplication::applicationVersion();
    if (m_version.isEmpty())
        m_version = QStringLiteral(BRONTEL_VERSION);
    m_versionLabel->setText(m_version.isEmpty() ? qtTrId("app.Version")
                                                : qtTrId("app.Version") + u' ' + m_version);
}

void SplashScreen::showGreeting(const QString &picture, const QString &user)
{
    // The old logo and name stay on top as a still picture and fade out while
    // the avatar and the user id fade in underneath.
    auto *before = new QLabel(this);
    before->setObjectName(QStringLiteral("splashFadeOut"));
    before->setPixmap(m_head->grab());
    before->setGeometry(m_head->geometry());

    m_greeting = true;
    m_logo->hide();
    m_avatar->setAddress(picture);
    m_avatar->show();
    m_name->setText(user);
    m_name->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));

    auto *fadeIn = new QGraphicsOpacityEffect(m_head);
    fadeIn->setOpacity(0.0);
    m_head->setGraphicsEffect(fadeIn);
    auto *fadeOut = new QGraphicsOpacityEffect(before);
    before->setGraphicsEffect(fadeOut);
    before->show();
    before->raise();

    auto *group = new QParallelAnimationGroup(this);
    auto *in = new QPropertyAnimation(fadeIn, "opacity", group);
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    in->setDuration(kCrossFadeMs);
    auto *out = new QPropertyAnimation(fadeOut, "opacity", group);
    out->setStartValue(1.0);
    out->setEndValue(0.0);
    out->setDuration(kCrossFadeMs);
    connect(group, &QAbstractAnimation::finished, this, [this, before] {
        before->deleteLater();
        m_head->setGraphicsEffect(nullptr); // plain painting again
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<bool> SplashScreen::tryAutoLogin(QString serverName, QString cloudID, QString userID, QString password)
{
    try {
        const myAPI::Reply reply = co_await signInRequest::post(serverName, cloudID, userID, password, 10000);
        if (!reply.ok())
            co_return false;
        // The silent sign-in only proves the credentials: of the answer it
        // keeps the start-up menu, whatever the verdict.
        const QJsonObject o = myAPI::readJsonObjectOrThrow(reply);
        signInRequest::storeStartUp(o);
        co_return signInRequest::status(o) == u"00";
    } catch (const std::exception &e) {
        qWarning() << "Auto-login request failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<> SplashScreen::navigateToHome()
{
    QPointer<SplashScreen> self(this);
    co_await Utils::sleepMs(g_waitMs);
    if (!self)
        co_return;
    try {
        if (prefs::get(prefs::RememberPassword)) {
            const QString user = (co_await secureStore::read(QStringLiteral("saved_username"))).value_or(QString());
            const QString password = (co_await secureStore::read(QStringLiteral("user_password"))).value_or(QString());
            if (self && !user.isEmpty() && !password.isEmpty()) {
                const QString server = defaults::storedServerName();
                const QString cloud = defaults::storedCloudId();
                const bool ok = co_await tryAutoLogin(server, cloud, user, password);
                if (ok && self) {
                    appSetting.loadSystemConfig();
                    const QString picture = prefs::get(prefs::imageProfile);
                    if (!picture.isEmpty()) {
                        self->showGreeting(picture, user);
                        co_await Utils::sleepMs(g_greetingMs);
                        if (!self)
                            co_return;
                    }
                    co_await AudioPlay::playLogin();
                    if (self) {
                        if (Navigator *nav = Navigator::of(self))
                            nav->replace(new HomePage);
                    }
                    co_return;
                }
            }
        }
    } catch (const std::exception &e) {
        qWarning() << "SplashScreen auto-login error:" << e.what();
    }
    if (self) {
        if (Navigator *nav = Navigator::of(self))
            nav->replaceNamed(QStringLiteral("/home"));
    }
}
