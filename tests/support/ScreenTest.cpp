#include "ScreenTest.h"

#include "CallRunner.h"
#include "signin/LoginScreenState.h"
#include "shell/AppSetting.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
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

QString ScreenTest::errorText() const { return m_error.isEmpty() ? m_service->errorText() : m_error; }

void ScreenTest::useDevice(const QString &deviceId)
{
    QSettings().setValue(QStringLiteral("DeviceID"), deviceId);
    appSetting.loadSystemConfig();
}

bool ScreenTest::signInAs(const QString &user, const QString &language)
{
    if (!isRunning())
        return false;
    Translation::instance().switchLanguage(language);
    QSettings().setValue(QStringLiteral("termsAccepted"), true);
    LoginScreenState state;
    state.termsAccepted = true;
    run(state.doInitial());
    // doInitial starts the shop record's copy without waiting for it; a test
    // reads what that copy wrote, so it waits here.
    run(state.loadOwnerInfo());
    QSignalSpy done(&state, &LoginScreenState::signedIn);
    QSignalSpy refused(&state, &LoginScreenState::message);
    run(state.signIn(user, m_service->demoPassword()));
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

QString ScreenTest::snackText()
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"SnackBar" && w->isVisible())
            if (auto *label = qobject_cast<QLabel *>(w))
                return label->text();
    return {};
}

QString ScreenTest::waitForSnack(int ms)
{
    QString text;
    spinUntil([&] { return !(text = snackText()).isEmpty(); }, ms);
    return text;
}

} // namespace brontel::test
