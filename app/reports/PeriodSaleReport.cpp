/*
 * Common page of the monthly and yearly sales reports: a card per period, a footer with profit and
 * sale, and ways to grouped dialogs and charts. The subclasses at the end only supply a state of
 * their kind, and the code asks that state for titles, date keys and texts. State changes come
 * back through bindState to redraw, while picked dates and reload requests go to the state. Only
 * the date picker and the pie chart depend on the kind directly.
 */
#include "PeriodSaleReport.h"

#include "MonthlySaleReport.h"
#include "MonthlySaleReportState.h"
#include "ReportFormat.h"
#include "ReportPickers.h"
#include "SaleCharts.h"
#include "YearlySaleReport.h"
#include "YearlySaleReportState.h"

#include "shell/TextFormat.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

// Takes over the state, which arrives without a parent and is destroyed with the page. The title
// is read from the parameter because the base class is built before m_state is set.
PeriodSaleReport::PeriodSaleReport(PeriodSaleReportState *state, QWidget *parent)
    : ReportPage(qtTrId(state->titleId()), 280, 130, parent)
    , m_state(state)
{
    state->setParent(this);
    auto *pay = appBar()->addAction(QStringLiteral("payments"), "app.Payment");
    pay->setObjectName(QStringLiteral("payment"));
    auto *type = appBar()->addAction(QStringLiteral("room_service"), "app.OrderType");
    type->setObjectName(QStringLiteral("orderType"));
    auto *chart = appBar()->addAction(QStringLiteral("bar_chart"), "app.Chart");
    chart->setObjectName(QStringLiteral("chart"));
    connect(pay, &QToolButton::clicked, this, &PeriodSaleReport::showDialogGroupPayment);
    connect(type, &QToolButton::clicked, this, &PeriodSaleReport::showDialogGroupOrderType);
    connect(chart, &QToolButton::clicked, this, &PeriodSaleReport::showChartMenu);
    cards()->setPullToReload(true);
    connect(cards(), &ReportCardView::reloadRequested, m_state, &PeriodSaleReportState::reload);
    connect(dateBar(), &ReportDateBar::fromClicked, this, [this] { selectDate(true); });
    connect(dateBar(), &ReportDateBar::toClicked, this, [this] { selectDate(false); });
    bindState(m_state, [this] { redraw(); });
    redraw();
    // The first load waits for the event loop, so the subclass constructor has finished by then.
    // With m_state as context, the call is dropped if the page is destroyed earlier.
    QTimer::singleShot(0, m_state, [s = m_state] { s->doInitial(); });
}

// Makes one card per row: title, sale, cost and profit. It depends only on the state passed in, so
// it can be called without a page.
QList<ReportCard> PeriodSaleReport::cardsOf(const PeriodSaleReportState &s)
{
    QList<ReportCard> out;
    for (int i = 0; i < s.ReportListData.size(); ++i) {
        const DailySaleModel &row = s.ReportListData[i];
        ReportCard c;
        ReportCardLine title;
        title.left = qtTrId("app.Date") + QStringLiteral(" : ") + s.cardTitle(row);
        title.leftBold = true;
        title.pointSize = 15;
        ReportCardLine sale{qtTrId("app.Sale"), TextFormat::numberFormat(row.sale.value_or(QString()))};
        ReportCardLine cost{qtTrId("app.Cost"), TextFormat::numberFormat(row.cost.value_or(QString()))};
        // The percentage is worked out from the row, but the amount comes from the state's profits
        // list, which must run in the same order as ReportListData.
        ReportCardLine profit{qtTrId("app.Profit") + QStringLiteral(" (") + PeriodSaleReportState::cardPercent(row)
                                  + QStringLiteral("%)"),
                              reports::money(s.profits.value(i))};
        for (ReportCardLine *l : {&sale, &cost, &profit})
            l->pointSize = 15;
        c.lines = {title, sale, cost, profit};
        out.append(c);
    }
    return out;
}

