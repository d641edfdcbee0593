#include "SplashScreen.h"

#include "CircleAvatar.h"
#include "HomePage.h"
#include "SplashScreenState.h"
#include "shell/Icons.h"
#include "shell/LineLabel.h"
#include "shell/Spinner.h"
#include "shell/AudioPlay.h"
#include "shell/Navigator.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCrossFadeMs = 400;
} // namespace

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("splashLogo"));
    const QPixmap round = assetPixmap(QStringLiteral("assets/icons/ic_logo_round.png"));
    // The drawn logo is rendered once, for the page and the greeting's avatar.
    const QPixmap mark = !round.isNull() ? round : Icons::logo(120);
    m_logo->setPixmap(!round.isNull() ? round.scaledToWidth(120, Qt::SmoothTransformation) : mark);
    m_logo->setAlignment(Qt::AlignCenter);
    m_avatar = new CircleAvatar(120, this);
    m_avatar->setBorder(3);
    m_avatar->setFallback(mark);
    m_avatar->hide();
    m_name = new LineLabel(qtTrId("app.AppName"), this);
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
    m_versionLabel = new LineLabel(qtTrId("app.Version"), this);
    m_versionLabel->setObjectName(QStringLiteral("splashVersion"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setStyleSheet(QStringLiteral("color: grey; font-size: 16pt;"));
    auto *maker = new LineLabel(QStringLiteral("© Brontel POS"), this);
    maker->setAlignment(Qt::AlignCenter);
    maker->setStyleSheet(QStringLiteral("color: grey; font-size: 12pt;"));
    layout->addWidget(m_versionLabel);
    layout->addWidget(maker);

    m_state = new SplashScreenState(this);
    connect(m_state, &SplashScreenState::greeting, this, &SplashScreen::showGreeting);
    connect(m_state, &SplashScreenState::signedIn, this, &SplashScreen::openHome);
    connect(m_state, &SplashScreenState::signInNeeded, this, &SplashScreen::openSignIn);
    QTimer::singleShot(0, this, &SplashScreen::showVersion);
    m_state->run();
}

void SplashScreen::showVersion()
{
    const QString version = m_state->version;
    m_versionLabel->setText(version.isEmpty() ? qtTrId("app.Version") : qtTrId("app.Version") + u' ' + version);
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

QCoro::Task<> SplashScreen::openHome()
{
    QPointer<SplashScreen> self(this);
    co_await AudioPlay::playLogin();
    if (!self)
        co_return;
    if (Navigator *nav = Navigator::of(self))
        nav->replace(new HomePage);
}

void SplashScreen::openSignIn()
{
    if (Navigator *nav = Navigator::of(this))
        nav->replaceNamed(QStringLiteral("/home"));
}
