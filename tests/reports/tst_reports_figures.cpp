// The sales reports against the demo shop's past sales: their figures must be
// what the service holds, to the satang, also across a month boundary, for an
// empty period and when the service cannot be read.
#include "ScreenTest.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"

#include "CallRunner.h"
#include "ReceiptInProgress.h"
#include "../sale/FaultProxy.h"
#include "../sale/GateProxy.h"

#include "checkout/CheckoutScreens.h"
#include "checkout/ViewOrderTypeGroupDialog.h"
#include "checkout/ViewOrderTypeGroupDialogState.h"
#include "checkout/ViewPaymentDetailDialog.h"
#include "checkout/ViewPaymentDetailDialogState.h"
#include "checkout/ViewPaymentGroupDialog.h"
#include "checkout/ViewPaymentGroupDialogState.h"
#include "documents/SaveSequence.h"
#include "shell/ReadAgainBar.h"
#include "reports/BestSeatState.h"
#include "reports/DailySaleReport.h"
#include "reports/DailySaleReportState.h"
#include "reports/LedgerList.h"
#include "reports/LedgerListDetailState.h"
#include "reports/LedgerListState.h"
#include "reports/MonthlySaleReportState.h"
#include "reports/OwnerViewState.h"
#include "signin/HomePageState.h"
#include "reports/ProductBestSellerState.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPage.h"
#include "reports/SaleReport.h"
#include "reports/SaleReportState.h"
#include "reports/YearlySaleReportState.h"
#include "shell/ChartsModule.h"
#include "shell/Modules.h"
#include "shell/PreferenceStore.h"
#include "shell/TextFormat.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sqlite3.h>

using brontel::test::FaultProxy;
using brontel::test::run;

namespace {

// Rounds to the nearest satang instead of cutting: 0.29 * 100 is slightly below 29 as a double,
// and a plain cast would give 28.
qint64 cents(double v)
{
    return std::llround(v * 100.0);
}

// Text that is no number, the empty string included, counts as 0. A missing figure therefore
// compares as zero here; tests that must tell "not known" from zero look at the shown text.
qint64 cents(const QString &text)
{
    return cents(text.toDouble());
}

// Taken straight from the amount's satang, with no double in between to round.
qint64 cents(Money m)
{
    return m.satang();
}

// Midnight at the start of the day. The report states take both ends of a range this way, and for
// the daily report dialogArguments() shows the last day reaching to 23:59:59.
QDateTime at(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The form of SaleDate and of the first ten characters of DocDate, so it can be used in queries
// and as a map key.
QString day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Pasted into the SQL of salesPerDay. Its columns carry no table alias, so it fits queries on
// bill_header alone; costOfDay joins bill_detail, which has a Status and UpdateType too, and
// writes the condition out with its prefix.
const char *kActive = "Status = 'A' AND UpdateType IN ('POS', 'RECEIPT')";

} // namespace

// Lets a fault be a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(FaultProxy::Fault)

class TestReportsFigures : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    // Usable from initTestCase on. Its queries read the service's tables directly, which gives the
    // tests figures that did not pass through the reports.
    brontel::test::ServiceFixture &svc() { return m_env->service(); }

    // Standing receipts per day in the range, in satang, from the service's own tables.
    QMap<QString, qint64> salesPerDay(const QDate &from, const QDate &to)
    {
        QMap<QString, qint64> out;
        // Each receipt is rounded to whole satang before the sum, so adding many doubles cannot
        // shift a day's total. DocDate is ISO text, which BETWEEN compares in time order.
        const auto rows = svc().query(QStringLiteral("SELECT substr(DocDate, 1, 10) AS d, "
                                                     "sum(CAST(round(CAST(GrandTotalAmount AS REAL) * 100) AS INTEGER)) AS c "
                                                     "FROM bill_header WHERE %1 AND DocDate BETWEEN ?1 AND ?2 GROUP BY d")
                                          .arg(QLatin1String(kActive)),
                                      {day(from) + " 00:00:00", day(to) + " 23:59:59"});
        // A day without standing receipts has no entry, which is why the size of this map can be
        // compared with the number of days a report lists.
        for (const auto &r : rows)
            out.insert(r.value("d"), r.value("c").toLongLong());
        return out;
    }

    // Quantity times unit cost over the standing lines of standing receipts, rounded to satang
    // once at the end; 0 when there are none. Payments are not looked at, so it suits days without
    // a receipt in progress.
    qint64 costOfDay(const QString &d)
    {
        return cents(svc().scalar(QStringLiteral("SELECT coalesce(sum(CAST(l.Qty AS REAL) * CAST(l.UnitCost AS REAL)), 0) "
                                                 "FROM bill_header b JOIN bill_detail l ON l.DocNo = b.DocNo "
                                                 "AND l.UpdateType = b.UpdateType AND l.Status = 'A' "
                                                 "WHERE b.Status = 'A' AND b.UpdateType IN ('POS', 'RECEIPT') "
                                                 "AND substr(b.DocDate, 1, 10) = ?1"),
                                  {d}));
    }

    // Sale and cost in satang as one text, such as "100000/35050", so a single comparison covers
    // both. A day that is not stored gives an empty text.
    QString accumulated(const QString &d)
    {
        return svc().scalar(QStringLiteral("SELECT SaleCents || '/' || CostCents FROM daily_sale_accu WHERE SaleDate = ?1"),
                            {d});
    }

    // Runs the load to its end. A passing check means that the call finished, not that the service
    // could be read: that is in s.failure(). A failed QVERIFY returns from this helper alone, and
    // the calling test goes on.
    void loadDaily(DailySaleReportState &s, const QDate &from, const QDate &to)
    {
        s.dateFrom = at(from);
        s.dateTo = at(to);
        auto r = run(s.loadBillHeaderList());
        QVERIFY2(r.ok(), qPrintable(r.why()));
    }

    // Stores a receipt with one line per cost, at a quantity of 1, so the cost of the receipt is
    // the plain sum of lineCosts. Status "I" makes it a cancelled one, and paid = false leaves it
    // without a payment, which the reports treat as in progress.
    void addBill(const QString &no, const QString &when, const QString &status, const QString &total,
                 const QStringList &lineCosts, bool paid = true)
    {
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, GrandTotalAmount, "
                                          "PaymentType, OrderType, TableNo) VALUES (?1, ?2, 'POS', ?3, ?4, '2', '1', '')"),
                           {no, status, when, total}));
        for (int i = 0; i < lineCosts.size(); ++i)
            QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, Qty, UnitCost, "
                                              "UnitPrice, ProductName) VALUES ('POS', ?1, ?2, 'A', '1', ?3, '0', 'x')"),
                               {no, QString::number(i + 1), lineCosts[i]}));
        if (paid)
            payBill(no, total);
    }

    // One card payment over the whole total. Also called on its own, to complete a receipt that
    // was stored unpaid.
    void payBill(const QString &no, const QString &total)
    {
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, "
                                          "Description, PayAmount, ReferNo) VALUES ('POS', ?1, 1, 'A', 'CR', 'Card', ?2, '')"),
                           {no, total}));
    }

    // The daily report as shown: its cards' sale, cost and profit, the footer
    // and the read-again bar, once the range `from`-`to` has loaded.
    struct ShownDays {
        QMap<QString, QStringList> cards;   // day: sale, cost, profit
        // The left and the right footer label, joined by " | ".
        QString footer;
        // Empty when the bar is missing or hidden.
        QString bar;
    };
    // `armed` runs once the report's own first load (today) has ended.
    void showDaily(ShownDays &out, const QDate &from, const QDate &to, const std::function<void()> &armed = {})
    {
        QWidget window;
        window.resize(900, 600);
        auto *report = new DailySaleReport(&window);
        DailySaleReportState *s = report->state();
        // Connected before the window is shown, so that the first load's signals are not missed.
        QSignalSpy loading(s, &ReportRangeState::loadingChanged);
        window.show();
        // Two signals, loading on and off, show that the first load has both begun and ended.
        // isLoading() alone would also be false before it began.
        QTRY_VERIFY_WITH_TIMEOUT(loading.size() >= 2 && !s->isLoading(), 20000);
        // Armed here, so that the first load, which is of today, does not use up faults meant for
        // the range under test.
        if (armed)
            armed();
        s->dateFrom = at(from);
        s->dateTo = at(to);
        s->reload();
        // Relies on reload() having set isLoading before it returns; otherwise the old cards would
        // be read.
        QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
        auto *view = report->findChild<ReportCardView *>(QStringLiteral("cards"));
        // The day is the last ten characters of a card's first line; the three lines after it hold
        // sale, cost and profit on their right side.
        for (const ReportCard &c : view->cardModel()->cards())
            out.cards.insert(c.lines[0].left.right(10), {c.lines[1].right, c.lines[2].right, c.lines[3].right});
        out.footer = report->footer()->left()->text() + QStringLiteral(" | ") + report->footer()->right()->text();
        auto *bar = report->findChild<ReadAgainBar *>();
        out.bar = bar && bar->isVisible() ? bar->message() : QString();
    }

