/*
 * Runs a screen test against a service fixture: it prepares preferences, signs a user in through
 * the login screen's own state object, and drives or observes widgets. Preferences are sandboxed
 * only once the service runs, and signing in needs both. Waiting is done by spinning the event
 * loop until a signal or text turns up, with a time limit. Snack messages can be polled one at a
 * time or recorded application-wide as they are shown.
 */
#include "ScreenTest.h"

#include "CallRunner.h"
#include "SnackText.h"
#include "signin/LoginScreenState.h"
#include "shell/AppSetting.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace brontel::test {

ScreenTest::ScreenTest(ServiceFixture::Options options)
    : m_service(std::make_unique<ServiceFixture>(options))
{
    if (m_service->isRunning())
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
    else
        m_error = m_service->errorText();
}

ScreenTest::~ScreenTest() = default;

bool ScreenTest::isRunning() const { return m_service->isRunning(); }

// A failure noted here, such as a refused sign-in, takes precedence over the service's own text.
QString ScreenTest::errorText() const { return m_error.isEmpty() ? m_service->errorText() : m_error; }

void ScreenTest::useDevice(const QString &deviceId)
{
    prefs::set(prefs::DeviceID, deviceId);
    appSetting.loadSystemConfig();
}

QString ScreenTest::preferenceFolder() const
{
    return m_prefs ? m_prefs->path() : QString();
}

bool ScreenTest::signInAs(const QString &user, const QString &language)
{
    if (!isRunning())
        return false;
    Translation::instance().switchLanguage(language);
    prefs::set(prefs::termsAccepted, true);
    LoginScreenState state;
    state.termsAccepted = true;
    // The spy is attached before doInitial runs, so a copy that finishes during that call is still
    // counted.
    QSignalSpy copied(&state, &LoginScreenState::ownerInfoLoaded);
    run(state.doInitial());
    // doInitial starts the shop record's copy without waiting for it. A test
    // reads what that copy wrote, and sets its own service charge or tax
    // after: it waits for that very copy, which would otherwise land late
    // and put the shop's service charge back under the test.
    spinUntil([&] { return !copied.isEmpty(); }, 30000);
    if (copied.isEmpty()) {
        m_error = QStringLiteral("the shop record was not read");
        return false;
    }
    QSignalSpy done(&state, &LoginScreenState::signedIn);
    QSignalSpy refused(&state, &LoginScreenState::message);
    run(state.signIn(user, m_service->demoPassword()));
    // Ends on whichever comes first, success or a message. Success is tested first below, so a
    // message arriving beside it does not fail the sign-in.
    spinUntil([&] { return !done.isEmpty() || !refused.isEmpty(); }, 30000);
    if (done.isEmpty()) {
        m_error = refused.isEmpty() ? QStringLiteral("sign-in did not finish")
                                    : refused.first().first().toString();
        return false;
    }
    appSetting.loadSystemConfig();
    appSetting.loadSaleConfig();
    return true;
}

void ScreenTest::closeDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) && w->isVisible())
            w->close();
}

QString ScreenTest::snackText()
{
    return brontel::test::latestSnackText();
}

QString ScreenTest::waitForSnack(int ms)
{
    QString text;
    // The text is kept from the very check that ended the wait, so a snack that vanishes right
    // after is still returned. On timeout the result is empty.
    spinUntil([&] { return !(text = snackText()).isEmpty(); }, ms);
    return text;
}

void ScreenTest::refreshAs(const QString &how, QAbstractScrollArea *list)
{
    if (how == u"drag") {
        QWidget *viewport = list->viewport();
        const int x = viewport->width() / 2;
        // The pull goes from y = 4 to y = 244 in 24 moves of 10 pixels, 10 ms apart, so the list
        // sees a gradual drag and not one jump.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(x, 4));
        for (int y = 14; y <= 244; y += 10)
            QTest::mouseMove(viewport, QPoint(x, y), 10);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(x, 244), 10);
        return;
    }
    if (how == u"F5") {
        QWidget *window = list->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Key handling depends on the active window and focus; failing to activate only warns, and
        // the key is sent anyway.
        if (!QTest::qWaitForWindowActive(window))
            qWarning() << "window not active for F5";
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F5);
        return;
    }
    // Every value other than "drag" and "F5" lands here, including a misspelt one. The button is
    // matched by its translated accessible name, so the lookup follows the current language.
    const QString name = qtTrId("app.Refresh");
    for (QAbstractButton *b : list->window()->findChildren<QAbstractButton *>())
        if (b->accessibleName() == name && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    // QFAIL records the failure and leaves only this function; the calling test carries on unless
    // it checks for that.
    QFAIL("no refresh button");
}

void ScreenTest::refreshRows()
{
    QTest::addColumn<QString>("how");
    // These strings must stay the ones refreshAs() compares with.
    for (const char *how : {"drag", "button", "F5"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

SnackRecorder::SnackRecorder() { qApp->installEventFilter(this); }

SnackRecorder::~SnackRecorder() { qApp->removeEventFilter(this); }

bool SnackRecorder::eventFilter(QObject *watched, QEvent *event)
{
    // The text is read at the moment of showing, so a snack later replaced is still recorded. Both
    // lists grow together, which keeps their indexes paired.
    if (event->type() == QEvent::Show && watched->objectName() == u"SnackBar")
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            m_texts << label->text();
            m_successes << label->property("success").toBool();
        }
    // False lets the event travel on, so recording does not alter what the application does.
    return false;
}

} // namespace brontel::test
