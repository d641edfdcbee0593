// The reports' date pickers through their widgets, as a user picks: the day
// picker with a click and OK, a double-click, or the arrow keys and Enter;
// the month grid and the year list with a tap. The range the report shows
// and reads must be the one picked.
#include "CalendarPick.h"
#include "ScreenTest.h"

#include "reports/BestSeat.h"
#include "reports/BestSeatState.h"
#include "reports/DailySaleReport.h"
#include "reports/DailySaleReportState.h"
#include "reports/LedgerList.h"
#include "reports/LedgerListState.h"
#include "reports/MonthlySaleReport.h"
#include "reports/PeriodSaleReportState.h"
#include "reports/ProductBestSeller.h"
#include "reports/ProductBestSellerState.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPickers.h"
#include "reports/SaleReport.h"
#include "reports/SaleReportState.h"
#include "reports/YearlySaleReport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Looks up an open picker by the name the reports give it: "dayPicker", "monthPicker" or
// "yearPicker". Null is an ordinary answer here: the tests poll this until the picker appears, and
// poll it negated until the picker has gone.
QDialog *visiblePicker(const char *name)
{
    return brontel::test::visibleDialog(QLatin1String(name));
}

// Fills in the translated OK caption, so that a test passes just the day and the way to pick it
// ("click", "double-click" or "keys"). The namespace has to be spelled out in the call: the shared
// helper has the same name as this wrapper.
bool pickInCalendar(QDialog *picker, const QDate &target, const QString &how)
{
    return brontel::test::pickInCalendar(picker, target, how, qtTrId("app.OK"));
}

// Same form as the first ten characters of the service's DocDate, so it serves both to write the
// seeded timestamps and to check the days of the rows read.
QString isoDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The slots share one service and run in the order declared. initTestCase stores a receipt and a
// cash book on m_day; the daily report loads in dayPickersSetTheRange, and the monthly and yearly
// reports later expect a row for that day's period. m_day is the 17th of the month before last: in
// March 2024 it is 17 January 2024, in February 2024 it is 17 December 2023, so tests must take
// the year from m_day and not from today.
class TestReportPickers : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    // Usable from initTestCase on; before that m_env is null.
    brontel::test::ServiceFixture &svc() { return m_env->service(); }
    // A day of the month before last, shown once in any month's grid.
    const QDate m_day = QDate(QDate::currentDate().addMonths(-2).year(), QDate::currentDate().addMonths(-2).month(), 17);