void PeriodSaleReport::redraw()
{
    dateBar()->setDates(m_state->periodKey(m_state->dateFrom), m_state->periodKey(m_state->dateTo));
    cards()->setCards(cardsOf(*m_state));
    footer()->setTexts(m_state->footerProfitText(), m_state->footerSaleText());
    // Without rows there is nothing to sum up, so the footer is hidden.
    footer()->setVisible(!m_state->ReportListData.isEmpty());
    // Only takes a notice away once the failure text is empty; a failure that still stands is left
    // untouched here.
    if (m_state->failure().isEmpty())
        clearFailure();
}

// Lets the user pick a month or a year, starting from the current date of the chosen end of the
// range, and hands the result to the state. The page itself is not redrawn here; that follows from
// the state's change.
QCoro::Task<> PeriodSaleReport::selectDate(bool from)
{
    QPointer<PeriodSaleReport> self(this);
    const QDateTime current = from ? m_state->dateFrom : m_state->dateTo;
    const bool monthly = m_state->kind() == PeriodSaleReportState::Kind::Monthly;
    std::optional<QDate> picked;
    if (monthly)
        picked = co_await reports::pickMonth(this, current.date());
    else
        picked = co_await reports::pickYear(this, current.date());
    // The page may be closed while the picker is open, and a picker left without a choice gives no
    // date. In both cases the range stays as it was.
    if (!self || !picked)
        co_return;
    // The state gets the start of the picked day, at midnight, for the upper end of the range too.
    const QDateTime when(*picked, QTime(0, 0));
    if (from)
        m_state->selectDateFrom(when);
    else
        m_state->selectDateTo(when);
}

// The flag true selects grouping by payment; the dialog gets its arguments from the state at the
// moment of the click.
void PeriodSaleReport::showDialogGroupPayment()
{
    reports::openSaleGroupDialog(this, true, m_state->dialogArguments());
}

// Same dialog with the flag false, which groups by order type.
void PeriodSaleReport::showDialogGroupOrderType()
{
    reports::openSaleGroupDialog(this, false, m_state->dialogArguments());
}

void PeriodSaleReport::showChartMenu()
{
    // Rows, title and period are copied into the entries, so a chart chosen later shows the data
    // as it was when the menu opened, even if a reload has replaced the state's list since.
    const QList<DailySaleModel> rows = m_state->ReportListData;
    const QString title = qtTrId(m_state->titleId());
    const QString period = m_state->periodName();
    QList<reports::ChartEntry> entries;
    entries.append({QStringLiteral("bar_chart"), qtTrId("app.BarChart"), [rows, title, period] {
                        return new ChartPage(title + QStringLiteral(" - ") + qtTrId("app.BarChart"),
                                             reports::saleBarChart(rows, period));
                    }});
    // The pie chart is offered for months only; its items are also fetched now, not when the entry
    // is chosen.
    if (m_state->kind() == PeriodSaleReportState::Kind::Monthly) {
        const QList<ReportItem> items = m_state->pieItems();
        // The menu's label is a fixed text; the page's title is translated.
        entries.append({QStringLiteral("pie_chart"), QStringLiteral("Pie Chart"), [items] {
                            return new ChartPage(qtTrId("menu.monthly_sale") + QStringLiteral(" - ")
                                                     + qtTrId("app.PieChart"),
                                                 reports::salePieChart(items));
                        }});
    }
    entries.append({QStringLiteral("show_chart"), qtTrId("app.LineChart"), [rows, title, period] {
                        return new ChartPage(title + QStringLiteral(" - ") + qtTrId("app.LineChart"),
                                             reports::saleLineChart(rows, period));
                    }});
    reports::showChartMenu(this, entries);
}

// The new state has no parent at first; the base constructor adopts it.
MonthlySaleReport::MonthlySaleReport(QWidget *parent)
    : PeriodSaleReport(new MonthlySaleReportState, parent)
{
    setObjectName(QStringLiteral("MonthlySaleReport"));
}

// Differs from the monthly page only in its state, whose kind leads to the year picker and leaves
// out the pie chart.
YearlySaleReport::YearlySaleReport(QWidget *parent)
    : PeriodSaleReport(new YearlySaleReportState, parent)
{
    setObjectName(QStringLiteral("YearlySaleReport"));
}
