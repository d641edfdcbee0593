/*
 * Shows the days held by DailySaleReportState as cards with a footer of totals, and opens the
 * breakdown dialogs and the chart menu from the app bar. The constructor wires everything once:
 * pull to reload and the date pickers act on the state, and redraw, handed to bindState, rebuilds
 * the view from it. The page keeps no figures of its own.
 */
#include "DailySaleReport.h"

#include "DailySaleReportState.h"
#include "ReportFormat.h"
#include "ReportPickers.h"
#include "SaleCharts.h"

#include "shell/SnackBar.h"
#include "shell/TextFormat.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

DailySaleReport::DailySaleReport(QWidget *parent)
    : ReportPage(qtTrId("menu.daily_sale"), 280, 130, parent)
    , m_state(new DailySaleReportState(this))
{
    setObjectName(QStringLiteral("DailySaleReport"));
    auto *pay = appBar()->addAction(QStringLiteral("payments"), "app.Payment");
    pay->setObjectName(QStringLiteral("payment"));
    auto *type = appBar()->addAction(QStringLiteral("room_service"), "app.OrderType");
    type->setObjectName(QStringLiteral("orderType"));
    auto *chart = appBar()->addAction(QStringLiteral("bar_chart"), "app.Chart");
    chart->setObjectName(QStringLiteral("chart"));
    connect(pay, &QToolButton::clicked, this, &DailySaleReport::showDialogGroupPayment);
    connect(type, &QToolButton::clicked, this, &DailySaleReport::showDialogGroupOrderType);
    connect(chart, &QToolButton::clicked, this, &DailySaleReport::showChartMenu);
    cards()->setPullToReload(true);
    connect(cards(), &ReportCardView::reloadRequested, m_state, &DailySaleReportState::reload);
    bindDayPickers(m_state);
    connect(m_state, &ReportRangeState::loadingChanged, this, &ReportPage::setBusy);
    bindState(m_state, [this] { redraw(); });
    connect(m_state, &DailySaleReportState::notice, this, [this](const QString &text) { showSnackBar(this, text); });
    redraw();
    // The zero timer starts the first load from the event loop, once the constructor has returned;
    // the redraw before it paints the state as it stands unloaded.
    QTimer::singleShot(0, m_state, &DailySaleReportState::doInitial);
}

// Builds one card per day in list order. The index i also addresses dayCosts, profits and
// profitPercents, which takeDays fills in step with ReportListData.
QList<ReportCard> DailySaleReport::cardsOf(const DailySaleReportState &s)
{
    QList<ReportCard> out;
    for (int i = 0; i < s.ReportListData.size(); ++i) {
        const DailySaleModel &row = s.ReportListData[i];
        ReportCard c;
        ReportCardLine title;
        // Ten characters keep the day and drop a time: "2024-05-01 00:00:00" shows as
        // "2024-05-01".
        title.left = qtTrId("app.Date") + QStringLiteral(" : ") + row.docDate.value_or(QString()).left(10);
        title.leftBold = true;
        title.pointSize = 15;
        // A sale or a cost that could not be read shows as not known, never as 0.
        const QString unknown = QStringLiteral("?");
        const bool saleKnown = s.saleKnown(i);
        ReportCardLine sale{qtTrId("app.Sale"), saleKnown ? TextFormat::numberFormat(row.sale.value_or(QString())) : unknown};
        sale.pointSize = 15;
        const bool costKnown = s.costKnown(i);
        // takeDays stores a profit for each day, even one whose cost was not read, so these flags
        // and not the stored value decide what is shown.
        const bool known = costKnown && saleKnown;
        ReportCardLine cost{qtTrId("app.Cost"), costKnown ? TextFormat::numberFormat(s.dayCosts.value(i)) : unknown};
        ReportCardLine profit{qtTrId("app.Profit") + QLatin1Char(' ')
                                  + (known ? reports::money(s.profitPercents.value(i)) : unknown) + QLatin1Char('%'),
                              known ? reports::money(s.profits.value(i)) : unknown};
        profit.rightBold = true;
        profit.pointSize = 15;
        c.lines = {title, sale, cost, profit};
        out.append(c);
    }
    return out;
}

void DailySaleReport::redraw()
{
    dateBar()->setDates(reports::dayText(m_state->dateFrom), reports::dayText(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(m_state->footerProfitText(), m_state->footerSaleText());
    footer()->setVisible(!m_state->ReportListData.isEmpty());
    // Only an empty failure clears the message, since days can be shown together with a failure,
    // such as a cost that was not read.
    if (m_state->failure().isEmpty())
        clearFailure();
}

void DailySaleReport::showDialogGroupPayment()
{
    // The flag selects the grouping: true for payment, false for order type. The range and sale
    // total are taken as they stand at the click.
    reports::openSaleGroupDialog(this, true, m_state->dialogArguments());
}

void DailySaleReport::showDialogGroupOrderType()
{
    reports::openSaleGroupDialog(this, false, m_state->dialogArguments());
}

void DailySaleReport::showChartMenu()
{
    // The chart lambdas capture this copy, so a chart picked from the menu draws the days present
    // when the menu was opened, even if a reload has replaced the list since.
    const QList<DailySaleModel> rows = m_state->ReportListData;
    const QString title = qtTrId("menu.daily_sale");
    reports::showChartMenu(this, {
        {QStringLiteral("bar_chart"), qtTrId("app.BarChart"),
         [rows, title] {
             return new ChartPage(title + QStringLiteral(" - ") + qtTrId("app.BarChart"),
                                  reports::saleBarChart(rows, QStringLiteral("Daily")));
         }},
        {QStringLiteral("show_chart"), qtTrId("app.LineChart"),
         [rows, title] {
             return new ChartPage(title + QStringLiteral(" - ") + qtTrId("app.LineChart"),
                                  reports::saleLineChart(rows, QStringLiteral("Daily")));
         }},
    });
}
