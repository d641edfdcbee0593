// A new payment type (record id "-1") is numbered by the service, so its
// read-back looks among the rows that were not there before the write: an
// older payment type of the same name never makes an unsaved one read as
// saved. Against the stand-in; a list that cannot be read first sends nothing.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"
#include "UndoOnExit.h"

#include "admin/PaymentTypeState.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using namespace brontel::test;

class TestPaymentTypeAdded : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    int countNamed(const QString &name) const
    {
        return m_service->scalar("SELECT COUNT(*) FROM payment_type WHERE Description = ?1", {name}).toInt();
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);   // the app's names, INI
        PreferenceStore::useIniFormat();
    }

    // An older row of the same name and kind stands; the service takes the
    // new one (stored) or ignores it (not stored). Only a stored one is saved.
    void newPaymentTypeIsTheRowNotThereBefore_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept by the service") << true;
        QTest::newRow("ignored by the service") << false;
    }
    void newPaymentTypeIsTheRowNotThereBefore()
    {
        QFETCH(bool, kept);
        const QString name = QStringLiteral("Gift card");
        PaymentTypeState list;
        if (countNamed(name) == 0) {
            PaymentTypeModel first = list.newRecord();
            first.type = QStringLiteral("CS");
            first.description = name;
            AWAIT(saved, list.saveData(first));
            QVERIFY(saved);
        }
        const int before = countNamed(name);
        UndoOnExit dropTrigger(*m_service, "DROP TRIGGER IF EXISTS no_new_payment_type");
        if (!kept)
            QVERIFY(m_service->exec("CREATE TRIGGER no_new_payment_type BEFORE INSERT ON payment_type "
                                    "BEGIN SELECT RAISE(IGNORE); END"));
        PaymentTypeModel again = list.newRecord();
        again.type = QStringLiteral("CS");
        again.description = name;
        QSignalSpy messages(&list, &PaymentTypeState::message);
        AWAIT(saved, list.saveData(again));
        QCOMPARE(countNamed(name), kept ? before + 1 : before);
        QCOMPARE(saved, kept);
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.first().first().toString(), kept ? qtTrId("app.Save") : qtTrId("admin.PaymentTypeNotSaved"));
    }

    // Without the list from before the write, a new row could not be told
    // from an old one: the save stops before anything is sent.
    void unreadListSendsNothing()
    {
        LocalResponder down;
        down.status = 500;
        down.body = QByteArray();
        auto viaDown = changedPreference(prefs::ServerName, down.base());
        PaymentTypeState list;
        PaymentTypeModel record = list.newRecord();
        record.type = QStringLiteral("CS");
        record.description = QStringLiteral("Staff meal");
        QSignalSpy messages(&list, &PaymentTypeState::message);
        AWAIT(saved, list.saveData(record));
        QVERIFY(!saved);
        QCOMPARE(messages.first().first().toString(), qtTrId("client.ServiceNotReached"));
        QCOMPARE(down.requests.size(), 1);
        QVERIFY2(down.requests.first().path.endsWith("/GetPaymentTypeListAll.php"), down.requests.first().path);
        QVERIFY(!list.busy());
    }
};

QTEST_GUILESS_MAIN(TestPaymentTypeAdded)
#include "tst_payment_type_added.moc"
