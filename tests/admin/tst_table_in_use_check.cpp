// Before a table is taken out of use, the tables with open orders are read
// (GetTableOrderView) with the protocol's fields in the protocol's order:
// the zone first, then the display switch.
#include "CallRunner.h"
#include "ChangedPreference.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"

#include "admin/SeatState.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace brontel::test;

class TestTableInUseCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Brontel");
        QCoreApplication::setApplicationName("Brontel");
        PreferenceStore::useIniFormat();
    }

    void openOrdersAreReadZoneFirst()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        PreferenceStore::useFolder(folder.path());
        LocalResponder service;
        prefs::set(prefs::ServerName, service.base());
        prefs::set(prefs::CloudID, QStringLiteral("shop1"));
        // A table with an open order: the delete stops at the check.
        service.body = R"([{"TableNo":"5","TableName":"T5","PersonQty":"2","Total_Amount":"120",)"
                       R"("Discount_Amount":"0","Allow_Discount_Amount":"120"}])";
        SeatState seats;
        QSignalSpy messages(&seats, &SeatState::message);
        AWAIT(deleted, seats.deleteData(QStringLiteral("5"), QStringLiteral("T5")));
        QVERIFY(!deleted);
        QCOMPARE(service.requests.size(), 1);
        const Request &check = service.requests.first();
        QVERIFY2(check.path.endsWith("/GetTableOrderView.php"), check.path);
        QStringList names;
        const QUrlQuery form(QString::fromUtf8(check.body));
        for (const auto &item : form.queryItems())
            names << item.first;
        QCOMPARE(names, (QStringList{"sDBF", "sZoneID", "sShowTable"}));
        QCOMPARE(form.queryItemValue(QStringLiteral("sZoneID")), QString());
        QCOMPARE(form.queryItemValue(QStringLiteral("sShowTable")), QStringLiteral("0"));
        QCOMPARE(messages.last().first().toString(), qtTrId("admin.TableHasOpenOrder").arg(QStringLiteral("T5")));
    }
};

QTEST_GUILESS_MAIN(TestTableInUseCheck)
#include "tst_table_in_use_check.moc"
