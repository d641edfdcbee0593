#pragma once
// The one fixture of screen tests: the demo shop on a free port, preferences
// in a temporary folder pointed at it, the texts of the chosen language, and a
// user signed in through the app's own sign-in steps. States are driven
// without a window; widgets run under the offscreen platform.
//
//     brontel::test::ScreenTest env;                 // in initTestCase
//     QVERIFY2(env.signInAs("cashier"), qPrintable(env.errorText()));
//     ConfirmDialog::setNextAnswers({true});          // the next question: Yes
//     QTRY_COMPARE(env.snackText(), qtTrId("..."));

#include "ServiceFixture.h"

#include <QString>

#include <memory>

class QWidget;

namespace brontel::test {

class ScreenTest {
public:
    explicit ScreenTest(ServiceFixture::Options options = {});
    ~ScreenTest();

    ServiceFixture &service() { return *m_service; }
    bool isRunning() const;
    QString errorText() const;

    // Signs in as the sign-in screen does (shop record, device identifier,
    // rights and start-up code into the preferences, then AppSetting
    // reloaded). false, with errorText(), when the service refused.
    bool signInAs(const QString &user, const QString &language = QStringLiteral("en"));
    // A stable device identifier for this test ("TEST" + a number by default).
    void useDevice(const QString &deviceId);

    // The red snack bar's text shown now anywhere, or "".
    static QString snackText();
    // Waits (processing events) until the snack bar shows some text; "" after ms.
    static QString waitForSnack(int ms = 10000);

private:
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    QString m_error;
};

} // namespace brontel::test
