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
#include "shell/Money.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QPointer>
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

    // A service that takes the read and never answers, one that answers a
    // byte at a time (never silent as long as the time-out, never done), or
    // one that is stopped: told with Read again, naming the read, once the
    // time-out is past (never overtaken by the ticks meanwhile, which start
    // nothing while the read hangs); the tables shown stay, and Read again
    // reads them once the service is back.
    void aServiceGoneIsToldWithinTheTimeout_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("how");
        for (const char *board : {"tables", "check-out"})
            for (const char *how : {"no answer", "trickling", "stopped"})
                QTest::addRow("%s, %s", board, how) << QString::fromLatin1(board) << QString::fromLatin1(how);
    }
    void aServiceGoneIsToldWithinTheTimeout()
    {
        QFETCH(QString, board);
        QFETCH(QString, how);
        Board b = open(board, [] {});
        b.widget->show();
        QTRY_VERIFY(b.rows() > 0);
        const int shown = b.rows();

        brontel::test::LocalResponder gone;
        if (how == u"no answer") {
            gone.mode = brontel::test::LocalResponder::Mode::Hold;
        } else if (how == u"trickling") {
            gone.trickleMs = 200;
            gone.body = QByteArray(2000, ' ') + "[]";   // 400 s at that pace
        }
        auto timeout = brontel::test::changedPreference(prefs::ServiceTimeoutMs, 1500);
        auto away = brontel::test::changedPreference(prefs::ServerName,
                                                     how == u"stopped" ? stoppedService() : gone.base());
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
        if (how != u"stopped")
            QCOMPARE(sentWhenTold, qsizetype(1));

        away.now();
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
        QCOMPARE(b.rows(), shown);
    }

    // A pull while a read is in flight: its "Processing" box stays until the
    // read run after the pull has drawn, not only the one already on its way.
    void aPullWaitsForTheReadItAskedFor()
    {
        brontel::test::GateProxy link(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, link.base());
        link.holdReplyAt(kTables, 1);
        int draws = 0;
        Board b = open(QStringLiteral("tables"), [&] { ++draws; });
        b.refreshEvery(3600000);   // no tick meanwhile
        b.widget->show();
        QTRY_VERIFY2(link.holding(), "the board's first read was not held");

        QWidget *viewport = b.tiles->viewport();
        const QPoint top(viewport->width() / 2, 5);
        QTest::mousePress(viewport, Qt::LeftButton, {}, top);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 150));
        QPointer<QDialog> box = b.widget->findChild<QDialog *>(QStringLiteral("progressDialog"));
        QVERIFY2(box && box->isVisible(), "the pull showed no Processing box, or closed it at once");
        int drawsWhenClosed = -1;
        QObject::connect(box, &QObject::destroyed, b.widget.get(), [&] { drawsWhenClosed = draws; });
        QCOMPARE(link.asked(kTables), 1);   // the pull's read waits for the one in flight

        link.release();
        QTRY_VERIFY_WITH_TIMEOUT(drawsWhenClosed >= 0, 10000);
        QCOMPARE(drawsWhenClosed, 2);
        QCOMPARE(link.asked(kTables), 2);
    }

    // A table's total that is no number: its tile says the total was not
    // read (neither "0.00" nor the taken colour), the bar names the table,
    // and the other tables draw as read; Read again mends it.
    void aTileTotalNotANumber()
    {
        brontel::test::FaultProxy proxy(svc());
        auto row = [](const char *no, const char *total) {
            return QStringLiteral("{\"TableNo\":\"%1\",\"TableName\":\"%1\",\"PersonQty\":\"2\","
                                  "\"Total_Amount\":\"%2\",\"Discount_Amount\":\"0\","
                                  "\"Allow_Discount_Amount\":\"0\",\"CustomerCode\":\"C0000\"}")
                .arg(QLatin1String(no), QLatin1String(total));
        };
        proxy.answer(kTables, 200,
                     ("[" + row("NN1", "n/a") + "," + row("NN2", "120.00") + "," + row("NN3", "0") + "]").toUtf8());
        auto through = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        Board b = open(QStringLiteral("tables"), [] {});
        b.refreshEvery(3600000);
        b.widget->show();
        QPushButton *again = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((again = brontel::test::readAgainButton(b.widget.get(), true)) != nullptr,
                                  "no bar for a total that is no number", 10000);
        QVERIFY2(barText(again).contains(QStringLiteral("NN1")) && barText(again).contains(QStringLiteral("n/a")),
                 qPrintable(barText(again)));
        QCOMPARE(b.rows(), 3);
        auto tile = [&](int r) { return b.tiles->model()->index(r, 0); };
        const QString unread = tile(0).data(Qt::DisplayRole).toString();
        QVERIFY2(unread.contains(qtTrId("tables.TileTotalNotRead")) && !unread.contains(QStringLiteral("0.00")),
                 qPrintable(unread));
        QCOMPARE(tile(0).data(Qt::AccessibleTextRole).toString(), unread);
        // The tile's state is neither free ("0") nor a total (the taken colour).
        const QString look = tile(0).data(Qt::UserRole).toStringList().value(2);
        QVERIFY2(look != u"0" && !Money::parse(look), qPrintable(look));
        QCOMPARE(tile(1).data(Qt::DisplayRole).toString(), QStringLiteral("NN2 120.00"));
        QCOMPARE(tile(2).data(Qt::DisplayRole).toString(), QStringLiteral("NN3"));

        proxy.disarm();
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
        for (int r = 0; r < b.rows(); ++r)
            QVERIFY(!tile(r).data(Qt::DisplayRole).toString().contains(qtTrId("tables.TileTotalNotRead")));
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
