// The state of a receipt as every till reads it from the stand-in service:
// in progress, paid or cancelled; what is counted as taken; reads bounded by
// what this app has seen; a read that fails is no answer.
#include "CallRunner.h"
#include "ReceiptInProgress.h"
#include "ServiceFixture.h"

#include "client/BillApi.h"
#include "documents/ReceiptStates.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QTest>

using namespace brontel::test;
using receiptstates::State;

Q_DECLARE_METATYPE(receiptstates::State)

namespace {

QString today(const char *time)
{
    return QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time);
}

std::optional<QList<receiptstates::Receipt>> readToday()
{
    return run(receiptstates::between(today("00:00:00"), today("23:59:59"))).value.value_or(std::nullopt);
}

std::optional<receiptstates::Receipt> find(const std::optional<QList<receiptstates::Receipt>> &list, const QString &docNo)
{
    if (!list)
        return std::nullopt;
    for (const receiptstates::Receipt &r : *list)
        if (r.docNo == docNo)
            return r;
    return std::nullopt;
}

} // namespace

class TestReceiptStates : public QObject
{
    Q_OBJECT

    const QString kShop = QStringLiteral("states_shop");
    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    ServiceFixture &svc() { return *m_service; }

private slots:
    void initTestCase()
    {
        ServiceFixture::Options o;
        o.seedDemo = false;
        m_service = std::make_unique<ServiceFixture>(o);
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        QVERIFY(m_service->createCloud(kShop));
    }

    void init()
    {
        m_prefs->pointAt(*m_service);
        prefs::set(prefs::CloudID, kShop);
        prefs::set(prefs::DeviceID, QStringLiteral("TILLA"));
        svc().exec(QStringLiteral("DELETE FROM bill_header"), {}, kShop);
        svc().exec(QStringLiteral("DELETE FROM bill_payment"), {}, kShop);
        receiptstates::forgetRead();
    }

