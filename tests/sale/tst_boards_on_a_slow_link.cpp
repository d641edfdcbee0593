// The table board and the check-out board, as real widgets, on a link whose
// every read takes longer than the board's refresh (at the same proportion
// as 9 s a read against the 7 s tick), and on a service that does not
// answer or is stopped: the tables show when the first read ends, one read
// is in flight at a time, a read that fails or hangs past the service's
// time-out is told with Read again while what was shown stays, and the bar
// says it again in the language chosen later.
#include "ChangedPreference.h"
#include "FaultProxy.h"
#include "GateProxy.h"
#include "LocalResponder.h"
#include "ReadAgainButton.h"
#include "ScreenTest.h"
#include "UndoOnExit.h"

#include "checkout/Checkout.h"
#include "checkout/CheckoutState.h"
#include "client/ReadState.h"
#include "sale/Order.h"
#include "sale/OrderState.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <memory>

using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

namespace {

const QString kTables = QStringLiteral("GetTableOrderView");

// One of the two boards, opened as its screen opens it.
struct Board {
    std::unique_ptr<QWidget> widget;
    QListView *tiles = nullptr;
    ReadState *reads = nullptr;
    std::function<void(int)> refreshEvery;
    int rows() const { return tiles->model()->rowCount(); }
};

// `drew` runs at each draw of the board's tables.
Board open(const QString &name, const std::function<void()> &drew)
{
    Board b;
    if (name == u"tables") {
        auto *order = new Order;
        b.widget.reset(order);
        b.tiles = order->tiles();
        b.reads = order->state()->reads();
        QObject::connect(order->state(), &OrderState::tablesChanged, order, drew);
        b.refreshEvery = [s = order->state()](int ms) {
            s->refreshIntervalMs = ms;
            s->startTimer();
        };
    } else {
        auto *checkout = new Checkout;
        b.widget.reset(checkout);
        b.tiles = checkout->tiles();
        b.reads = checkout->state()->reads();
        QObject::connect(checkout->state(), &CheckoutState::tablesChanged, checkout, drew);
        b.refreshEvery = [s = checkout->state()](int ms) {
            s->refreshIntervalMs = ms;
            s->startTimer();
        };
    }
    b.widget->resize(1024, 768);
    return b;
}

QString barText(QPushButton *again)
{
    QStringList texts;
    for (QLabel *l : again->parentWidget()->findChildren<QLabel *>())
        texts << l->text();
    return texts.join(QLatin1Char('\n'));
}

// A loopback address nothing listens on: a service that was stopped.
QString stoppedService()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

class TestBoardsOnASlowLink : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    ServiceFixture &svc() { return m_env->service(); }

