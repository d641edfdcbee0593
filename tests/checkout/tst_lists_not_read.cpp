// The back-office screens of a busy night never show a failed read as an
// empty list or a zero total: the check-out board, the receipt manager, the
// cash book, shift closing, the daily sale report and the stock card, each
// opened as a real widget while its list read is refused (500, 404) or
// answered with a body that is no JSON. The screen keeps saying which read
// failed in its read-again bar (found by its accessible name), shows no
// figure that reads as "no sales", and once the service answers again a tap
// on "Read again" fills the list and hides the bar.
#include "RefusingShop.h"
#include "ScreenTest.h"
#include "ReadAgainButton.h"
#include "ChangedPreference.h"
#include "sale/GateProxy.h"


#include "checkout/Checkout.h"
#include "checkout/CloseShift.h"
#include "checkout/Ledger.h"
#include "checkout/ReceiptMan.h"
#include "reports/DailySaleReport.h"
#include "shell/AppSetting.h"
#include "shell/Navigator.h"
#include "shell/PreferenceStore.h"
#include "stock/ProductGridView.h"
#include "stock/StockCard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using brontel::test::FaultProxy;
using brontel::test::RefusingShop;
using brontel::test::ScreenTest;
using brontel::test::ServiceFixture;

namespace {

struct Opened {
    std::unique_ptr<QWidget> screen;
    QAbstractItemView *list = nullptr;
};

Opened open(const QString &name)
{
    Opened o;
    if (name == u"board") {
        o.screen = std::make_unique<Checkout>();
        o.list = o.screen->findChild<QAbstractItemView *>(QStringLiteral("tables"));
    } else if (name == u"receipts") {
        o.screen = std::make_unique<ReceiptMan>();
        o.list = o.screen->findChild<QAbstractItemView *>(QStringLiteral("receiptCards"));
    } else if (name == u"cash book") {
        o.screen = std::make_unique<Ledger>();
        o.list = o.screen->findChild<QAbstractItemView *>(QStringLiteral("ledgerLines"));
    } else if (name == u"shift") {
        o.screen = std::make_unique<CloseShift>();
        o.list = o.screen->findChild<QAbstractItemView *>(QStringLiteral("receipts"));
    } else if (name == u"daily report") {
        o.screen = std::make_unique<DailySaleReport>();
        o.list = o.screen->findChild<QAbstractItemView *>(QStringLiteral("cards"));
    } else if (name == u"stock card") {
        o.screen = std::make_unique<StockCard>();
        o.list = o.screen->findChild<ProductGridView *>();
    }
    return o;
}

// The visible button named "Read again", or none.
QPushButton *readAgainButton(QWidget *screen)
{
    return brontel::test::readAgainButton(screen, true);
}

// The texts beside the button in its bar.
QString barText(QPushButton *button)
{
    QStringList texts;
    for (QLabel *l : button->parentWidget()->findChildren<QLabel *>())
        texts << l->text();
    return texts.join(QLatin1Char('\n'));
}

// Every shown figure that reads as nothing sold: "0", "0.00", "Income 0.00".
QStringList zeroFigures(QWidget *screen)
{
    static const QRegularExpression zero(QStringLiteral("(^|[\\s:])0(\\.00)?$"));
    QStringList out;
    for (QLabel *l : screen->findChildren<QLabel *>())
        if (l->isVisible() && zero.match(l->text().trimmed()).hasMatch())
            out << l->objectName() + QStringLiteral(": ") + l->text();
    return out;
}

} // namespace

class TestListsNotRead : public QObject
{
    Q_OBJECT
    RefusingShop m_shop;
    ServiceFixture &svc() { return m_shop.service(); }
    FaultProxy &proxy() { return m_shop.proxy(); }

