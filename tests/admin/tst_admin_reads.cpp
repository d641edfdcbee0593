// The administration lists read while the service refuses one read (500) or
// answers it with a body that is no JSON: the failure is told naming the
// read, what was shown stays, a save made from a list not read is refused
// and posts nothing, and once the service answers again Read again fills
// the list and the failure goes.
#include "RefusingShop.h"
#include "ScreenTest.h"

#include "CallRunner.h"
#include "ChangedPreference.h"

#include "admin/Customer.h"
#include "admin/CustomerState.h"
#include "admin/PaymentTypeState.h"
#include "admin/UserAccountState.h"
#include "admin/UserGroupState.h"
#include "admin/ZoneState.h"
#include "shell/PreferenceStore.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace brontel::test;

namespace {

// One screen's state seen through the few calls the table needs.
struct Subject {
    std::unique_ptr<QObject> state;
    std::function<QCoro::Task<>()> open;
    std::function<int()> count;
    std::function<QString()> failure;
    std::function<QCoro::Task<>()> readAgain;
    ReadState *reads = nullptr;
    std::function<QCoro::Task<bool>()> save;  // none: nothing saved is made from this list
    QStringList saveScripts;                  // what a save would post
};

// A state that keeps its reads in a ReadState.
void readsOf(Subject &s, ReadState *reads)
{
    s.reads = reads;
    s.failure = [reads] { return reads->text(); };
    s.readAgain = [reads] { return reads->readAgain(); };
}

Subject subject(const QString &name)
{
    Subject s;
    if (name == u"customers") {
        auto *st = new CustomerState;
        s.state.reset(st);
        s.open = [st] { return st->doInitial(); };
        s.count = [st] { return int(st->customers().size()); };
        readsOf(s, st->reads());
    } else if (name == u"payment types") {
        auto *st = new PaymentTypeState;
        s.state.reset(st);
        s.open = [st] { return st->doInitial(); };
        s.count = [st] { return int(st->paymentTypes.size()); };
        readsOf(s, st->reads());
    } else if (name == u"user accounts") {
        auto *st = new UserAccountState;
        s.state.reset(st);
        s.open = [st] { return st->doInitial(); };
        s.count = [st] { return int(st->accounts.size()); };
        readsOf(s, st->reads());
    } else if (name == u"user groups") {
        auto *st = new UserGroupState;
        s.state.reset(st);
        s.open = [st] { return st->doInitial(); };
        s.count = [st] { return int(st->groups.size()); };
        readsOf(s, st->reads());
    } else if (name == u"zone tables") {
        auto *st = new ZoneState;
        s.state.reset(st);
        s.open = [st] { return st->doInitial(); };
        s.count = [st] { return int(st->tables.size()); };
        readsOf(s, st->reads());
        // Opening a zone's editor links every table read; its save stores the ticks.
        s.save = [st]() -> QCoro::Task<bool> {
            QPointer<ZoneState> self(st);
            const bool opened = co_await st->doEditProcess(0);
            if (!self)
                co_return false;
            const bool saved = co_await st->saveZone(QStringLiteral("Edit"), 0, st->rows().value(0).recordID,
                                                     st->rows().value(0).description);
            co_return opened || saved;
        };
        s.saveScripts = {QStringLiteral("AddNotExistZoneTable"), QStringLiteral("UpdateZoneTableItem"),
                         QStringLiteral("UpdateZone")};
    }
    return s;
}

} // namespace

class TestAdminReads : public QObject
{
    Q_OBJECT
    RefusingShop m_shop;
    ServiceFixture &svc() { return m_shop.service(); }
    FaultProxy &proxy() { return m_shop.proxy(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_shop.start(), qPrintable(m_shop.errorText()));
    }

    void init() { m_shop.route(); }
    void cleanup() { m_shop.restore(); }

    void failedReadIsToldAndKept_data()
    {
        RefusingShop::addRows({{"customers", "GetCustomerActivate"},
                               {"payment types", "GetPaymentTypeList"},
                               {"user accounts", "GetUserAccountList"},
                               {"user groups", "GetUserGroupList"},
                               {"zone tables", "GetTableView"}},
                              {RefusingShop::Answer::Error500, RefusingShop::Answer::NoJson});
    }

    void failedReadIsToldAndKept()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Subject s = subject(screen);
        QVERIFY(s.state);
        QVERIFY(run(s.open()).done);
        const int shown = s.count();
        QVERIFY2(!s.failure().contains(script), qPrintable(s.failure()));
        QVERIFY2(shown > 0, "the demo shop lists some");

        // Read again while refused: told, naming the read; what was shown stays.
        proxy().answer(script, status, body);
        QSignalSpy told(s.reads, &ReadState::changed);
        QVERIFY(run(s.open()).done);
        QVERIFY(!proxy().bodiesOf(script).isEmpty());
        QVERIFY(!told.isEmpty());
        QVERIFY2(s.failure().contains(script), qPrintable(s.failure()));
        QCOMPARE(s.count(), shown);

        // A save made from the list not read is refused, and nothing is posted.
        if (s.save) {
            QList<int> before;
            for (const QString &w : std::as_const(s.saveScripts))
                before << int(proxy().bodiesOf(w).size());
            QVERIFY(!run(s.save()).value.value_or(true));
            for (int i = 0; i < s.saveScripts.size(); ++i)
                QCOMPARE(int(proxy().bodiesOf(s.saveScripts[i]).size()), before[i]);
        }

        // The service answers again: Read again fills it and the failure goes.
        proxy().disarm();
        told.clear();
        QVERIFY(run(s.readAgain()).done);
        QVERIFY(!told.isEmpty());
        QVERIFY2(!s.failure().contains(script), qPrintable(s.failure()));
        QCOMPARE(s.count(), shown);
    }

    // The customer page shows the failure in its bar; a tap reads again.
    void customerPageBarReadsAgain()
    {
        proxy().answer(QStringLiteral("GetCustomerActivate"), 500);
        Customer page;
        page.resize(900, 600);
        page.show();
        QPushButton *again = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((again = [&]() -> QPushButton * {
                                      for (QPushButton *b : page.findChildren<QPushButton *>())
                                          if (b->accessibleName() == qtTrId("shell.ReadAgain") && b->isVisible())
                                              return b;
                                      return nullptr;
                                  }()) != nullptr,
                                 10000);
        QTRY_VERIFY(again->isEnabled());
        proxy().disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
    }
};

QTEST_MAIN(TestAdminReads)
#include "tst_admin_reads.moc"
