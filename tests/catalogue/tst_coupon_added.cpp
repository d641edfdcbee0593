// A new coupon (record id "-1") is numbered by the service, so its read-back
// looks among the rows that were not there before the write: an older coupon
// of the same name never makes an unsaved one read as saved.
#include "CallRunner.h"
#include "ServiceFixture.h"
#include "UndoOnExit.h"

#include "catalogue/CouponState.h"
#include "shell/PreferenceStore.h"

#include <QSignalSpy>
#include <QTest>

using namespace brontel::test;

// Saves a coupon whose name is already taken and holds the answer of that save against the number
// of such rows in the database. The test first makes sure that a namesake exists, then saves
// another, once as usual and once with a trigger that swallows the insert. Both data rows share
// one service, so counts are compared with the count just before the save and not with fixed
// numbers.
class TestCouponAdded : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    // Built from the running service and declared after it, so it is destroyed first.
    std::unique_ptr<PreferenceSandbox> m_prefs;

    int countNamed(const QString &name) const
    {
        return m_service
            ->scalar("SELECT COUNT(*) FROM product JOIN bo_coupon USING (RecordID) WHERE ProductName = ?1", {name})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);   // the app's names, INI
        PreferenceStore::useIniFormat();
    }

    void newCouponIsTheRowNotThereBefore_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept by the service") << true;
        QTest::newRow("ignored by the service") << false;
    }
    void newCouponIsTheRowNotThereBefore()
    {
        QFETCH(bool, kept);
        const QString name = QStringLiteral("Birthday 100");
        CouponState coupons;
        // The second data row finds the coupons of the first and skips this save.
        if (countNamed(name) == 0) {
            CouponModel first = CouponState::newCoupon();
            first.productName = name;
            first.price = QStringLiteral("100");
            AWAIT(saved, coupons.saveData(first));
            QVERIFY(saved);
        }
        const int before = countNamed(name);
        QVERIFY(before > 0);
        // IF EXISTS, because the kept row never creates the trigger.
        UndoOnExit dropTrigger(*m_service, "DROP TRIGGER IF EXISTS no_new_product");
        if (!kept)
            QVERIFY(m_service->exec("CREATE TRIGGER no_new_product BEFORE INSERT ON product "
                                    "BEGIN SELECT RAISE(IGNORE); END"));
        CouponModel again = CouponState::newCoupon();
        again.productName = name;
        again.price = QStringLiteral("100");
        QSignalSpy messages(&coupons, &CouponState::message);
        AWAIT(saved, coupons.saveData(again));
        // With one namesake before, the count must be 2 when kept and 1 when ignored.
        QCOMPARE(countNamed(name), kept ? before + 1 : before);
        QCOMPARE(saved, kept);
        if (!kept)
            QCOMPARE(messages.first().first().toString(), qtTrId("error.UnableSaveData"));
    }
};

QTEST_GUILESS_MAIN(TestCouponAdded)
#include "tst_coupon_added.moc"