private slots:
    // Runs once before the other slots. If a check fails here, Qt Test skips them, so none of them
    // meets a service that is not running or has nobody signed in.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        // One receipt and one closed cash book on the day picked.
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO bill_header (DocNo, Status, UpdateType, DocDate, GrandTotalAmount, "
                                          "PaymentType, OrderType, TableNo) VALUES ('PICK1', 'A', 'POS', ?1, '321', '2', '1', '')"),
                           {isoDay(m_day) + QStringLiteral(" 12:00:00")}));
        // The book belongs to 'owner', the user signed in above, because the cash-book list shows
        // a user's own books.
        QVERIFY(svc().exec(QStringLiteral("INSERT INTO ledger_header (DocNo, DocDate, UserName, Status, Income, Cash) "
                                          "VALUES ('LGPICK', ?1, 'owner', 'A', '100', '100')"),
                           {isoDay(m_day) + QStringLiteral(" 10:00:00")}));
    }

    // Qt Test calls this after each slot and each data row, also after a failed check, so a picker
    // left open cannot be mistaken for the next row's picker.
    void cleanup() { brontel::test::ScreenTest::closeDialogs(); }

    // Each report of days: From and To picked in its bar; the bar shows
    // them and the report's rows are of that day only.
    void dayPickersSetTheRange_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("how");
        QTest::newRow("daily sales, click and OK") << "daily" << "click";
        QTest::newRow("daily sales, double-click") << "daily" << "double-click";
        QTest::newRow("daily sales, arrows and Enter") << "daily" << "keys";
        QTest::newRow("receipt list, click and OK") << "receipts" << "click";
        QTest::newRow("receipt list, double-click") << "receipts" << "double-click";
        QTest::newRow("cash-book list, arrows and Enter") << "ledger" << "keys";
        QTest::newRow("cash-book list, double-click") << "ledger" << "double-click";
        QTest::newRow("best sellers, click and OK") << "sellers" << "click";
        // "tables" is not compared by name in the test: it is what remains for the last else
        // branch. A new report needs a branch of its own there, or its rows would run against
        // BestSeat.
        QTest::newRow("best tables, double-click") << "tables" << "double-click";
    }
    void dayPickersSetTheRange()
    {
        QFETCH(QString, report);
        QFETCH(QString, how);
        QWidget window;
        window.resize(1024, 768);
        ReportPage *page = nullptr;
        ReportRangeState *state = nullptr;
        // Stays empty for the best sellers and the best tables; the check of the rows at the end
        // is then skipped.
        std::function<QStringList()> rowDays;   // the days of the rows read
        if (report == u"daily") {
            // The window on the stack is the parent and deletes the report, so page, state and the
            // lambda's pointer hold until the slot returns, also when a failed check returns
            // early.
            auto *r = new DailySaleReport(&window);
            page = r;
            state = r->state();
            rowDays = [r] {
                QStringList out;
                // A DocDate such as "2024-01-17 12:00:00" is cut to its day. A row without one
                // gives an empty string, which fails the comparison below instead of being passed
                // over.
                for (const auto &row : r->state()->ReportListData)
                    out << row.docDate.value_or(QString()).left(10);
                return out;
            };
        } else if (report == u"receipts") {
            auto *r = new SaleReport(&window);
            page = r;
            state = r->state();
            rowDays = [r] {
                QStringList out;
                for (const auto &row : r->state()->ReportListData)
                    out << row.docDate.left(10);
                return out;
            };
        } else if (report == u"ledger") {
            auto *r = new LedgerList(&window);
            page = r;
            state = r->state();
            rowDays = [r] {
                QStringList out;
                for (const auto &row : r->state()->rows)
                    out << row.docDate.value_or(QString()).left(10);
                return out;
            };
        } else if (report == u"sellers") {
            auto *r = new ProductBestSeller(&window);
            page = r;
            state = r->state();
        } else {
            auto *r = new BestSeat(&window);
            page = r;
            state = r->state();
        }
        // The window has no layout, so the page does not take its size by itself.
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without this turn of the event loop the next wait could pass at once, before the first
        // load has begun, and the picks would run into that load.
        QTest::qWait(0);   // its first load starts
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 30000);

        // From is picked first, then To, with the same day for both, so the range ends up as that
        // single day.
        for (QToolButton *end : {page->dateBar()->fromButton(), page->dateBar()->toButton()}) {
            QTest::mouseClick(end, Qt::LeftButton);
            QDialog *picker = nullptr;
            // The macro evaluates the expression again on each try, so the assignment leaves
            // picker pointing at the dialog found on the last one.
            QTRY_VERIFY((picker = visiblePicker("dayPicker")));
            QVERIFY(pickInCalendar(picker, m_day, how));
            QTRY_VERIFY(!visiblePicker("dayPicker"));
            // Waited for apart from the dialog's closing, since the state may take over the day in
            // a later turn of the event loop. The button tells which end of the range to look at.
            QTRY_COMPARE((end == page->dateBar()->fromButton() ? state->dateFrom : state->dateTo).date(), m_day);
            // The pick starts a load; it has to end before the next picker is opened or the rows
            // are compared.
            QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 30000);
        }
        QCOMPARE(page->dateBar()->fromButton()->text(), reports::dayText(QDateTime(m_day, QTime(0, 0))));
        QCOMPARE(page->dateBar()->toButton()->text(), reports::dayText(QDateTime(m_day, QTime(0, 0))));
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), 30000);
        QVERIFY2(state->failure().isEmpty(), qPrintable(state->failure()));
        if (rowDays) {
            const QStringList days = rowDays();
            // Without this an empty list would pass the loop below with nothing compared.
            QVERIFY(!days.isEmpty());
            for (const QString &d : days)
                QCOMPARE(d, isoDay(m_day));
        }
    }

    // Cancel keeps the range as it was.
    void aCancelledPickChangesNothing()
    {
        QWidget window;
        window.resize(1024, 768);
        auto *r = new DailySaleReport(&window);
        window.show();
        QTest::qWait(0);   // its first load starts
        QTRY_VERIFY(!r->state()->isLoading());
        // Kept as a QDateTime, so the last comparison covers the time of day as well as the date.
        const QDateTime before = r->state()->dateFrom;
        QTest::mouseClick(r->dateBar()->fromButton(), Qt::LeftButton);
        QDialog *picker = nullptr;
        QTRY_VERIFY((picker = visiblePicker("dayPicker")));
        auto *calendar = picker->findChild<QCalendarWidget *>();
        // Moves the calendar's selection one day back before Cancel. Without that step a Cancel
        // that wrongly took over the selected day would go unnoticed. The key goes to the table
        // inside the calendar, which is what handles the arrows.
        QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Left);
        QVERIFY(brontel::test::clickButton(picker, qtTrId("app.Cancel")));
        QTRY_VERIFY(!visiblePicker("dayPicker"));
        QCOMPARE(r->state()->dateFrom, before);
    }

    // The monthly report: a month of last year from the grid, this month
    // as its end; the yearly report: a year tapped in the list. The rows read
    // are of the range picked.
    void monthAndYearPickersSetTheRange()
    {
        const QDate today = QDate::currentDate();
        {
            QWidget window;
            window.resize(1024, 768);
            auto *r = new MonthlySaleReport(&window);
            window.show();
            QTest::qWait(0);   // its first load starts
            QTRY_VERIFY(!r->state()->isLoading());
            QTest::mouseClick(r->dateBar()->fromButton(), Qt::LeftButton);
            QDialog *picker = nullptr;
            QTRY_VERIFY((picker = visiblePicker("monthPicker")));
            // The grid opens on the current From date, in this year, so one step back and the
            // third month give 1 March of last year: in 2024 that is 2023-03-01.
            QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("previousYear")), Qt::LeftButton);
            QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("month3")), Qt::LeftButton);
            QTRY_VERIFY(!visiblePicker("monthPicker"));
            QTRY_COMPARE(r->state()->dateFrom.date(), QDate(today.year() - 1, 3, 1));
            // The button's text and the state's period key must be the same text for the month
            // picked.
            QCOMPARE(r->dateBar()->fromButton()->text(), r->state()->periodKey(r->state()->dateFrom));
            QTRY_VERIFY(!r->state()->isLoading());
            QVERIFY(r->state()->failure().isEmpty());
            // The months stored since then are read now (the day picked above among them).
            QVERIFY(!r->state()->ReportListData.isEmpty());
            // "yyyy-MM" texts sort as the months do, "2023-11" after "2023-03", so comparing
            // strings is enough. A row without a date compares as empty and fails.
            for (const auto &row : r->state()->ReportListData)
                QVERIFY2(row.date.value_or(QString()) >= QDate(today.year() - 1, 3, 1).toString(QStringLiteral("yyyy-MM")),
                         qPrintable(row.date.value_or(QString())));
        }
        {
            QWidget window;
            window.resize(1024, 768);
            auto *r = new YearlySaleReport(&window);
            window.show();
            QTest::qWait(0);   // its first load starts
            QTRY_VERIFY(!r->state()->isLoading());
            // To is picked before From, so the range may for a moment end before it starts. The
            // dates are compared after both picks, when both ends are in m_day's year.
            for (QToolButton *end : {r->dateBar()->toButton(), r->dateBar()->fromButton()}) {
                QTest::mouseClick(end, Qt::LeftButton);
                QDialog *picker = nullptr;
                QTRY_VERIFY((picker = visiblePicker("yearPicker")));
                auto *years = picker->findChild<QListWidget *>(QStringLiteral("years"));
                const auto found = years->findItems(QString::number(m_day.year()), Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                // An item outside the visible part of the list would have its rectangle outside
                // the viewport, and the click would miss it.
                years->scrollToItem(found.first());
                // An item view takes its mouse events on the viewport, and visualItemRect is in
                // the viewport's coordinates.
                QTest::mouseClick(years->viewport(), Qt::LeftButton, {}, years->visualItemRect(found.first()).center());
                QTRY_VERIFY(!visiblePicker("yearPicker"));
                QTRY_VERIFY(!r->state()->isLoading());
            }
            // A year is held as its first of January, at both ends of the range.
            QTRY_COMPARE(r->state()->dateFrom.date(), QDate(m_day.year(), 1, 1));
            QCOMPARE(r->state()->dateTo.date(), QDate(m_day.year(), 1, 1));
            QCOMPARE(r->dateBar()->toButton()->text(), QString::number(m_day.year()));
            QTRY_VERIFY(!r->state()->isLoading());
            // Both ends are the same year, so the range covers one period and gives one row.
            QCOMPARE(r->state()->ReportListData.size(), 1);
            QCOMPARE(r->state()->ReportListData.first().date.value_or(QString()), QString::number(m_day.year()));
        }
    }

    // The year list answers the keyboard as well: arrows and Enter.
    void yearPickedWithTheKeys()
    {
        QWidget parent;
        parent.show();
        // The outer optional tells whether the coroutine has finished; the inner one is what
        // pickYear returned, a date or nothing. With a single optional, a pick without a date
        // would look like one still waiting.
        std::optional<std::optional<QDate>> got;
        // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
        // local variable that outlives the wait instead of being called as a temporary.
        auto pick = [&]() -> QCoro::Task<> { got = co_await reports::pickYear(&parent, QDate(2020, 5, 5)); };
        pick();
        QDialog *picker = nullptr;
        QTRY_VERIFY((picker = visiblePicker("yearPicker")));
        auto *years = picker->findChild<QListWidget *>(QStringLiteral("years"));
        years->setFocus();
        // One step up from 2020 is 2019. The result is its first of January, so the month and day
        // of the starting date, 5 May, are not carried over.
        QTest::keyClick(years, Qt::Key_Up);
        QTest::keyClick(years, Qt::Key_Return);
        QTRY_VERIFY(got.has_value());
        QCOMPARE(*got, std::optional<QDate>(QDate(2019, 1, 1)));
    }
};

QTEST_MAIN(TestReportPickers)
#include "tst_report_pickers.moc"
