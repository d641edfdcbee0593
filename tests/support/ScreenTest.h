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

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractScrollArea;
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
    // The folder of the preference store the test's till uses.
    QString preferenceFolder() const;

    // Closes every dialog a case left open, so the next one starts on the screen alone.
    static void closeDialogs();
    // The red snack bar's text shown now anywhere, or "".
    static QString snackText();
    // Waits (processing events) until the snack bar shows some text; "" after ms.
    static QString waitForSnack(int ms = 10000);
    // Asks a list to read its data again as a user would: "drag" pulls it
    // down from its top with the mouse (a finger's drag arrives the same
    // way), "button" presses the page's refresh button, "F5" the key.
    static void refreshAs(const QString &how, QAbstractScrollArea *list);
    // The column "how" of a _data function with those three ways.
    static void refreshRows();

private:
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    QString m_error;
};

// Every snack bar shown while it lives, in order, and whether it was the blue
// success bar, so a message replaced by a later one is still seen.
class SnackRecorder : public QObject {
public:
    SnackRecorder();
    ~SnackRecorder() override;
    QStringList texts() const { return m_texts; }
    QList<bool> successes() const { return m_successes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_texts;
    QList<bool> m_successes;
};

} // namespace brontel::test