    // Each receipt's state from its header and payments; only paid ones
    // count as taken. A receipt paid in part is still in progress.
    void statesAndTotals_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<State>("state");
        QTest::newRow("header only") << "253.00" << QStringList() << false << State::InProgress;
        QTest::newRow("cash in full") << "253.00" << QStringList{"253.00"} << false << State::Paid;
        QTest::newRow("cash with change") << "253.00" << QStringList{"300"} << false << State::Paid;
        QTest::newRow("split in three with satang") << "100.01" << QStringList{"33.34", "33.34", "33.33"} << false
                                                    << State::Paid;
        QTest::newRow("split, second part missing") << "450.00" << QStringList{"115.00"} << false << State::InProgress;
        QTest::newRow("short by one satang") << "100.01" << QStringList{"100.00"} << false << State::InProgress;
        QTest::newRow("four-digit total") << "1234.50" << QStringList{"1234.5"} << false << State::Paid;
        QTest::newRow("zero total, its payment stored") << "0.00" << QStringList{"0"} << false << State::Paid;
        QTest::newRow("cancelled before its payment") << "253.00" << QStringList() << true << State::Cancelled;
        QTest::newRow("cancelled after it was paid") << "253.00" << QStringList{"253.00"} << true << State::Cancelled;
    }
    void statesAndTotals()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, payments);
        QFETCH(bool, cancelled);
        QFETCH(State, state);
        // A paid receipt beside it, as the day has them.
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS00"), QStringLiteral("100.00"), QStringLiteral("cashier")).isNull());
        QVERIFY(payReceiptInProgress(QStringLiteral("RS00"), QStringLiteral("100.00")));
        const QString till = leaveReceiptInProgress(QStringLiteral("RS01"), total, QStringLiteral("cashier"));
        QVERIFY(!till.isEmpty());
        QCOMPARE(till, svc().scalar(QStringLiteral("SELECT Title FROM pos_device WHERE DeviceID = 'TILLB'"), {}, kShop));
        for (const QString &p : payments)
            QVERIFY(payReceiptInProgress(QStringLiteral("RS01"), p));
        if (cancelled)
            QVERIFY(run(myAPI::cancelReceipt(QStringLiteral("RS01"))).value.value_or(myAPI::WriteResult{}).ok());

        const auto read = readToday();
        QVERIFY(read);
        QCOMPARE(read->size(), 2);
        const auto r = find(read, QStringLiteral("RS01"));
        QVERIFY(r);
        QCOMPARE(r->state, state);
        QCOMPARE(r->grandTotal, *Money::parse(total));
        const receiptstates::Totals totals = receiptstates::totalsOf(*read);
        const Money taken = Money::fromBaht(100) + (state == State::Paid ? r->grandTotal : Money());
        QCOMPARE(totals.taken, taken);
        QCOMPARE(totals.inProgress, state == State::InProgress ? r->grandTotal : Money());
        QCOMPARE(totals.inProgressReceipts.size(), state == State::InProgress ? 1 : 0);
        if (state == State::InProgress) {
            // Named by its till's title and the time it was started.
            QCOMPARE(r->till, till);
            QCOMPARE(r->deviceID, kStoppedTill);
            QCOMPARE(r->since(), r->docDate.mid(11, 5));
        }
        // Read afresh, one receipt says the same.
        const auto one = run(receiptstates::current(QStringLiteral("RS01"))).value.value_or(std::nullopt);
        QVERIFY(one);
        QCOMPARE(one->state, state);
    }

    // A receipt once seen paid is not read again (its payments are not
    // asked for: removed behind the app's back, it stays paid); one in
    // progress is read again each time, and is paid once its till finishes.
    void paidIsKeptInProgressIsReadAgain()
    {
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS10"), QStringLiteral("80.00"), QStringLiteral("cashier")).isNull());
        QVERIFY(payReceiptInProgress(QStringLiteral("RS10"), QStringLiteral("80.00")));
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS11"), QStringLiteral("253.00"), QStringLiteral("cashier")).isEmpty());
        receiptstates::forgetRead();
        QCOMPARE(find(readToday(), QStringLiteral("RS10"))->state, State::Paid);
        QCOMPARE(find(readToday(), QStringLiteral("RS11"))->state, State::InProgress);

        QVERIFY(svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RS10'"), {}, kShop));
        QCOMPARE(find(readToday(), QStringLiteral("RS10"))->state, State::Paid);
        QVERIFY(payReceiptInProgress(QStringLiteral("RS11"), QStringLiteral("253.00")));
        QCOMPARE(find(readToday(), QStringLiteral("RS11"))->state, State::Paid);
        // A cancel shows through the list whatever was seen before.
        QVERIFY(run(myAPI::cancelReceipt(QStringLiteral("RS10"))).value.value_or(myAPI::WriteResult{}).ok());
        QCOMPARE(find(readToday(), QStringLiteral("RS10"))->state, State::Cancelled);
        // A new app run reads from nothing: without its payments RS10's
        // header alone would be in progress, but it is cancelled.
        receiptstates::forgetRead();
        QCOMPARE(find(readToday(), QStringLiteral("RS10"))->state, State::Cancelled);
    }

    // What a till learned is kept across its starts: a receipt seen paid is
    // not read again, until the list shows it cancelled (on another till)
    // or at another total; one in progress is never kept; another shop's
    // receipt of the same number is its own.
    void paidIsKeptAcrossStarts()
    {
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS30"), QStringLiteral("80.00"), QStringLiteral("cashier")).isNull());
        QVERIFY(payReceiptInProgress(QStringLiteral("RS30"), QStringLiteral("80.00")));
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS31"), QStringLiteral("253.00"), QStringLiteral("cashier")).isEmpty());
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS32"), QStringLiteral("40.00"), QStringLiteral("cashier")).isNull());
        QVERIFY(payReceiptInProgress(QStringLiteral("RS32"), QStringLiteral("40.00")));
        QCOMPARE(find(readToday(), QStringLiteral("RS30"))->state, State::Paid);
        QCOMPARE(find(readToday(), QStringLiteral("RS31"))->state, State::InProgress);

        // A new start: RS30's payments are not read again.
        receiptstates::forgetThisRun();
        QVERIFY(svc().exec(QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RS30'"), {}, kShop));
        QCOMPARE(find(readToday(), QStringLiteral("RS30"))->state, State::Paid);
        QVERIFY(payReceiptInProgress(QStringLiteral("RS31"), QStringLiteral("253.00")));
        QCOMPARE(find(readToday(), QStringLiteral("RS31"))->state, State::Paid);

        // Cancelled on another till: the list says so, whatever was kept.
        {
            const UndoOnExit device = changedPreference(prefs::DeviceID, kStoppedTill);
            QVERIFY(run(myAPI::cancelReceipt(QStringLiteral("RS30"))).value.value_or(myAPI::WriteResult{}).ok());
        }
        receiptstates::forgetThisRun();
        QCOMPARE(find(readToday(), QStringLiteral("RS30"))->state, State::Cancelled);

        // Listed at another total than it was paid at: read again.
        QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET GrandTotalAmount = '90.00' WHERE DocNo = 'RS32'"), {}, kShop));
        receiptstates::forgetThisRun();
        QCOMPARE(find(readToday(), QStringLiteral("RS32"))->state, State::InProgress);
        QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET GrandTotalAmount = '40.00' WHERE DocNo = 'RS32'"), {}, kShop));
        QCOMPARE(find(readToday(), QStringLiteral("RS32"))->state, State::Paid);

        // Another shop: its RS32, left in progress, is not this shop's paid one.
        const QString other = QStringLiteral("states_shop2");
        QVERIFY(svc().createCloud(other));
        prefs::set(prefs::CloudID, other);
        const UndoOnExit back([this] { prefs::set(prefs::CloudID, kShop); });
        QVERIFY(readToday());   // its tables made by its first read
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount)"
                                          " VALUES ('RS32', 'A', 'RECEIPT', ?1, 'cashier', '40.00')"),
                           {today("09:00:00")}, other));
        QCOMPARE(find(readToday(), QStringLiteral("RS32"))->state, State::InProgress);
    }

    // What a receipt covers is read once per till and kept across its
    // starts (its header changed behind the till's back shows it is not read
    // again), by shop, number and DocDate: a number listed at another
    // DocDate (a shop started over) or another shop's is read anew. One the
    // service no longer has covers nothing; an unread header is no answer.
    void coverIsKeptByShopNumberAndDate()
    {
        const QString at = today("09:00:00");
        QVERIFY(readToday());   // the shop's tables made by a first read
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, OrderNo, DeviceID)"
                                          " VALUES ('RS40', 'I', 'RECEIPT', ?1, 'ODR-1', 'TILLB')"),
                           {at}, kShop));
        auto orderNoOf = [](const QString &docDate) -> QString {
            const receiptstates::Listed listed{QStringLiteral("RS40"), QStringLiteral("RECEIPT"), QStringLiteral("I"),
                                               QStringLiteral("0"), docDate};
            const auto covers = run(receiptstates::coversOf({listed})).value;
            if (!covers || !*covers)
                return QStringLiteral("(not read)");
            const std::optional<receiptstates::Cover> c = (*covers)->first();
            return c ? c->orderNo + QLatin1Char('/') + c->deviceID + QLatin1Char('/') + c->statusRead
                     : QStringLiteral("(none)");
        };
        QCOMPARE(orderNoOf(at), QStringLiteral("ODR-1/TILLB/I"));
        QVERIFY(svc().exec(QStringLiteral("UPDATE bill_header SET OrderNo = 'ODR-2' WHERE DocNo = 'RS40'"), {}, kShop));
        receiptstates::forgetThisRun();
        QCOMPARE(orderNoOf(at), QStringLiteral("ODR-1/TILLB/"));
        QCOMPARE(orderNoOf(today("10:00:00")), QStringLiteral("ODR-2/TILLB/I"));

        const QString other = QStringLiteral("states_shop3");
        QVERIFY(svc().createCloud(other));
        prefs::set(prefs::CloudID, other);
        const UndoOnExit back([this] { prefs::set(prefs::CloudID, kShop); });
        QVERIFY(readToday());   // its tables made by its first read
        QCOMPARE(orderNoOf(at), QStringLiteral("(none)"));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, OrderNo, DeviceID)"
                                          " VALUES ('RS40', 'I', 'RECEIPT', ?1, 'ODR-3', 'TILLC')"),
                           {at}, other));
        const QString server = prefs::get(prefs::ServerName);
        prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(orderNoOf(at), QStringLiteral("(not read)"));
        prefs::set(prefs::ServerName, server);
        QCOMPARE(orderNoOf(at), QStringLiteral("ODR-3/TILLC/I"));
    }

    // A read that fails is no answer: never a list without the receipts
    // whose payments could not be read, nor one counting them.
    void failedReadsAreNoAnswer_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("service unreachable") << true;
        QTest::newRow("payments not read") << false;
    }
    void failedReadsAreNoAnswer()
    {
        QFETCH(bool, unreachable);
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS20"), QStringLiteral("80.00"), QStringLiteral("cashier")).isNull());
        QVERIFY(payReceiptInProgress(QStringLiteral("RS20"), QStringLiteral("80.00")));
        QVERIFY(!leaveReceiptInProgress(QStringLiteral("RS21"), QStringLiteral("253.00"), QStringLiteral("cashier")).isEmpty());
        std::optional<UndoOnExit> undo;
        if (unreachable) {
            const QString server = prefs::get(prefs::ServerName);
            prefs::set(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
            undo.emplace([server] { prefs::set(prefs::ServerName, server); });
        } else {
            QVERIFY(svc().exec(QStringLiteral("ALTER TABLE bill_payment RENAME TO bill_payment_away"), {}, kShop));
            undo.emplace([this] {
                return svc().exec(QStringLiteral("ALTER TABLE bill_payment_away RENAME TO bill_payment"), {}, kShop);
            });
        }
        // Unreachable, the list itself is not read: no answer. Its payments
        // not read, each receipt is "not read", saying why, never paid or
        // in progress.
        const auto failed = readToday();
        QCOMPARE(failed.has_value(), !unreachable);
        if (!unreachable) {
            QCOMPARE(failed->size(), 2);
            for (const receiptstates::Receipt &r : *failed) {
                QCOMPARE(r.state, State::NotRead);
                QVERIFY(!r.why.isEmpty());
            }
            const receiptstates::Totals totals = receiptstates::totalsOf(*failed);
            QCOMPARE(totals.taken, Money());
            QCOMPARE(totals.notReadReceipts.size(), 2);
            QVERIFY(!receiptstates::notReadText(totals.notReadReceipts).isEmpty());
        }
        QVERIFY(!run(receiptstates::current(QStringLiteral("RS21"))).value.value_or(std::nullopt));
        undo->now();
        const auto read = readToday();
        QVERIFY(find(read, QStringLiteral("RS21")) && find(read, QStringLiteral("RS20")));
        QCOMPARE(find(read, QStringLiteral("RS21"))->state, State::InProgress);
        QCOMPARE(find(read, QStringLiteral("RS20"))->state, State::Paid);
    }
};

QTEST_GUILESS_MAIN(TestReceiptStates)
#include "tst_receipt_states.moc"
