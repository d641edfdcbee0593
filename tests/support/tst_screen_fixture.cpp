// The screen-test fixture signs users in as the app does, and questions can
// be answered before they are asked.
#include "ScreenTest.h"

#include "CallRunner.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/PreferenceStore.h"

#include <QTest>

// One fixture, started once, serves every case, so each data row signs in itself before reading
// the settings and preferences that sign-in leaves behind.
class TestScreenFixture : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        // A failure here makes Qt Test skip the test functions, so none of them uses a fixture
        // that is not running.
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
    }

    void signsInWithTheUsersRights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("accessReceipt");
        QTest::newRow("owner") << "owner" << "Y";
        QTest::newRow("waiter") << "waiter" << "N";
    }
    void signsInWithTheUsersRights()
    {
        QFETCH(QString, user);
        QFETCH(QString, accessReceipt);
        QVERIFY2(m_env->signInAs(user), qPrintable(m_env->errorText()));
        QCOMPARE(appSetting.userName, user);
        // A right that was never stored reads as empty, matching neither "Y" nor "N", so the
        // waiter's row needs a real "N".
        QCOMPARE(prefs::stored(prefs::AccessReceipt).value_or(QString()), accessReceipt);
        QVERIFY(!appSetting.deviceID.isEmpty());
    }

    void questionsAnsweredInAdvance()
    {
        // Queued before either question is asked: ask() takes true, then askDelete() takes false.
        ConfirmDialog::setNextAnswers({true, false});
        auto yes = brontel::test::run(ConfirmDialog::ask(nullptr, QStringLiteral("t"), QStringLiteral("q")));
        auto no = brontel::test::run(ConfirmDialog::askDelete(nullptr));
        QVERIFY(yes.value && *yes.value);
        // The value is tested first, so a call that gave no answer cannot pass as a "no".
        QVERIFY(no.value && !*no.value);
        QCOMPARE(ConfirmDialog::pendingAnswers(), 0);
    }
};

QTEST_MAIN(TestScreenFixture)
#include "tst_screen_fixture.moc"