    // Today: an open table, a paid receipt of the signed-in user no shift
    // has closed, and a line in the user's cash book.
    void seed()
    {
        const QString user = prefs::get(prefs::UserName);
        const QString now = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
        svc().exec(QStringLiteral("UPDATE order_header SET OrderStatus = 'I'"));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO order_header (OrderID, TableNo, OrderStatus, OrderAmount, PersonQTY)"
                                          " VALUES ('ODRNR1', 'T01', 'A', '150', '2')")));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, TableNo,"
                                          " ProductAmount, GrandTotalAmount, PaymentType, TaxType)"
                                          " VALUES ('RNR1', 'A', 'POS', ?1, ?2, '', '120', '120', '1', 'N')"),
                           {now, user}));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item,"
                                          " ProductName, Qty, UnitCost, UnitPrice, DiscountAble, Buffet, Stock)"
                                          " VALUES ('POS', 'RNR1', '1', 'A', '7', '7', 'Dish', '1', '30', '120', '1',"
                                          " 'N', 'N')")));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType,"
                                          " Description, PayAmount) VALUES ('POS', 'RNR1', '1', 'A', 'CS', 'Cash', '120')")));
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)"
                                          " VALUES (?1, '0', 'CS', 'Float', '500')"),
                           {user}));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_shop.start(), qPrintable(m_shop.errorText()));
        seed();
    }

    void init() { m_shop.route(); }
    void cleanup() { m_shop.restore(); }

    void failedListIsToldUntilReadAgain_data()
    {
        RefusingShop::addRows({{"board", "GetTableOrderView"},
                               {"receipts", "GetBillHeaderTrans"},
                               {"cash book", "GetLedgerTemp"},
                               {"shift", "GetCloseShifts"},
                               {"daily report", "GetDailySale"},
                               {"stock card", "GetStockProduct"}},
                              {RefusingShop::Answer::Error500, RefusingShop::Answer::NotFound404,
                               RefusingShop::Answer::NoJson});
    }

    void failedListIsToldUntilReadAgain()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        proxy().answer(script, status, body);
        Opened o = open(screen);
        QVERIFY(o.screen && o.list);
        o.screen->resize(1000, 700);
        o.screen->show();
        QTRY_VERIFY(!proxy().bodiesOf(script).isEmpty());

        // Told, naming the read, and it stays.
        QPushButton *again = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((again = readAgainButton(o.screen.get())) != nullptr, 10000);
        QTRY_VERIFY(again->isEnabled());
        QVERIFY2(barText(again).contains(script), qPrintable(barText(again)));
        QCOMPARE(o.list->model()->rowCount(), 0);
        const QStringList zeros = zeroFigures(o.screen.get());
        QVERIFY2(zeros.isEmpty(), qPrintable(zeros.join(QStringLiteral(" | "))));

        // The service answers again: one tap reads it, and the bar goes.
        proxy().disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(o.list->model()->rowCount() > 0, 10000);
        QTRY_VERIFY(!again->isVisible());
    }

    // The receipts or the days listed, a cost read refused or unreadable:
    // not a passing note but the bar, naming the read, until Read again
    // reads it.
    void aCostNotReadIsToldUntilReadAgain_data()
    {
        RefusingShop::addRows({{"receipts", "GetBillCost"}, {"daily report", "GetDailySaleCost"}},
                              {RefusingShop::Answer::Error500, RefusingShop::Answer::NoJson});
    }
    void aCostNotReadIsToldUntilReadAgain()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        proxy().answer(script, status, body);
        Opened o = open(screen);
        o.screen->resize(1000, 700);
        o.screen->show();
        QPushButton *again = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((again = readAgainButton(o.screen.get())) != nullptr, "no Read again for the cost",
                                  10000);
        QVERIFY2(barText(again).contains(script + QStringLiteral(".php")), qPrintable(barText(again)));
        QVERIFY(o.list->model()->rowCount() > 0);

        const int posts = int(proxy().bodiesOf(script).size());
        proxy().disarm();
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isVisible(), 10000);
        QVERIFY(proxy().bodiesOf(script).size() > posts);
    }

    // A screen whose list read is slow (held on its way) shows it in place:
    // Back goes home at once, and the read's reply arriving after the
    // screen went touches nothing of it.
    void backDuringASlowReadGoesAtOnce_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("script");
        QTest::newRow("receipts") << QStringLiteral("receipts") << QStringLiteral("GetBillHeaderTrans");
        QTest::newRow("daily report") << QStringLiteral("daily report") << QStringLiteral("GetDailySale");
        QTest::newRow("shift") << QStringLiteral("shift") << QStringLiteral("GetCloseShifts");
    }
    void backDuringASlowReadGoesAtOnce()
    {
        QFETCH(QString, screen);
        QFETCH(QString, script);
        brontel::test::GateProxy gate(svc());
        auto through = brontel::test::changedPreference(prefs::ServerName, gate.base());
        gate.holdAt(script, 1);
        Navigator nav;
        nav.resize(360, 740);
        auto *home = new QWidget;
        nav.setRoot(home);
        nav.show();
        QPointer<QWidget> page = open(screen).screen.release();
        QVERIFY(page);
        nav.push(page);
        QTRY_VERIFY2_WITH_TIMEOUT(gate.holding(), "the screen's list read was not held", 10000);
        QAbstractButton *back = nullptr;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            if (b->isVisible() && (b->accessibleName() == qtTrId("app.Back") || b->accessibleName() == qtTrId("shell.Back")))
                back = b;
        QVERIFY2(back, "no Back on the screen");
        // Tapped through the window, as a finger does: a modal box would stop it.
        QTest::mouseClick(nav.windowHandle(), Qt::LeftButton, {}, back->mapTo(&nav, back->rect().center()));
        QTRY_COMPARE_WITH_TIMEOUT(nav.top(), home, 1000);
        QTRY_VERIFY(!page);
        gate.release();
        QTRY_VERIFY(!gate.holding());
        QTRY_COMPARE(gate.passed(script), 1);
    }

    // A day stepped to whose read fails lists nothing under its date: the
    // day shown before never stands in for it.
    void anotherDayNotReadListsNothing()
    {
        ReceiptMan screen;
        screen.resize(1000, 700);
        screen.show();
        auto *list = screen.findChild<QAbstractItemView *>(QStringLiteral("receiptCards"));
        QVERIFY(list);
        QTRY_COMPARE(list->model()->rowCount(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        proxy().answer(QStringLiteral("GetBillHeaderTrans"), 500);
        auto *previous = screen.findChild<QAbstractButton *>(QStringLiteral("previousDay"));
        QVERIFY(previous);
        const int posts = int(proxy().bodiesOf(QStringLiteral("GetBillHeaderTrans")).size());
        QTest::mouseClick(previous, Qt::LeftButton);
        QTRY_VERIFY(proxy().bodiesOf(QStringLiteral("GetBillHeaderTrans")).size() > posts);
        QPushButton *again = nullptr;
        QTRY_VERIFY((again = readAgainButton(&screen)) != nullptr);
        QCOMPARE(list->model()->rowCount(), 0);
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        auto *day = screen.findChild<QAbstractButton *>(QStringLiteral("shownDay"));
        QVERIFY(day);
        QCOMPARE(day->text(), yesterday);
        QVERIFY2(zeroFigures(&screen).isEmpty(), qPrintable(zeroFigures(&screen).join(QStringLiteral(" | "))));
        // Read again: that day's own receipts, as the service lists them.
        proxy().disarm();
        QTRY_VERIFY(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY(!again->isVisible());
        const QString listed = svc().scalar(QStringLiteral("SELECT count(*) FROM bill_header WHERE UpdateType IN"
                                                           " ('POS', 'RECEIPT') AND Status <> 'P'"
                                                           " AND substr(DocDate, 1, 10) = ?1"),
                                            {yesterday});
        QTRY_COMPARE(QString::number(list->model()->rowCount()), listed);
        QCOMPARE(day->text(), yesterday);
    }
};

QTEST_MAIN(TestListsNotRead)
#include "tst_lists_not_read.moc"
