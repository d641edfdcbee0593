// Not a test: renders the sales reports, their charts and dialogs against the
// demo shop into PNG files (both languages) for a look by eye.
// Usage: reports_screens OUTDIR
#include "ScreenTest.h"

#include "checkout/CheckoutScreens.h"

#include "reports/BestSeat.h"
#include "reports/BestSeatState.h"
#include "reports/DailySaleReport.h"
#include "reports/DailySaleReportState.h"
#include "reports/LedgerList.h"
#include "reports/MonthlySaleReport.h"
#include "reports/OwnerView.h"
#include "reports/PeriodSaleReportState.h"
#include "reports/ProductBestSeller.h"
#include "reports/ProductBestSellerState.h"
#include "reports/ReportCards.h"
#include "reports/SaleCharts.h"
#include "reports/SaleReport.h"
#include "reports/SaleReportState.h"
#include "reports/YearlySaleReport.h"
#include "shell/AppTheme.h"
#include "shell/Modules.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>

// Drives one main window through the report screens in a fixed order, once in Thai and once in
// English. Each step pushes a screen on the navigator, narrows its date range through the screen's
// state object, waits, grabs the window and pops back. The waits carry the sequence: nothing
// checks that data has arrived, so a grab shows whatever is painted when its wait ends. Charts are
// built from data the report beneath them has already loaded, so the report stays on the stack
// until its charts are done.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    modules::setSearchPaths(modules::searchPaths() << QStringLiteral(BRONTEL_MODULE_DIR));
    // Without an argument the images go to the current working directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    // Both checks come before any window is built; the owner sign-in has to succeed or the run
    // ends with exit code 1.
    if (!env.isRunning() || !env.signInAs(QStringLiteral("owner")))
        return 1;
    AppTheme::loadFonts();
    checkout::registerScreens();  // the breakdown dialogs the reports open
    MyApp frame;
    frame.resize(1280, 800);
    frame.show();
    // qWait keeps the event loop turning, so replies, timers and repaints are handled during the
    // pause; a plain sleep would block them all.
    auto settle = [](int ms) { QTest::qWait(ms); };
    auto shot = [&](const QString &name) { frame.grab().save(out + "/" + name + ".png"); };
    auto shotOf = [&](QWidget *w, const QString &name) { w->grab().save(out + "/" + name + ".png"); };
    const QDate today = QDate::currentDate();

    // The language code ends each file name, as in daily_th.png and daily_en.png, so the second
    // pass does not overwrite the first.
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        Translation::instance().switchLanguage(lang);
        Navigator *nav = frame.navigator();

        auto *daily = new DailySaleReport;
        nav->push(daily);
        settle(1500);
        // Starting 13 days back makes 14 calendar days when today is counted.
        daily->state()->selectDateFrom(QDateTime(today.addDays(-13), QTime(0, 0)));
        settle(3000);
        shot("daily_" + lang);
        daily->showDialogGroupPayment();
        settle(1000);
        // findChildren searches the whole widget tree and also returns hidden dialogs, hence the
        // visibility check.
        for (QDialog *d : frame.findChildren<QDialog *>())
            if (d->isVisible()) {
                shot("daily_payment_" + lang);
                d->accept();
            }
        // Reads ReportListData directly, so the wait after selectDateFrom must be long enough for
        // the rows to load.
        nav->push(new ChartPage(QStringLiteral("Daily - bar"),
                                reports::saleBarChart(daily->state()->ReportListData, QStringLiteral("Daily"))));
        settle(800);
        shot("daily_bar_" + lang);
        nav->pop();
        nav->push(new ChartPage(QStringLiteral("Daily - line"),
                                reports::saleLineChart(daily->state()->ReportListData, QStringLiteral("Daily"))));
        settle(800);
        shot("daily_line_" + lang);
        nav->pop();
        // The chart pages are already popped; this one removes the daily report itself.
        nav->pop();

        auto *monthly = new MonthlySaleReport;
        nav->push(monthly);
        settle(800);
        // addMonths clamps to the month's length: from 30 April, two months back is the last day
        // of February.
        monthly->state()->selectDateFrom(QDateTime(today.addMonths(-2), QTime(0, 0)));
        settle(1500);
        shot("monthly_" + lang);
        nav->push(new ChartPage(QStringLiteral("Monthly - pie"), reports::salePieChart(monthly->state()->pieItems())));
        settle(800);
        shot("monthly_pie_" + lang);
        nav->pop();
        nav->pop();

        auto *yearly = new YearlySaleReport;
        nav->push(yearly);
        settle(1500);
        shot("yearly_" + lang);
        nav->pop();

        auto *receipts = new SaleReport;
        nav->push(receipts);
        settle(800);
        receipts->state()->selectDateFrom(QDateTime(today.addDays(-2), QTime(0, 0)));
        settle(2000);
        shot("receipts_" + lang);
        receipts->showPaymentDetailDialog(0);
        settle(1000);
        shot("receipts_payment_" + lang);
        // Closes the payment dialog so it does not stay open over the next screens.
        for (QDialog *d : frame.findChildren<QDialog *>())
            if (d->isVisible())
                d->accept();
        nav->pop();

        auto *seats = new BestSeat;
        nav->push(seats);
        settle(800);
        seats->state()->selectDateFrom(QDateTime(today.addDays(-30), QTime(0, 0)));
        settle(2000);
        shot("best_seat_" + lang);
        nav->pop();

        auto *products = new ProductBestSeller;
        nav->push(products);
        settle(800);
        products->state()->selectDateFrom(QDateTime(today.addDays(-30), QTime(0, 0)));
        settle(3000);
        shot("best_products_" + lang);
        products->showFilterDialog();
        settle(500);
        shot("best_products_filter_" + lang);
        // Ends the filter dialog as cancelled before the pie chart is opened.
        for (QDialog *d : frame.findChildren<QDialog *>())
            if (d->isVisible())
                d->reject();
        products->doPieChart();
        settle(1000);
        shot("best_products_pie_" + lang);
        nav->pop();
        nav->pop();

        auto *books = new LedgerList;
        nav->push(books);
        settle(1500);
        shot("ledger_list_" + lang);
        nav->pop();

        // Set before OwnerView is constructed, so the address of the test service is already
        // stored when the screen starts.
        prefs::set(prefs::MakerServerName, env.service().baseUrl());
        auto *owner = new OwnerView;
        nav->push(owner);
        settle(2500);
        shot("owner_view_" + lang);
        shotOf(owner, "owner_view_alone_" + lang);
        // Leaves through the screen's own leave() rather than nav->pop(); the wait after it lets
        // pending events run before the next language pass.
        owner->leave();
        settle(500);
    }
    Q_UNUSED(shotOf);
    return 0;
}
