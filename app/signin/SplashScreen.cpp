/*
 * Joins the drawn start page to the state object that decides what comes next. Logic adds the
 * avatar to the page's head, connects the state's three signals and starts run(): greeting
 * cross-fades the head, signedIn replaces the page with HomePage, signInNeeded goes to the route
 * /home. The constructor and attach() both build the same Logic as a child of the view. The view
 * can end during a wait, so openHome() works on guarded pointers and locals.
 */
#include "SplashScreen.h"

#include "CircleAvatar.h"
#include "HomePage.h"
#include "SplashScreenState.h"
#include "StartNotices.h"
#include "shell/AudioPlay.h"
#include "shell/Navigator.h"
#include "shell/Utils.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCrossFadeMs = 400;
} // namespace

// What the page does, on a view it does not own: a child of the view, so it
// ends with it.
class SplashScreen::Logic : public QObject
{
public:
    explicit Logic(SplashView *view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("splashLogic"));
        m_avatar = new CircleAvatar(120, view->head());
        m_avatar->setBorder(3);
        m_avatar->setFallback(view->mark());
        m_avatar->hide();
        // Index 1 is the place between the logo and the name, so the avatar stands where the logo
        // was once that is hidden.
        view->headLayout()->insertWidget(1, m_avatar, 0, Qt::AlignCenter);
        m_avatar->stackUnder(view->name());
        m_state = new SplashScreenState(this);
        connect(m_state, &SplashScreenState::greeting, this, &Logic::showGreeting);
        connect(m_state, &SplashScreenState::signedIn, this, &Logic::openHome);
        connect(m_state, &SplashScreenState::signInNeeded, this, &Logic::openSignIn);
        // Runs when control is back in the event loop, not while the page is still being
        // constructed.
        QTimer::singleShot(0, this, &Logic::showVersion);
        // Comes after the connections so that no signal is missed. The task is not awaited; the
        // coroutine goes on by itself.
        m_state->run();
    }

    SplashScreenState *m_state = nullptr;
    bool m_greeting = false;

private:
    void showVersion()
    {
        const QString version = m_state->version;
        m_view->versionLabel()->setText(version.isEmpty() ? qtTrId("app.Version")
                                                          : qtTrId("app.Version") + u' ' + version);
    }

    void showGreeting(const QString &picture, const QString &user)
    {
        QWidget *head = m_view->head();
        // The old logo and name stay on top as a still picture and fade out
        // while the avatar and the user id fade in underneath.
        auto *before = new QLabel(m_view);
        before->setObjectName(QStringLiteral("splashFadeOut"));
        // Grabbed before the logo is hidden and the name changed; taken later, the picture would
        // already show the new head.
        before->setPixmap(head->grab());
        // Both are children of the view, so the head's geometry places the picture exactly over
        // it.
        before->setGeometry(head->geometry());

        m_greeting = true;
        m_view->logo()->hide();
        m_avatar->setAddress(picture);
        m_avatar->show();
        m_view->name()->setText(user);
        QFont f;
        f.setPointSize(18);
        f.setWeight(QFont::Bold);
        m_view->name()->setFont(f);

        auto *fadeIn = new QGraphicsOpacityEffect(head);
        // Transparent before the animation starts, else the new head could be painted in full for
        // a frame.
        fadeIn->setOpacity(0.0);
        head->setGraphicsEffect(fadeIn);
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
        QPointer<QWidget> headAlive(head);
        // The still picture is used up and removed. The head is guarded because it belongs to the
        // view, and clearing its effect also deletes fadeIn.
        connect(group, &QAbstractAnimation::finished, this, [headAlive, before] {
            before->deleteLater();
            if (headAlive)
                headAlive->setGraphicsEffect(nullptr); // plain painting again
        });
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QCoro::Task<> openHome()
    {
        // The view, and this object with it, may be deleted while the sound plays. After the wait
        // the guard is asked instead of m_view, which would then dangle.
        QPointer<SplashView> view(m_view);
        co_await AudioPlay::playLogin();
        if (!view)
            co_return;
        Navigator *nav = Navigator::of(view);
        if (!nav)
            co_return;
        QPointer<HomePage> home = new HomePage;
        // The start page may go away from here on, so the rest uses locals and no members.
        nav->replace(home);
        // Signed in by the start screen, the sign-in screen is never built:
        // the journal's notices of this start are said over the home page.
        const QStringList notices = startnotices::pending();
        if (notices.isEmpty() || !home)
            co_return;
        co_await Utils::showMessageDialog(home, notices.join(QStringLiteral("\n\n")),
                                          qtTrId("signin.JournalNoticeTitle"));
        // Seen (the dialog is closed): not said at the next start.
        startnotices::shown(notices);
    }

    void openSignIn()
    {
        if (Navigator *nav = Navigator::of(m_view))
            nav->replaceNamed(QStringLiteral("/home"));
    }

    SplashView *m_view;
    CircleAvatar *m_avatar = nullptr;
};

SplashScreen::SplashScreen(QWidget *parent) : SplashView(parent)
{
    m_logic = new Logic(this);
}

// The caller gets only the state; the Logic belongs to the view and is deleted with it. Call it
// once for a view: a second call would add another avatar and a second run().
SplashScreenState *SplashScreen::attach(SplashView *view)
{
    return (new Logic(view))->m_state;
}

SplashScreenState *SplashScreen::state() const { return m_logic->m_state; }

bool SplashScreen::greetingShown() const { return m_logic->m_greeting; }