private slots:
    // All slots work on this one service and what they store mostly stays. Those that insert sales
    // of fixed days use dates of their own, from 2015 to 2019, far from the demo shop's recent
    // sales; tests of recent days take their expected figures from the tables at that moment.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    void dailyWeekMatchesTheReceipts()
    {
        // Seven days ending yesterday.
        const QDate to = QDate::currentDate().addDays(-1);
        const QDate from = to.addDays(-6);
        // A stale stored day in the range must be replaced.
        QVERIFY(svc().exec("INSERT OR REPLACE INTO daily_sale_accu (SaleDate, SaleCents, CostCents) VALUES (?1, 1, 1)",
                           {day(from.addDays(2))}));
        DailySaleReportState s;
        loadDaily(s, from, to);
        QVERIFY(s.failure().isEmpty());
        QVERIFY(s.accumulationStored);

        const auto expected = salesPerDay(from, to);
        QVERIFY2(expected.size() >= 5, "the demo shop sells on most days");
        // Both leave out days without sales, so the counts must agree before the rows are compared
        // one by one.
        QCOMPARE(s.ReportListData.size(), expected.size());
        qint64 saleSum = 0, costSum = 0;
        // Each listed day is compared with the receipts for sale, cost and profit, and with the
        // stored total. The stale 1/1 planted above would show up in that last comparison.
        for (int i = 0; i < s.ReportListData.size(); ++i) {
            const QString d = s.ReportListData[i].docDate.value_or(QString()).left(10);
            QVERIFY2(expected.contains(d), qPrintable(d));
            QCOMPARE(cents(s.ReportListData[i].sale.value_or(QString())), expected.value(d));
            QCOMPARE(cents(s.dayCosts[i]), costOfDay(d));
            QCOMPARE(cents(s.profits[i]), expected.value(d) - costOfDay(d));
            QCOMPARE(accumulated(d), QStringLiteral("%1/%2").arg(expected.value(d)).arg(costOfDay(d)));
            saleSum += expected.value(d);
            costSum += costOfDay(d);
        }
        QCOMPARE(cents(s.saleTotal), saleSum);
        QCOMPARE(cents(s.costTotal), costSum);
        // Start and end with their times, the total and the period's name, in the order in which
        // the breakdown dialogs take them.
        QCOMPARE(s.dialogArguments(),
                 (QStringList{day(from) + " 00:00:00", day(to) + " 23:59:59", reports::sumText(s.saleTotal), "Daily"}));
        QCOMPARE(s.footerSaleText(), qtTrId("app.Sale") + " " + reports::money(s.saleTotal));
    }

    void dayCardShowsCostProfitAndPercent()
    {
        // One day far from the demo weeks: sale 1000, lines costing 200 and 150.5.
        const QDate d(2017, 3, 15);
        // The lines cost 200 + 150.5 = 350.50, which leaves a profit of 649.50, or 64.95% of the
        // sale.
        addBill("RPT1", day(d) + " 12:00:00", "A", "1000", {"200", "150.5"});
        // If it were counted, both the sale and the cost of the day would be wrong: 1,999.00 and
        // 850.50.
        addBill("RPT2", day(d) + " 13:00:00", "I", "999", {"500"});   // cancelled
        DailySaleReportState s;
        loadDaily(s, d, d);
        QCOMPARE(s.ReportListData.size(), 1);
        QCOMPARE(s.dayCosts, QStringList{"350.50"});
        const QList<ReportCard> cards = DailySaleReport::cardsOf(s);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].lines[1].right, QStringLiteral("1,000.00"));
        QCOMPARE(cards[0].lines[2].right, QStringLiteral("350.50"));
        QCOMPARE(cards[0].lines[3].left, qtTrId("app.Profit") + " 64.95%");
        QCOMPARE(cards[0].lines[3].right, QStringLiteral("649.50"));
        QCOMPARE(s.footerProfitText(), qtTrId("app.Profit") + " 64.95% = 649.50");
        // The stored day holds the same figures in satang, without the cancelled receipt.
        QCOMPARE(accumulated(day(d)), QStringLiteral("100000/35050"));
    }

    // A day whose cost could not be read shows its cost and profit as not
    // known, never as a cost of 0 and the whole sale as profit; nothing is
    // stored from it.
    void aCostNotReadIsNotAZeroCost()
    {
        const QDate d(2017, 3, 16);
        addBill("RPTC1", day(d) + " 12:00:00", "A", "800", {"300"});
        FaultProxy proxy(svc());
        // The preference stays changed for as long as this object lives, so it is kept in a
        // variable although nothing reads it.
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Just the cost read is refused; the sale is still read through the proxy, so the day
        // itself must be listed.
        proxy.answer(QStringLiteral("GetDailySaleCost"), 500);
        DailySaleReportState s;
        loadDaily(s, d, d);
        QCOMPARE(s.ReportListData.size(), 1);
        QVERIFY(!s.failure().isEmpty());
        QVERIFY(!s.costKnown(0));
        const QList<ReportCard> cards = DailySaleReport::cardsOf(s);
        QCOMPARE(cards[0].lines[1].right, QStringLiteral("800.00"));
        QCOMPARE(cards[0].lines[2].right, QStringLiteral("?"));
        QCOMPARE(cards[0].lines[3].right, QStringLiteral("?"));
        // With the cost unknown, the whole sale of 800.00 must not turn up as the range's profit.
        QVERIFY2(!s.footerProfitText().contains(QStringLiteral("800.00")), qPrintable(s.footerProfitText()));
        QVERIFY(svc().scalar(QStringLiteral("SELECT COUNT(*) FROM daily_sale_accu WHERE SaleDate = ?1"), {day(d)})
                == QStringLiteral("0"));

        // Read again once the service answers: the cost and profit are known.
        proxy.disarm();
        // The same state object is loaded again, so the unknown cost of the first load must not
        // stick. Now 800 - 300 gives the profit of 500.00.
        loadDaily(s, d, d);
        QVERIFY(s.costKnown(0));
        QCOMPARE(DailySaleReport::cardsOf(s)[0].lines[3].right, QStringLiteral("500.00"));
    }

    // A week whose cost reads fail for two of its days: the report stands,
    // those two days say "?" for cost and profit, the others their figures,
    // and the bar names the read; nothing is stored from it.
    void twoDaysWithTheirCostRefused()
    {
        // Seven days alike, with a sale of 100 and a cost of 40. A day is then either 100/40/60 or
        // has its cost and profit unknown, whichever days the refusals hit.
        const QDate from(2017, 5, 1);
        for (int i = 0; i < 7; ++i)
            addBill(QStringLiteral("RPW%1").arg(i), day(from.addDays(i)) + " 12:00:00", "A", "100", {"40"});
        brontel::test::GateProxy gate(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, gate.base());
        ShownDays shown;
        showDaily(shown, from, from.addDays(6), [&gate] {
            gate.clear();
            // The second and the fifth cost read are refused, so there are answered reads before,
            // between and after them: one failure must not stop the rest of the days.
            gate.refuseAt(QStringLiteral("GetDailySaleCost"), 2);
            gate.refuseAt(QStringLiteral("GetDailySaleCost"), 5);
        });
        // A failed check inside showDaily returns from that helper alone, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown.cards.size(), 7);
        // Counted instead of named: the test does not depend on the order in which the days' costs
        // are asked for.
        int unknown = 0;
        for (auto it = shown.cards.cbegin(); it != shown.cards.cend(); ++it) {
            const QStringList &f = it.value();
            QCOMPARE(f[0], QStringLiteral("100.00"));
            // Cost and profit become unknown together, while the sale checked above stays
            // readable.
            if (f[1] == u"?") {
                ++unknown;
                QCOMPARE(f[2], QStringLiteral("?"));
            } else {
                QCOMPARE(f[1], QStringLiteral("40.00"));
                QCOMPARE(f[2], QStringLiteral("60.00"));
            }
        }
        QCOMPARE(unknown, 2);
        QVERIFY2(shown.bar.contains(QStringLiteral("GetDailySaleCost.php")), qPrintable(shown.bar));
        // One unknown day is enough to leave the range's percent and profit unknown; a sum over
        // the other five would look like a complete figure.
        QVERIFY2(shown.footer.contains(QStringLiteral("? = ?")), qPrintable(shown.footer));
        QCOMPARE(svc().scalar(QStringLiteral("SELECT count(*) FROM daily_sale_accu WHERE SaleDate BETWEEN ?1 AND ?2"),
                              {day(from), day(from.addDays(6))}),
                 QStringLiteral("0"));
    }

    // A day whose sale came as no number shows "?" for it, never 0.00, and
    // its profit and the range's sale are not known; the bar names the read.
    void aSaleThatIsNoNumberIsNotRead()
    {
        const QDate d(2017, 5, 10);
        // The receipt gives the day a real sale, but the report gets the proxy's answer instead,
        // whose SALE for that day is text.
        addBill(QStringLiteral("RPS1"), day(d) + " 12:00:00", "A", "100", {"40"});
        FaultProxy proxy(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        proxy.answer(QStringLiteral("GetDailySale"), 200,
                     QByteArrayLiteral(R"([{"DocDate":"2017-05-10 00:00:00","DATE":"2017-05-10","SALE":"a lot"},)"
                                       R"({"DocDate":"2017-05-11 00:00:00","DATE":"2017-05-11","SALE":"250"}])"));
        ShownDays shown;
        showDaily(shown, d, d.addDays(1));
        if (QTest::currentTestFailed())
            return;
        // The unreadable day keeps its card, and the day after it still shows its 250.00: one bad
        // row does not drop the others.
        QCOMPARE(shown.cards.size(), 2);
        QCOMPARE(shown.cards.value(day(d)).value(0), QStringLiteral("?"));
        QCOMPARE(shown.cards.value(day(d)).value(2), QStringLiteral("?"));
        QCOMPARE(shown.cards.value(day(d.addDays(1))).value(0), QStringLiteral("250.00"));
        // The left part has percent and profit as unknown, and the right part, the range's sale,
        // ends in a question mark as well.
        QVERIFY2(shown.footer.contains(QStringLiteral("? = ?")) && shown.footer.endsWith(QStringLiteral(" ?")),
                 qPrintable(shown.footer));
        QVERIFY2(shown.bar.contains(QStringLiteral("GetDailySale.php")), qPrintable(shown.bar));
    }

    void monthsAndYearAddUpTheDays()
    {
        // Two whole months around a month boundary, rebuilt by the daily report
        // after a new sale on the last day of the earlier month.
        const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const QDate lastMonth = thisMonth.addMonths(-1);
        const QDate lastDay = thisMonth.addDays(-1);
        // The last second of the earlier month: a range cut short at its end, or a month taken one
        // day off, would miss this sale or count it in the wrong month.
        addBill("RPT3", day(lastDay) + " 23:59:59", "A", "123.45", {"23.45"});
        DailySaleReportState daily;
        // From the first of last month to the last day of this one. This load writes the stored
        // days, so it has to come before the monthly report, which adds those up.
        loadDaily(daily, lastMonth, thisMonth.addMonths(1).addDays(-1));
        QVERIFY(daily.accumulationStored);
        QMap<QString, qint64> perMonth;
        // The first seven characters of the day are its month, the same key that the monthly rows
        // carry in date.
        for (const DailySaleModel &r : daily.ReportListData)
            perMonth[r.docDate.value_or(QString()).left(7)] += cents(r.sale.value_or(QString()));

        MonthlySaleReportState monthly;
        monthly.dateFrom = at(lastMonth);
        monthly.dateTo = at(thisMonth);
        auto r = run(monthly.loadData());
        QVERIFY2(r.ok(), qPrintable(r.why()));
        QVERIFY(monthly.failure().isEmpty());
        QCOMPARE(monthly.ReportListData.size(), perMonth.size());
        for (const DailySaleModel &m : monthly.ReportListData)
            QCOMPARE(cents(m.sale.value_or(QString())), perMonth.value(m.date.value_or(QString())));
        // The monthly report hands over months as "yyyy-MM", not days with times as the daily one
        // does.
        QCOMPARE(monthly.dialogArguments(),
                 (QStringList{lastMonth.toString("yyyy-MM"), thisMonth.toString("yyyy-MM"),
                              reports::sumText(monthly.saleTotal), "Monthly"}));
        QCOMPARE(monthly.pieItems().size(), monthly.ReportListData.size());

        // The year of this month: the stored days of the year, as the daily report wrote them.
        const QDate jan1(thisMonth.year(), 1, 1);
        // Loading the whole year by days first writes its stored days anew, so the yearly totals
        // below can be compared with this report's sums.
        DailySaleReportState wholeYear;
        loadDaily(wholeYear, jan1, QDate(thisMonth.year(), 12, 31));
        YearlySaleReportState yearly;
        yearly.dateFrom = at(jan1);
        yearly.dateTo = at(jan1);
        // Both ends are 1 January of the same year, which selects that one year.
        r = run(yearly.loadData());
        QVERIFY2(r.ok(), qPrintable(r.why()));
        QCOMPARE(yearly.ReportListData.size(), 1);
        QCOMPARE(yearly.ReportListData[0].date.value_or(QString()), QString::number(thisMonth.year()));
        QCOMPARE(cents(yearly.saleTotal), cents(wholeYear.saleTotal));
        QCOMPARE(cents(yearly.costTotal), cents(wholeYear.costTotal));
    }

    void emptyPeriod()
    {
        const QDate from(2016, 1, 1), to(2016, 1, 7);
        // A stored day without a receipt behind it, as if its sales had gone since. Loading the
        // range has to remove it.
        QVERIFY(svc().exec("INSERT OR REPLACE INTO daily_sale_accu (SaleDate, SaleCents, CostCents) VALUES ('2016-01-03', 500, 5)"));
        DailySaleReportState s;
        loadDaily(s, from, to);
        QVERIFY(s.ReportListData.isEmpty());
        QVERIFY(s.failure().isEmpty());
        QVERIFY(s.saleTotal.isZero());
        // An empty range still clears what was stored for it.
        QVERIFY(s.accumulationStored);
        QCOMPARE(accumulated("2016-01-03"), QString());

        // Reads the same January from the stored days. It would still list 5.00 if the daily load
        // had left the planted row.
        MonthlySaleReportState m;
        m.dateFrom = at(from);
        m.dateTo = at(to);
        QVERIFY(run(m.loadData()).ok());
        QVERIFY(m.ReportListData.isEmpty());
        QVERIFY(m.failure().isEmpty());
    }

    // One post of the daily report's rewrite fails once (refused, never
    // reaching the service, or stored with its reply lost): the report says
    // the totals were not stored; the next load sends that range again from
    // its delete and says so. The monthly and yearly totals then agree with
    // the daily report, each day stored once.
    void interruptedTotalsAreSentAgainFromTheDelete_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        // Pairs of a name and a fault. Combined with the three posts they give one data row for
        // each post and fault, such as the third GenDailySaleAccumulate.
        const auto faults = FaultProxy::faults();
        // The delete fails, the first day's total fails, or the third does. In the last case two
        // of the three days are already stored, so the rewrite stops halfway.
        const QList<QPair<QString, int>> posts{{"DeleteDailySaleAccumulate", 1},
                                               {"GenDailySaleAccumulate", 1},
                                               {"GenDailySaleAccumulate", 3}};
        for (const auto &p : posts)
            for (const auto &f : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1 #%2, %3").arg(p.first).arg(p.second).arg(QString::fromLatin1(f.first))))
                    << p.first << p.second << f.second;
    }
    void interruptedTotalsAreSentAgainFromTheDelete()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        // A month of its own: three days of sales, a stale stored day.
        const QDate first(2015, 6, 1), last(2015, 6, 30);
        // The function runs again for each data row while the service keeps its data, so the
        // receipts are stored the first time alone. A second insertion would clash or double the
        // month's sales.
        static bool seeded = false;
        if (!seeded) {
            addBill("RPF1", "2015-06-02 10:00:00", "A", "100", {"40"});
            addBill("RPF2", "2015-06-10 11:00:00", "A", "250.25", {"50", "25.5"});
            addBill("RPF3", "2015-06-20 12:00:00", "A", "80", {"30"});
            addBill("RPF4", "2015-06-20 13:00:00", "A", "20", {"5"});
            seeded = true;
        }
        // Planted anew for each data row: the row before has ended with the range deleted and
        // written again, which takes the 15th away.
        QVERIFY(svc().exec("INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents) VALUES ('2015-06-15', 1, 1)"));

        FaultProxy proxy(svc());
        {
            // The block ends the use of the proxy and the life of this state, so the next load
            // goes straight to the service and starts from a new state.
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            DailySaleReportState s;
            QSignalSpy notices(&s, &DailySaleReportState::notice);
            proxy.arm(script, nth, fault);
            loadDaily(s, first, last);
            QVERIFY(proxy.fired());
            // Storing the totals comes after reading the days, so the three days with sales, the
            // 2nd, 10th and 20th, are listed although the rewrite failed.
            QCOMPARE(s.ReportListData.size(), 3);
            QVERIFY(!s.accumulationStored);
            QCOMPARE(s.failure(), QStringLiteral("reports.TotalsNotStored"));
            // One notice for the whole range, not one for each post that was not sent.
            QCOMPARE(notices.size(), 1);
            QCOMPARE(notices.first().first().toString(), journal::toldLeftOpen("2015-06-01 - 2015-06-30"));
        }

        // Another range loaded later: the month goes first, whole.
        DailySaleReportState next;
        QSignalSpy notices(&next, &DailySaleReportState::notice);
        // A different state and a different range: what was left unfinished is remembered outside
        // the report's state, and the load of 1 July has to complete June.
        loadDaily(next, QDate(2015, 7, 1), QDate(2015, 7, 1));
        QVERIFY(next.accumulationStored);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), journal::toldResent("2015-06-01 - 2015-06-30"));
        // Once the range is sent again nothing of this kind may stay open, or a later load would
        // send it once more.
        QVERIFY(journal::SaveJournal::unfinished(DailySaleReportState::kDailyTotalsKind).isEmpty());
        // The 10th costs 50 + 25.5 = 75.50, the 20th joins two receipts as 80 + 20 and 30 + 5, and
        // the stale 15th is gone. The query takes the whole of 2015, so it depends on no earlier
        // slot having stored other days of that year; the test with August 2015 is declared after
        // this one.
        QCOMPARE(svc().scalar("SELECT group_concat(SaleDate || '=' || SaleCents || '/' || CostCents, ' ') FROM "
                              "(SELECT * FROM daily_sale_accu WHERE SaleDate LIKE '2015-%' ORDER BY SaleDate)"),
                 QStringLiteral("2015-06-02=10000/4000 2015-06-10=25025/7550 2015-06-20=10000/3500"));

        DailySaleReportState daily;
        loadDaily(daily, first, last);
        MonthlySaleReportState monthly;
        monthly.dateFrom = at(first);
        monthly.dateTo = at(first);
        auto r = run(monthly.loadData());
        QVERIFY2(r.ok(), qPrintable(r.why()));
        QCOMPARE(monthly.ReportListData.size(), 1);
        QCOMPARE(cents(monthly.saleTotal), cents(daily.saleTotal));
        QCOMPARE(cents(monthly.costTotal), cents(daily.costTotal));
        YearlySaleReportState yearly;
        // June holds the year's only stored sales at this point, so the yearly totals must equal
        // the month's. A day stored twice would show here.
        yearly.dateFrom = at(first);
        yearly.dateTo = at(first);
        r = run(yearly.loadData());
        QVERIFY2(r.ok(), qPrintable(r.why()));
        QCOMPARE(yearly.ReportListData.size(), 1);
        QCOMPARE(cents(yearly.saleTotal), cents(daily.saleTotal));
        QCOMPARE(cents(yearly.costTotal), cents(daily.costTotal));
    }

    // A receipt taken on a day of a range after that range's totals were
    // left half stored, and the day's new total written meanwhile by
    // another till: the next load sends the range again from its days as
    // they are now, never the older figures over the newer.
    void interruptedTotalsAreRewrittenFromTheDaysNow()
    {
        const QDate first(2015, 8, 1), last(2015, 8, 31);
        addBill("RPN1", "2015-08-05 10:00:00", "A", "100", {"40"});
        FaultProxy proxy(svc());
        {
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            DailySaleReportState s;
            // The first total is refused after the delete has gone out, so August is left without
            // its stored day.
            proxy.arm(QStringLiteral("GenDailySaleAccumulate"), 1, FaultProxy::Fault::Refused);
            loadDaily(s, first, last);
            QVERIFY(proxy.fired());
            QVERIFY(!s.accumulationStored);
        }
        // Arrives between the failed rewrite and the next load, and raises the day to 160 in sales
        // and 50 in cost.
        addBill("RPN2", "2015-08-05 18:00:00", "A", "60", {"10"});
        // Stands in for the other till: it stores the day's new total straight at the service,
        // past this program's reports.
        QCOMPARE(svc().post("GenDailySaleAccumulate.php", {{"sDBF", svc().cloudId()}, {"sDate", "2015-08-05"},
                                                           {"sSale", "160"}, {"sCost", "50"}}).status,
                 200);

        DailySaleReportState next;
        QSignalSpy notices(&next, &DailySaleReportState::notice);
        // Asks for a day in September, so the rewrite of August comes from the unfinished entry
        // and not from the range on screen.
        loadDaily(next, QDate(2015, 9, 1), QDate(2015, 9, 1));
        QVERIFY(next.accumulationStored);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), journal::toldResent("2015-08-01 - 2015-08-31"));
        QVERIFY(journal::SaveJournal::unfinished(DailySaleReportState::kDailyTotalsKind).isEmpty());
        // 100 + 60 and 40 + 10, in satang. Sending again the figures kept from the first attempt
        // would give 10000/4000.
        QCOMPARE(svc().scalar("SELECT group_concat(SaleDate || '=' || SaleCents || '/' || CostCents, ' ') FROM "
                              "daily_sale_accu WHERE SaleDate LIKE '2015-08-%'"),
                 QStringLiteral("2015-08-05=16000/5000"));
    }

    void receiptListTotalsTheStandingReceipts()
    {
        const QDate to = QDate::currentDate().addDays(-1);
        const QDate from = to.addDays(-6);
        // Cancels the receipt with the lowest number in the week. The change stays in the tables
        // for later slots, which is harmless to those that work out their expected figures from
        // the tables.
        QVERIFY(svc().exec("UPDATE bill_header SET Status = 'I' WHERE DocNo = (SELECT DocNo FROM bill_header "
                           "WHERE DocDate BETWEEN ?1 AND ?2 ORDER BY DocNo LIMIT 1)",
                           {day(from) + " 00:00:00", day(to) + " 23:59:59"}));
        SaleReportState s;
        s.dateFrom = at(from);
        s.dateTo = at(to);
        QVERIFY(run(s.loadBillHeaderList()).ok());
        QVERIFY(s.failure().isEmpty());
        // The condition leaves Status out: cancelled receipts are listed as well, although they
        // are not in the total.
        const QString all = svc().scalar("SELECT count(*) FROM bill_header WHERE UpdateType IN ('POS', 'RECEIPT') "
                                         "AND DocDate BETWEEN ?1 AND ?2",
                                         {day(from) + " 00:00:00", day(to) + " 23:59:59"});
        QCOMPARE(QString::number(s.ReportListData.size()), all);
        qint64 expected = 0;
        // Counts standing receipts alone, so the total must have dropped the cancelled one.
        for (qint64 c : salesPerDay(from, to))
            expected += c;
        QCOMPARE(cents(s.saleTotal), expected);

        int cancelled = 0;
        const QList<ReportCard> cards = SaleReport::cardsOf(s);
        for (int i = 0; i < s.ReportListData.size(); ++i) {
            const ReportBillModel &r = s.ReportListData[i];
            // The payment type's description, never its record id.
            const QString desc = svc().scalar("SELECT Description FROM payment_type WHERE CAST(RecordID AS TEXT) = "
                                              "(SELECT PaymentType FROM bill_header WHERE DocNo = ?1)",
                                              {r.docNo});
            QCOMPARE(r.paymentTypeDesc, desc);
            // The payment line is the one that can be tapped. It shows the sale on its right, for
            // the cancelled receipt too.
            QVERIFY(cards[i].lines[SaleReport::kPaymentLine].clickable);
            QCOMPARE(cards[i].lines[SaleReport::kPaymentLine].right, r.sale);
            if (r.status == u"I") {
                ++cancelled;
                QCOMPARE(cards[i].lines[5].left, "(" + qtTrId("app.Cancel") + ")");
            }
        }
        // Exactly the one cancelled above, so the demo data must have no other cancelled receipt
        // in that week.
        QCOMPARE(cancelled, 1);
        QCOMPARE(s.dialogArguments().at(2), reports::sumText(s.saleTotal));

        // The payments of the first receipt.
        const QStringList a = s.paymentDetailArguments(0);
        ViewPaymentDetailDialogState pay(a[0], a[1], a[2]);
        QVERIFY(run(pay.loadBillPayment()).ok());
        QVERIFY(!pay.reads()->any());
        QCOMPARE(QString::number(pay.paymentDetailItem.size()),
                 svc().scalar("SELECT count(*) FROM bill_payment WHERE DocNo = ?1", {a[1]}));
        QCOMPARE(pay.subTitle(), qtTrId("app.DocNo") + " " + a[1]);
    }

    // A till stopped between its header and its payment: the receipt list
    // names the receipt in progress and leaves it out of its totals, the
    // daily report leaves it out of the day's sale and of the stored total;
    // once its till stores the payment, both count it.
    void reportsLeaveAReceiptInProgressOut()
    {
        // Declared before the receipt exists, so its header and payment are removed also when a
        // check fails halfway. It is dated today, and later slots add up today's sales.
        brontel::test::UndoOnExit removeHeader(svc(), QStringLiteral("DELETE FROM bill_header WHERE DocNo = 'RPIP'"));
        brontel::test::UndoOnExit removePayment(svc(), QStringLiteral("DELETE FROM bill_payment WHERE DocNo = 'RPIP'"));
        const QDate today = QDate::currentDate();
        SaleReportState list;
        list.dateFrom = at(today);
        list.dateTo = at(today);
        DailySaleReportState daily;
        // Looks for today among the rows and gives 0 when it is not listed, as on a day without
        // sales so far.
        auto daySale = [&]() -> qint64 {
            for (const DailySaleModel &d : daily.ReportListData)
                if (d.docDate.value_or(QString()).left(10) == day(today))
                    return cents(d.sale.value_or(QString()));
            return 0;
        };
        // A failed check in here ends the lambda and not the test; the comparisons after it then
        // run on what was loaded.
        auto load = [&] {
            QVERIFY(run(list.loadBillHeaderList()).ok());
            QVERIFY(list.failure().isEmpty());
            loadDaily(daily, today, today);
            QVERIFY(daily.failure().isEmpty());
        };
        load();
        const qint64 listed = cents(list.saleTotal);
        const qint64 dayBefore = daySale();
        // The starting point: the receipt list and the daily report agree before the receipt is
        // added, so a later difference comes from that receipt.
        QCOMPARE(listed, dayBefore);

        const QString till = brontel::test::leaveReceiptInProgress(QStringLiteral("RPIP"), QStringLiteral("253.00"),
                                                                   QStringLiteral("owner"));
        // The name of the till is needed below, as the card says where the receipt is in progress.
        QVERIFY(!till.isEmpty());
        load();
        QCOMPARE(cents(list.saleTotal), listed);
        QCOMPARE(daySale(), dayBefore);
        QCOMPARE(cents(daily.saleTotal), dayBefore);
        // The part before the slash is the stored sale. If the day is not stored the text is empty
        // and reads as 0, which fits a day without sales.
        QCOMPARE(accumulated(day(today)).section(QLatin1Char('/'), 0, 0).toLongLong(), dayBefore);
        // Found by its number, since its place in the list is not fixed. It stays -1 if the
        // receipt is not listed, and the next check fails before the index is used.
        int row = -1;
        for (int i = 0; i < list.ReportListData.size(); ++i)
            if (list.ReportListData[i].docNo == u"RPIP")
                row = i;
        QVERIFY(row >= 0);
        QVERIFY(list.inProgress(row));
        // Characters 11 to 15 of "yyyy-MM-dd hh:mm:ss" are the hours and minutes.
        const QString where =
            qtTrId("receipt.InProgressAt").arg(till, list.ReportListData[row].docDate.mid(11, 5));
        const QList<ReportCard> cards = SaleReport::cardsOf(list);
        QVERIFY2(cards[row].lines[SaleReport::kPaymentLine].left.startsWith(where),
                 qPrintable(cards[row].lines[SaleReport::kPaymentLine].left));
        QCOMPARE(cards[row].lines[5].left, "(" + qtTrId("reports.NotCountedYet") + ")");

        QVERIFY(brontel::test::payReceiptInProgress(QStringLiteral("RPIP"), QStringLiteral("253.00")));
        load();
        // 253.00 is 25300 satang: once paid, the receipt adds its whole total to the list, the day
        // and the stored sale.
        QCOMPARE(cents(list.saleTotal), listed + 25300);
        QCOMPARE(daySale(), dayBefore + 25300);
        QCOMPARE(accumulated(day(today)).section(QLatin1Char('/'), 0, 0).toLongLong(), dayBefore + 25300);
        // The index from before is used again, so this relies on the reload listing the same
        // receipts in the same order.
        QVERIFY(!list.inProgress(row));
    }

    // A receipt in progress (its till stopped before its payment) is no
    // money taken: the day's cost leaves its lines out as its sale leaves
    // its total out, the day stored is the day shown, and once it is paid
    // both count it.
    void aReceiptInProgressCostsNothingYet_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("besidePaid");   // a paid receipt the same day
        // Sale/cost/profit and the footer's profit, then what is stored, before
        // the payment and after it.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Before the payment the day is still listed, with zeros, and is stored as 0/0. Afterwards
        // 253 - 45 = 208, which is 82.21% of 253.
        QTest::newRow("alone") << QDate(2017, 3, 20) << false
                               << QStringList{"0.00/0.00/0.00", " 0.00% = 0.00", "0/0"}
                               << QStringList{"253.00/45.00/208.00", " 82.21% = 208.00", "25300/4500"};
        // The paid receipt alone makes 1,000.00 - 350.50 = 649.50. With the second one it is
        // 1,253.00 - 395.50 = 857.50, or 68.44%.
        QTest::newRow("beside a paid receipt")
            << QDate(2017, 3, 21) << true << QStringList{"1,000.00/350.50/649.50", " 64.95% = 649.50", "100000/35050"}
            << QStringList{"1,253.00/395.50/857.50", " 68.44% = 857.50", "125300/39550"};
    }

    void aReceiptInProgressCostsNothingYet()
    {
        QFETCH(QDate, date);
        QFETCH(bool, besidePaid);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Takes the day into the number, such as RPIPC20, so the two data rows do not store the
        // same receipt twice; the paid one gets a further P.
        const QString no = QStringLiteral("RPIPC") + date.toString(QStringLiteral("dd"));
        if (besidePaid)
            addBill(no + QStringLiteral("P"), day(date) + " 11:00:00", "A", "1000", {"200", "150.5"});
        // The false leaves the payment out, which makes this the receipt in progress.
        addBill(no, day(date) + " 12:00:00", "A", "253", {"45"}, false);
        receiptstates::forgetRead();

        QWidget window;
        window.resize(900, 600);
        auto *report = new DailySaleReport(&window);
        window.show();
        DailySaleReportState *s = report->state();
        const auto show = [&] {
            // Set up before reload(), so the signal cannot be missed. It marks the end of storing
            // the totals, and the test reads them from the table.
            QSignalSpy written(s, &DailySaleReportState::accumulationWritten);
            s->dateFrom = at(date);
            s->dateTo = at(date);
            s->reload();
            QVERIFY(written.wait(30000));
            QTRY_VERIFY(!s->isLoading());
            QVERIFY2(s->failure().isEmpty(), qPrintable(s->failure()));
            QVERIFY(s->accumulationStored);
        };
        // Joins the card and the footer into one text, so one comparison covers both. If there is
        // not exactly one card the text gives their number, which then appears in the failure
        // message.
        const auto shown = [&] {
            const QList<ReportCard> cards = DailySaleReport::cardsOf(*s);
            return cards.size() == 1 ? cards[0].lines[1].right + '/' + cards[0].lines[2].right + '/'
                                           + cards[0].lines[3].right + ' ' + report->footer()->left()->text()
                                     : QStringLiteral("%1 days").arg(cards.size());
        };
        const auto expected = [](const QStringList &figures) {
            return figures[0] + ' ' + qtTrId("app.Profit") + figures[1];
        };
        show();
        QCOMPARE(shown(), expected(before));
        QCOMPARE(accumulated(day(date)), before[2]);

        // Adds the missing payment to the same receipt, as its till would when it goes on. Its
        // header and lines stay as they were.
        payBill(no, QStringLiteral("253"));
        show();
        QCOMPARE(shown(), expected(after));
        QCOMPARE(accumulated(day(date)), after[2]);
    }

    void breakdownsByGroup()
    {
        const QDate to = QDate::currentDate().addDays(-1);
        const QDate from = to.addDays(-13);
        const QString f = day(from) + " 00:00:00", t = day(to) + " 23:59:59";
        // The total handed in is made up on purpose. A footer of 1,500.00 shows that the dialog
        // displays what it was given and does not add up its own rows.
        ViewPaymentGroupDialogState pay(f, t, "1500.0", "Daily");
        ViewOrderTypeGroupDialogState type(f, t, "1500.0", "Daily");
        QVERIFY(run(pay.doInitial()).ok());
        QVERIFY(run(type.doInitial()).ok());
        QCOMPARE(pay.subTitleDateFrom, day(from));
        QCOMPARE(pay.footerTotal(), QStringLiteral("1,500.00"));
        QVERIFY(!pay.paymentGroupItem.isEmpty());
        QVERIFY(!type.OrderTypeGroupItem.isEmpty());
        qint64 payments = 0, types = 0;
        for (const auto &r : pay.paymentGroupItem)
            payments += cents(r.sale.value_or(QString()));
        for (const auto &r : type.OrderTypeGroupItem)
            types += cents(r.sale.value_or(QString()));
        qint64 expected = 0;
        for (qint64 c : salesPerDay(from, to))
            expected += c;
        // Every standing receipt falls under an order type, so the groups must add up to the sales
        // of those days.
        QCOMPARE(types, expected);
        // The payment groups are compared with the payments stored and not with the receipt
        // totals, since they are read from what was paid.
        QCOMPARE(payments, cents(svc().scalar("SELECT sum(CAST(p.PayAmount AS REAL)) FROM bill_payment p JOIN bill_header b "
                                              "ON b.DocNo = p.DocNo AND b.UpdateType = p.UpdateType WHERE b.Status = 'A' "
                                              "AND p.Status = 'A' AND b.UpdateType IN ('POS','RECEIPT') "
                                              "AND b.DocDate BETWEEN ?1 AND ?2",
                                              {f, t})));

        // For the monthly period the ends are months, and the subtitle shows them without a day.
        ViewPaymentGroupDialogState monthly("2024-01", "2024-03", "12345.5", "Monthly");
        QVERIFY(run(monthly.doInitial()).ok());
        QCOMPARE(monthly.subTitle(), qtTrId("app.Date") + " 2024-01 " + qtTrId("app.To") + " 2024-03");
        QCOMPARE(monthly.footerTotal(), QStringLiteral("12,345.50"));

        // The dialog shows the rows and the total handed in.
        ViewPaymentGroupDialog dialog(f, t, "1500.0", "Daily");
        // The dialog starts its own load, so the test waits for the loaded flag instead of calling
        // the load.
        QTRY_VERIFY(dialog.state()->loaded);
        QCOMPARE(dialog.rowsModel()->rowCount(), int(pay.paymentGroupItem.size()));
        // The first column numbers the rows, starting from one.
        QCOMPARE(dialog.rowsModel()->index(0, 0).data().toString(), QStringLiteral("1. "));
        QCOMPARE(dialog.footerText(), QStringLiteral("1,500.00"));
        QVERIFY(dialog.failureText().isEmpty());
    }

    // The reports open the check-out subsystem's breakdowns through the
    // screen registry, with the period and total the report shows.
    void reportOpensTheBreakdownsItRegistered()
    {
        // Has to come first: the report finds the dialogs in the registry, and without this there
        // would be none to open.
        checkout::registerScreens();
        QWidget window;
        window.resize(900, 600);
        auto *report = new DailySaleReport(&window);
        window.show();
        QTRY_VERIFY(!report->state()->isLoading());
        const QStringList args = report->state()->dialogArguments();
        QCOMPARE(args.size(), 4);
        report->showDialogGroupPayment();
        // The dialog is found as a descendant of the report's window, so the test also needs it to
        // be opened with a parent there.
        auto *pay = window.findChild<ViewPaymentGroupDialog *>();
        QVERIFY(pay && pay->isVisible());
        QTRY_VERIFY(pay->state()->loaded);
        // The footer must be the report's own total, the third argument, just formatted.
        QCOMPARE(pay->footerText(), TextFormat::numberFormat(args[2]));
        pay->close();
        report->showDialogGroupOrderType();
        auto *type = window.findChild<ViewOrderTypeGroupDialog *>();
        QVERIFY(type && type->isVisible());
        type->close();
    }

    void bestTablesAndProducts_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("10") << "10";
        QTest::newRow("20") << "20";
    }
    void bestTablesAndProducts()
    {
        QFETCH(QString, count);
        const QDate from = QDate::currentDate().addDays(-60);
        const QDate to = QDate::currentDate();
        const QString f = day(from) + " 00:00:00", t = day(to) + " 23:59:59";

        BestSeatState seats;
        seats.dateFrom = at(from);
        seats.dateTo = at(to);
        seats.rank = count;
        QVERIFY(run(seats.getDatalist()).ok());
        // Tables are ranked from receipts of type 'RECEIPT' that name a table. Sales without a
        // table, or of type 'POS', do not make one.
        const int tables = svc().scalar("SELECT count(DISTINCT TableNo) FROM bill_header WHERE Status = 'A' "
                                        "AND UpdateType = 'RECEIPT' AND TableNo <> '' AND DocDate BETWEEN ?1 AND ?2",
                                        {f, t})
                               .toInt();
        QVERIFY(tables > 0);
        // The rank is an upper limit: with fewer tables than asked for, the list has as many as
        // there are.
        QCOMPARE(seats.menuListData.size(), qMin(count.toInt(), tables));
        qint64 sum = 0;
        for (int i = 0; i < seats.menuListData.size(); ++i) {
            // Compared as numbers, since as text "90" would come after "100". Equal amounts may
            // stand in either order.
            if (i > 0)
                QVERIFY(seats.menuListData[i - 1].totalAmount.toDouble() >= seats.menuListData[i].totalAmount.toDouble());
            sum += cents(seats.menuListData[i].totalAmount);
        }
        QCOMPARE(cents(seats.amountTotal), sum);
        // Works out the best table independently. The order checked above would also hold for a
        // list that left out the top one.
        const auto top = svc().query("SELECT sum(CAST(GrandTotalAmount AS REAL)) AS s FROM bill_header WHERE Status = 'A' "
                                     "AND UpdateType = 'RECEIPT' AND TableNo <> '' AND DocDate BETWEEN ?1 AND ?2 "
                                     "GROUP BY TableNo ORDER BY s DESC LIMIT 1",
                                     {f, t});
        QCOMPARE(cents(seats.menuListData[0].totalAmount), cents(top[0].value("s")));

        ProductBestSellerState products;
        products.dateFrom = at(from);
        products.dateTo = at(to);
        products.limit = count;
        QVERIFY(run(products.getDatalist()).ok());
        // Counts products marked with Rank 'Y' that were sold in the period, which is what the
        // list shows by default.
        const int ranked = svc().scalar("SELECT count(DISTINCT d.ProductCode) FROM bill_detail d JOIN bill_header b "
                                        "ON b.DocNo = d.DocNo AND b.UpdateType = d.UpdateType "
                                        "JOIN product p ON CAST(p.RecordID AS TEXT) = d.ProductCode "
                                        "WHERE b.Status = 'A' AND d.Status = 'A' AND p.Rank = 'Y' "
                                        "AND b.DocDate BETWEEN ?1 AND ?2",
                                        {f, t})
                               .toInt();
        // Guards the test itself: with fewer than ten products the limit of 10 would not cut
        // anything off.
        QVERIFY(ranked >= 10);
        QCOMPARE(products.menuListData.size(), qMin(count.toInt(), ranked));
        for (int i = 1; i < products.menuListData.size(); ++i)
            QVERIFY(products.menuListData[i - 1].sumQTY.toDouble() >= products.menuListData[i].sumQTY.toDouble());
        QCOMPARE(products.pieItems().size(), products.menuListData.size());
        // While the list is sorted by quantity the pie shows quantities too; after the change of
        // sort it shows amounts.
        QCOMPARE(products.pieItems()[0].value, products.menuListData[0].sumQTY.toDouble());

        // By amount, and with every product.
        QVERIFY(products.chooseSort("Amount") );
        QTRY_VERIFY(!products.isLoading());
        for (int i = 1; i < products.menuListData.size(); ++i)
            QVERIFY(products.menuListData[i - 1].sumAmount.toDouble() >= products.menuListData[i].sumAmount.toDouble());
        QCOMPARE(products.pieTitle(), qtTrId("menu.product_best_seller") + " - " + qtTrId("app.FromSaleAmount"));
        QVERIFY(!products.chooseSort("Amount"));
        for (const ProductBestSellerModel &p : products.menuListData) {
            const QString picture = products.pictureUrl(p).toString();
            // A product without a picture file gives an empty address, and the other case builds
            // the full one from the service's base and the shop's folder.
            if (p.productImageFile.isEmpty())
                QVERIFY(picture.isEmpty());   // the placeholder
            else
                QCOMPARE(picture, svc().baseUrl() + "/Restaurant/Data/kq47208/Images/Product/" + p.productImageFile);
        }
    }

    // The best-seller amounts follow the bill totals: option charges count,
    // buffet lines count nothing; the ranking and its pie follow.
    void bestSellerAmountsFollowTheBillTotals()
    {
        // A day no other slot uses, so the three lines below are the whole of its sales.
        const QDate d(2019, 7, 7);
        const QString when = day(d) + " 12:00:00";
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, UserID, GrandTotalAmount) "
                           "VALUES ('RBS1', 'A', 'POS', ?1, 'cashier', '250.10')", {when}));
        // Options are charged per piece: 2 * (50.10 + 10 + 4.95) = 130.10. Som Tam is 1 * 120,
        // while its buffet line adds 3 to the quantity and nothing to the amount. Together that is
        // 250.10, the total on the receipt.
        QVERIFY(svc().exec("INSERT INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item, ProductName,"
                           " Qty, UnitPrice, Buffet, OptionValue1, OptionValue2) VALUES "
                           "('POS', 'RBS1', 1, 'A', '5', '5', 'Green curry', '2', '50.10', 'N', '10', '4.95'),"
                           "('POS', 'RBS1', 2, 'A', '6', '6', 'Som Tam', '1', '120', 'N', '0', '0'),"
                           "('POS', 'RBS1', 3, 'A', '6', '6', 'Som Tam', '3', '100', 'Y', '0', '0')"));
        ProductBestSellerState products;
        products.dateFrom = at(d);
        products.dateTo = at(d);
        products.selectedItemsOnly = QStringLiteral("0");
        QVERIFY(products.chooseSort("Amount"));
        QTRY_VERIFY(!products.isLoading());
        // Three lines but two products: both Som Tam lines are joined into one row.
        QCOMPARE(products.menuListData.size(), 2);
        QCOMPARE(products.menuListData[0].productFullName, QStringLiteral("Green curry"));
        QCOMPARE(products.menuListData[0].sumAmount, QStringLiteral("130.10"));
        QCOMPARE(products.menuListData[1].sumAmount, QStringLiteral("120.00"));
        // One ordered by itself and three from the buffet: quantity counts both kinds.
        QCOMPARE(products.menuListData[1].sumQTY, QStringLiteral("4"));
        QCOMPARE(products.amountTotal.postText(), QStringLiteral("250.10"));
        QCOMPARE(products.pieItems()[0].value, 130.1);
    }

    void closedCashBooksWithTheirLines()
    {
        const QDate d(2018, 5, 2);
        // Two books fit the user and the day. LGN3 is another user's and LGN4 is a day later; each
        // has 999 in cash, so taking in either would show plainly in the total.
        QVERIFY(svc().exec("INSERT INTO ledger_header (DocNo, DocDate, UserName, Status, Income, Cash) VALUES "
                           "('LGN1', ?1, 'owner', 'A', '2000', '1500.50'), ('LGN2', ?2, 'owner', 'A', '300', '200'), "
                           "('LGN3', ?2, 'cashier', 'A', '1', '999'), ('LGN4', ?3, 'owner', 'A', '1', '999')",
                           {day(d) + " 10:00:00", day(d) + " 18:00:00", day(d.addDays(1)) + " 09:00:00"}));
        QVERIFY(svc().exec("INSERT INTO ledger_detail (DocNo, ItemNo, UserName, PayType, Description, Amount) VALUES "
                           "('LGN1', 1, 'owner', 'CS', 'Float', '1000'), ('LGN1', 2, 'owner', 'CS', 'Sales', '500.50')"));
        LedgerListState list;
        list.userName = QStringLiteral("owner");
        list.dateFrom = at(d);
        list.dateTo = at(d);
        QVERIFY(run(list.loadData()).ok());
        QVERIFY(list.failure().isEmpty());
        QCOMPARE(list.rows.size(), 2);   // the user's own, of that day
        // 1500.50 + 200 from LGN1 and LGN2.
        QCOMPARE(reports::money(list.cashTotal), QStringLiteral("1,700.50"));
        // The latest book comes first, so index 1 is the morning's LGN1, here and for the detail
        // arguments below.
        const QList<ReportCard> cards = LedgerList::cardsOf(list);
        QCOMPARE(cards[1].lines[4].right, QStringLiteral("1,500.50"));
        const QStringList a = list.detailArguments(1);
        QCOMPARE(a.first(), QStringLiteral("LGN1"));
        LedgerListDetailState detail(a[0], a[1], a[2], a[3], a[4]);
        QVERIFY(run(detail.loadData()).ok());
        QCOMPARE(detail.lines.size(), 2);
        QCOMPARE(detail.lines[1].amount.value_or(QString()), QStringLiteral("500.50"));
        QCOMPARE(detail.cash, QStringLiteral("1500.50"));   // as handed in, not summed
    }

    // Two shops on one service: each card shows its own shop's figures; a sale
    // in one changes only its figure and chimes once; the switch writes the
    // shop context the next sign-in uses.
    void ownerViewAcrossShops()
    {
        QVERIFY(svc().createCloud("shop2"));
        QCOMPARE(svc().post("GetAllOrderAmount.php", {{"sDBF", "shop2"}}).status, 200);   // schema applied
        const QString today = day(QDate::currentDate());
        // Together 350.00. The second sale is late in the evening, so a day's end set too early
        // would lose its 99.50.
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, GrandTotalAmount) "
                           "VALUES ('S2A', 'A', 'POS', ?1, '250.50'), ('S2B', 'A', 'POS', ?2, '99.50')",
                           {today + " 12:00:00", today + " 23:45:00"}, "shop2"));
        QVERIFY(svc().exec("INSERT INTO order_header (OrderID, OrderStatus, OrderAmount) VALUES ('O2', 'A', '40')", {},
                           "shop2"));
        // The maker's database is made on its first request.
        QCOMPARE(svc().postRaw("/kxSec/Scripts/GetCloudList.php", "sDBF=kq47208&sIMEI=T1",
                               "application/x-www-form-urlencoded").status, 200);
        {
            // The list of shops is written straight into the maker's database file. It is closed
            // again before the owner view asks the service for that list.
            sqlite3 *maker = nullptr;
            QCOMPARE(sqlite3_open((svc().dataDir() + "/maker.sqlite").toUtf8().constData(), &maker), SQLITE_OK);
            // The third shop has an identifier that is not well formed. It is still listed, so
            // that switchShop can be tried on it further down.
            QCOMPARE(sqlite3_exec(maker, "INSERT OR IGNORE INTO cloud_list (ownerCloud, ri_database, ri_name, rg_remark, "
                                         "SortID) VALUES ('kq47208', 'shop2', 'shop2', 'Second shop', 2), "
                                         "('kq47208', '../x', 'x', 'Bad entry', 3)",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(maker);
        }
        prefs::set(prefs::MakerServerName, svc().baseUrl());
        // Takes the shop as a parameter and asks that shop's own database, so figures mixed up
        // between the shops would not match.
        auto shopSale = [&](const QString &cloud) {
            return cents(svc().scalar("SELECT coalesce(sum(CAST(GrandTotalAmount AS REAL)), 0) FROM bill_header WHERE "
                                      "Status = 'A' AND UpdateType IN ('POS','RECEIPT') AND DocDate BETWEEN ?1 AND ?2",
                                      {today + " 00:00:00", today + " 23:59:59"}, cloud));
        };
        auto shopOrders = [&](const QString &cloud) {
            return cents(svc().scalar("SELECT coalesce(sum(CAST(OrderAmount AS REAL)), 0) FROM order_header "
                                      "WHERE OrderStatus = 'A'", {}, cloud));
        };

        OwnerViewState s;
        s.intervalMs = 3600000;   // passes driven by the test
        QSignalSpy chimes(&s, &OwnerViewState::chimed);
        QVERIFY(run(s.loadCloudList()).ok());
        // The shop itself and the two entries added above; these positions are the indexes used
        // from here on.
        QCOMPARE(s.cloudList.size(), 3);
        QVERIFY(run(s.refresh()).ok());
        QCOMPARE(s.arSale.size(), 3);
        QCOMPARE(cents(s.arSale[0]), shopSale("kq47208"));
        QCOMPARE(cents(s.arSale[1]), shopSale("shop2"));
        QCOMPARE(cents(s.arSale[1]), 35000);   // the 23:45 sale counts as today's
        QCOMPARE(cents(s.arOrder[1]), shopOrders("shop2"));
        // Sales of 350.00 and orders of 40 for the second shop.
        QCOMPARE(cents(s.arSalary[1]), 39000);
        // The sales and orders of both real shops; the badly formed entry contributes nothing.
        QCOMPARE(cents(s.grandTotal), shopSale("kq47208") + shopOrders("kq47208") + 39000);
        QCOMPARE(chimes.size(), 0);   // never on the first pass

        QVERIFY(run(s.refresh()).ok());
        QCOMPARE(chimes.size(), 0);   // nor for an unchanged total

        // Kept to show that a sale in the second shop leaves the first shop's figures as they
        // were.
        const QStringList firstShop{s.arOrder[0], s.arSale[0]};
        QVERIFY(svc().exec("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, GrandTotalAmount) "
                           "VALUES ('S2C', 'A', 'POS', ?1, '10')",
                           {today + " 13:00:00"}, "shop2"));
        QVERIFY(run(s.refresh()).ok());
        // One more sale gives one chime, and the amount goes up from 350.00 to 360.00.
        QCOMPARE(chimes.size(), 1);
        QCOMPARE(cents(s.arSale[1]), 36000);
        QCOMPARE((QStringList{s.arOrder[0], s.arSale[0]}), firstShop);

        // A pass asked for while one runs is not doubled.
        s.refresh();
        // The pass begun just before is not awaited and is still under way here, so the next call
        // meets a running one.
        QVERIFY(s.passRunning());
        QVERIFY(run(s.refresh()).ok());   // returns at once
        QTRY_VERIFY(!s.passRunning());

        // A malformed identifier is never written; a good one is, and the view stops.
        const QString before = prefs::get(prefs::CloudID);
        // Puts the shop back even if a check below fails; otherwise the remaining slots would run
        // against shop2. The old value is captured by copy, as it is needed at the end of the
        // scope.
        brontel::test::UndoOnExit backToTheShop([before] { prefs::set(prefs::CloudID, before); });
        // Index 2 is the badly formed entry. The switch is refused and the stored shop stays as it
        // was.
        QVERIFY(!s.switchShop(2));
        QCOMPARE(prefs::stored(prefs::CloudID).value_or(QString()), before);
        QVERIFY(s.switchShop(1));
        QCOMPARE(prefs::stored(prefs::CloudID).value_or(QString()), QStringLiteral("shop2"));
        // The timer has to stop with the switch, or it would go on starting passes for a view that
        // has been left.
        QVERIFY(!s.timerRunning());
        QVERIFY(run(s.refresh()).ok());   // after leaving: nothing changes, no chime
        QCOMPARE(chimes.size(), 1);
        // Restores the shop here instead of waiting for the end of the scope.
        backToTheShop.now();
    }

    void ownerViewLinkNeedsALevelAboveSeven_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("shown");
        // Seven itself is not enough; the level must be greater. Text that is no number gives no
        // link.
        QTest::newRow("7") << "7" << false;
        QTest::newRow("8") << "8" << true;
        QTest::newRow("not a number") << "x" << false;
    }
    void ownerViewLinkNeedsALevelAboveSeven()
    {
        QFETCH(QString, level);
        QFETCH(bool, shown);
        HomePageState home;
        home.userLevel = level;
        QCOMPARE(home.showsOwnerViewLink(), shown);
    }

    void theLastLoadStartedIsShown()
    {
        MonthlySaleReportState s;
        s.dateFrom = at(QDate(2016, 1, 1));
        s.dateTo = at(QDate(2016, 1, 1));
        // Not awaited, so it is still running when the range is changed and the second load
        // starts. Whichever answer arrives last, the rows of the second must remain.
        s.loadData();                                       // an empty range ...
        s.dateFrom = at(QDate::currentDate().addMonths(-1));  // ... overtaken by one with sales
        s.dateTo = at(QDate::currentDate());
        s.loadData();
        QTRY_VERIFY(!s.isLoading());
        // The range of January 2016 has no rows, so an empty list would mean that the first load
        // had won.
        QVERIFY(!s.ReportListData.isEmpty());
    }

    void aFailedReadSaysSo()
    {
        // Nothing is expected to answer at this address, so each read fails at the connection and
        // not with an error page.
        auto serviceDown = brontel::test::changedPreference(prefs::ServerName, "http://127.0.0.1:1");
        // Remembered to show at the end that a failed load did not delete or change the stored
        // day.
        const QString before = accumulated(day(QDate::currentDate().addDays(-3)));

        DailySaleReportState daily;
        QSignalSpy failed(&daily, &ReportRangeState::loadFailed);
        loadDaily(daily, QDate::currentDate().addDays(-3), QDate::currentDate().addDays(-3));
        // Reported once for the load, although it involves more than one kind of read.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(daily.failure(), QStringLiteral("app.ReadFailed"));
        QVERIFY(!daily.accumulationStored);

        MonthlySaleReportState monthly;
        // The call itself ends normally: a failed read is told through failure(), not through the
        // result of the run. The other reports below follow the same rule.
        QVERIFY(run(monthly.loadData()).ok());
        QCOMPARE(monthly.failure(), QStringLiteral("app.ReadFailed"));
        SaleReportState receipts;
        QVERIFY(run(receipts.loadBillHeaderList()).ok());
        QCOMPARE(receipts.failure(), QStringLiteral("app.ReadFailed"));
        BestSeatState seats;
        QVERIFY(run(seats.getDatalist()).ok());
        QCOMPARE(seats.failure(), QStringLiteral("app.ReadFailed"));
        ViewPaymentDetailDialogState pay("POS", "X", "10");
        QVERIFY(run(pay.loadBillPayment()).ok());
        // The payment dialog keeps its failed reads in a list instead of a single failure text.
        QVERIFY(pay.reads()->any());

        serviceDown.now();
        // Totals are rewritten from what was read, so with nothing read the range must not be
        // cleared either.
        QCOMPARE(accumulated(day(QDate::currentDate().addDays(-3))), before);
    }

    void screenShowsItsFailure()
    {
        auto serviceDown = brontel::test::changedPreference(prefs::ServerName, "http://127.0.0.1:1");
        SaleReport screen;
        screen.resize(900, 600);
        screen.show();
        // The failure is waited for before the end of the load: isLoading() alone could be false
        // because the load had not begun.
        QTRY_VERIFY(!screen.state()->failure().isEmpty());
        QTRY_VERIFY(!screen.state()->isLoading());
        auto *notice = screen.findChild<ReadAgainBar *>();
        QVERIFY(notice && notice->isVisible());
        // The bar has to name the read that failed, not just say that something did.
        QVERIFY2(notice->message().contains(QStringLiteral("GetSaleReport")), qPrintable(notice->message()));
        // After a failed read the totals are hidden, as zeros there would pass for real figures.
        QVERIFY(!screen.footer()->isVisible());
        serviceDown.now();
    }

    // Without the charts module each chart page says so and the report
    // goes on listing its days.
    void chartsMissingLeaveTheReport()
    {
        const QStringList paths = modules::searchPaths();
        // Set up before the paths are changed, so that later slots find the charts module again
        // even if this one fails.
        brontel::test::UndoOnExit restore([paths] { modules::setSearchPaths(paths); });
        // A directory that exists but holds no module. It has to live as long as the search path
        // points at it.
        QTemporaryDir empty;
        modules::setSearchPaths({empty.path()});
        // Makes sure that the module really is out of reach; otherwise the rest would test the
        // normal charts.
        QVERIFY(!modules::get<ChartsModule>(charts::moduleName));

        QWidget window;
        window.resize(900, 600);
        auto *report = new DailySaleReport(&window);
        window.show();
        QTest::qWait(0);   // its first load starts
        QTRY_VERIFY(!report->state()->isLoading());
        // Two weeks instead of today alone, so that there are days to list. Unlike setting
        // dateFrom, selectDateFrom also starts the load.
        report->state()->selectDateFrom(at(QDate::currentDate().addDays(-13)));
        QTRY_VERIFY(!report->state()->isLoading());
        const int days = int(report->state()->ReportListData.size());
        QVERIFY(days > 0);

        // Bars, then the line; the menu closes as a page opens.
        for (int entry = 0; entry < 2; ++entry) {
            report->showChartMenu();
            QMenu *menu = nullptr;
            // The menu of the first round may still exist as a hidden child, so the visible one is
            // taken.
            for (QMenu *m : report->findChildren<QMenu *>(QStringLiteral("chartMenu")))
                if (m->isVisible())
                    menu = m;
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 2);
            menu->actions().at(entry)->trigger();
            ChartPage *page = nullptr;
            // A chart page is a window of its own, so it is looked for among the top-level widgets
            // and not under the report.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<ChartPage *>(w); p && p->isVisible())
                    page = p;
            QVERIFY(page);
            // In place of a chart the page holds a label. The cast gives null if a real chart was
            // made after all.
            auto *message = qobject_cast<QLabel *>(page->chart());
            QVERIFY(message);
            QCOMPARE(message->objectName(), QStringLiteral("chartsUnavailable"));
            QCOMPARE(message->text(), qtTrId("reports.ChartsUnavailable"));
            QVERIFY(message->isVisible());
            // Becomes null when the page is deleted. Waiting for that makes sure that closing the
            // page also frees it, before the next round opens its own.
            const QPointer<ChartPage> open(page);
            page->close();
            QTRY_VERIFY(!open);
        }

        // Opening and closing both pages must leave the report with the same number of rows, its
        // footer in place and no failure.
        QCOMPARE(report->cards()->model()->rowCount(), days);
        QVERIFY(report->footer()->isVisible());
        QVERIFY(report->state()->failure().isEmpty());
    }
};

QTEST_MAIN(TestReportsFigures)
#include "tst_reports_figures.moc"