    static void boardRows()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("table board") << QStringLiteral("tables");
        QTest::newRow("check-out board") << QStringLiteral("check-out");
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        prefs::set(prefs::ZoneID, QString());
        prefs::set(prefs::OrderShowTable, QStringLiteral("Y"));
        // An open table, so the check-out board has one to show.
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO order_header (OrderID, TableNo, OrderStatus, OrderAmount,"
                                          " PersonQTY, CustomerCode, DocDate) VALUES ('ODRSL1', 'T01', 'A', '120',"
                                          " '2', 'C0000', '2024-06-15 12:00:00')")));
    }

    void cleanup() { ScreenTest::closeDialogs(); }

    // Every read takes 0.9 s and the board ticks every 0.7 s: the tables
    // show when the first read ends, and each later read draws in turn, the
    // next one sent only after it (never one per tick, each overtaking the
    // one before so that none ever draws).
    void eachReadDrawsOnASlowLink_data() { boardRows(); }
    void eachReadDrawsOnASlowLink()
    {
        QFETCH(QString, board);
        brontel::test::GateProxy link(svc());
        link.setLatencyMs(900);
        auto through = brontel::test::changedPreference(prefs::ServerName, link.base());
        QList<int> sentAtDraw;
        Board b = open(board, [&] { sentAtDraw << link.asked(kTables); });
        b.refreshEvery(700);
        b.widget->show();
        QTRY_VERIFY2_WITH_TIMEOUT(b.rows() > 0, "no table drawn on a slow link", 10000);
        QCOMPARE(sentAtDraw.value(0), 1);
        QTRY_VERIFY_WITH_TIMEOUT(sentAtDraw.size() >= 3, 15000);
        QCOMPARE(sentAtDraw.mid(0, 3), (QList<int>{1, 2, 3}));
        QVERIFY2(!b.reads->any(), qPrintable(b.reads->text()));
    }

    // A service that takes the read and never answers, or one that is
    // stopped: told with Read again, naming the read, once the time-out is
    // past (never overtaken by the ticks meanwhile, which start nothing while
    // the read hangs); the tables shown stay, and Read again reads them once
    // the service is back.
    void aServiceGoneIsToldWithinTheTimeout_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("silent");
        for (const char *board : {"tables", "check-out"}) {
            QTest::addRow("%s, no answer", board) << QString::fromLatin1(board) << true;
            QTest::addRow("%s, stopped", board) << QString::fromLatin1(board) << false;
        }
    }
    void aServiceGoneIsToldWithinTheTimeout()
    {
        QFETCH(QString, board);
        QFETCH(bool, silent);
        Board b = open(board, [] {});
        b.widget->show();
        QTRY_VERIFY(b.rows() > 0);
        const int shown = b.rows();

        brontel::test::LocalResponder gone;
        gone.mode = brontel::test::LocalResponder::Mode::Hold;
        auto timeout = brontel::test::changedPreference(prefs::ServiceTimeoutMs, 1500);
        auto away = brontel::test::changedPreference(prefs::ServerName, silent ? gone.base() : stoppedService());
        qsizetype sentWhenTold = -1;
        QObject::connect(b.reads, &ReadState::changed, b.widget.get(), [&] {
            if (b.reads->any() && sentWhenTold < 0)
                sentWhenTold = gone.requests.size();
        });
        b.refreshEvery(700);

        QPushButton *again = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((again = brontel::test::readAgainButton(b.widget.get(), true)) != nullptr,
                                  "the board never told that its read failed", 10000);
        QVERIFY2(barText(again).contains(kTables + QStringLiteral(".php")), qPrintable(barText(again)));
        QCOMPARE(b.rows(), shown);
        if (silent)
            QCOMPARE(sentWhenTold, qsizetype(1));

        away.now();
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
        QCOMPARE(b.rows(), shown);
    }

    // The bar's reason is said again in the language chosen while it shows.
    void theBarFollowsALanguageSwitch_data() { boardRows(); }
    void theBarFollowsALanguageSwitch()
    {
        QFETCH(QString, board);
        brontel::test::FaultProxy proxy(svc());
        proxy.answer(kTables, 500);
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        Board b = open(board, [] {});
        b.widget->show();
        QPushButton *again = nullptr;
        QTRY_VERIFY((again = brontel::test::readAgainButton(b.widget.get(), true)) != nullptr);
        b.refreshEvery(3600000);  // no tick redraws the bar meanwhile

        const QString first = Translation::instance().language();
        const QString other = first == u"th" ? QStringLiteral("en") : QStringLiteral("th");
        brontel::test::UndoOnExit back([first] { Translation::instance().switchLanguage(first); });
        QVERIFY(Translation::instance().switchLanguage(other));
        const QString refused = qtTrId("client.ReadRefused").arg(kTables + QStringLiteral(".php")).arg(500);
        // The switch reaches the windows as a posted event.
        QTRY_VERIFY2(barText(again).contains(refused), qPrintable(barText(again) + QStringLiteral(" / ") + refused));
        QCOMPARE(again->text(), qtTrId("shell.ReadAgain"));
    }
};

QTEST_MAIN(TestBoardsOnASlowLink)
#include "tst_boards_on_a_slow_link.moc"
