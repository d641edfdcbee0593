// The reports' shared rules and the charts the charts module draws of them,
// under the offscreen platform: what the axes, tooltips and pie sections say.
#include "reports/ReportFormat.h"
#include "reports/ReportCards.h"
#include "reports/SaleCharts.h"
#include "shell/Modules.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

// Leaves docDate unset, as in the rows of months and years, which are then put in order by their
// date text. An absent sale and an empty one are different inputs; both occur in the tests below.
DailySaleModel row(const QString &date, const std::optional<QString> &sale)
{
    DailySaleModel r;
    r.date = date;
    r.sale = sale;
    return r;
}

// How many pixels of the image are (nearly) the colour.
int pixelsLike(const QImage &img, const QColor &c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Each channel must be less than 12 away: for a red of 0x64 (100) the values 89 to 111
            // count. The margin takes in small differences from gradients and smoothed edges.
            if (qAbs(p.red() - c.red()) < 12 && qAbs(p.green() - c.green()) < 12 && qAbs(p.blue() - c.blue()) < 12)
                ++n;
        }
    return n;
}

// A chart of the module, deleted with its widget.
struct Drawn
{
    // The charts are made without a parent, so the unique_ptr is the one owner of the widget. The
    // chart pointer is not deleted here as well, which would free it twice.
    explicit Drawn(SaleChart *c) : chart(c), owner(c->widget()) {}
    // Lets a test write chart->bottomLabels() for the chart itself, while the dot reaches the
    // wrapper's own shown().
    SaleChart *operator->() const { return chart; }
    // Shown at `size`; false when its window never appeared.
    bool shown(const QSize &size) const
    {
        owner->resize(size);
        owner->show();
        return QTest::qWaitForWindowExposed(owner.get());
    }
    // Does not own; valid as long as owner holds the widget.
    SaleChart *chart;
    std::unique_ptr<QWidget> owner;
};

// Dereferences without a check: initTestCase has verified that the module loads, and a failure
// there keeps the other slots from running.
ChartsModule &module()
{
    return *modules::get<ChartsModule>(charts::moduleName);
}

// The rows go through chartRules::series before they reach the module, so a test of the drawn
// labels covers the rule and the drawing together.
Drawn drawBars(const QList<DailySaleModel> &rows, const QString &period)
{
    return Drawn(module().barChart(chartRules::series(rows, period), nullptr));
}

// Takes the rows in whatever order the caller has them; the daily test hands them latest first and
// expects the line to run forward.
Drawn drawLine(const QList<DailySaleModel> &rows, const QString &period)
{
    return Drawn(module().lineChart(chartRules::series(rows, period), nullptr));
}

// pieSections decides what is drawn: for no items, or items whose values are all zero, the chart
// has no section and says there is no data.
Drawn drawPie(const QList<ReportItem> &items)
{
    return Drawn(module().pieChart(chartRules::pieSections(items), nullptr));
}

} // namespace

// Needs no service: the rows are made in memory, first to check the formatting and chart rules
// alone, then to draw them with the module and read back labels, tooltips and pixels. Setting
// BRONTEL_CHART_DIR also saves the three pictures there.
class TestReportsCharts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The module's own error text becomes the failure message, so a module that cannot be
        // loaded is told apart from one that draws wrongly.
        QVERIFY2(modules::get<ChartsModule>(charts::moduleName), qPrintable(modules::lastError(charts::moduleName)));
    }

    // Sums travel as two decimals, summed in satang.
    void sumText_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QStringList{"150"} << "150.00";
        QTest::newRow("zero") << QStringList{} << "0.00";
        QTest::newRow("half") << QStringList{"350.5"} << "350.50";
        QTest::newRow("sum of two") << QStringList{"200", "150.5"} << "350.50";
        QTest::newRow("satang") << QStringList{"12345.25"} << "12345.25";
        // As doubles the two add up to slightly more than 0.3; in satang the sum is exactly 10 +
        // 20 = 30.
        QTest::newRow("0.1 + 0.2") << QStringList{"0.1", "0.2"} << "0.30";
        QTest::newRow("10.10 + 20.20 + 30.30") << QStringList{"10.10", "20.20", "30.30"} << "60.60";
    }
    void sumText()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, text);
        // Starts at zero, which is what the row without amounts prints as "0.00".
        Money sum;
        for (const QString &a : amounts)
            sum += reports::amountOf(a);
        QCOMPARE(reports::sumText(sum), text);
    }

    void percentAndProfit_data()
    {
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("percent");
        // Profit as a share of the sale: (1000 - 350.5) / 1000 = 64.95 percent. A sale of zero, or
        // text that is no number, gives 0.00 instead of a division by zero, and a loss keeps its
        // sign: (100 - 150) / 100 = -50.00.
        QTest::newRow("1000 / 350.5") << "1000" << "350.5" << "64.95";
        QTest::newRow("no sale") << "0" << "50" << "0.00";
        QTest::newRow("loss") << "100" << "150" << "-50.00";
        QTest::newRow("not a number") << "abc" << "0" << "0.00";
        QTest::newRow("60 percent") << "1000" << "400" << "60.00";
    }
    void percentAndProfit()
    {
        QFETCH(QString, sale);
        QFETCH(QString, cost);
        QFETCH(QString, percent);
        QCOMPARE(reports::calcPercent(sale, cost), percent);
    }

    void moneyRoundsLikeTheText()
    {
        QCOMPARE(reports::money(649.5), QStringLiteral("649.50"));
        QCOMPARE(reports::money(1234.5), QStringLiteral("1,234.50"));
        QCOMPARE(reports::money(-12), QStringLiteral("-12.00"));
        // The double nearest to 2.675 lies just below it, so formatting it straight to two
        // decimals would give 2.67.
        QCOMPARE(reports::money(2.675), QStringLiteral("2.68"));
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("columns");
        // Whole tiles that fit the width, but at least one: 559 / 280 gives 1, 560 / 280 gives 2,
        // and 200 / 280, which would be 0, still gives 1.
        QTest::newRow("559 / 280") << 559 << 280 << 1;
        QTest::newRow("560 / 280") << 560 << 280 << 2;
        QTest::newRow("narrow") << 200 << 280 << 1;
        QTest::newRow("839 / 280") << 839 << 280 << 2;
        QTest::newRow("840 / 280") << 840 << 280 << 3;
        QTest::newRow("719 / 360") << 719 << 360 << 1;
        QTest::newRow("720 / 360") << 720 << 360 << 2;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, tile);
        QFETCH(int, columns);
        QCOMPARE(reports::columnsFor(width, tile), columns);
    }

    // The card grid lays out as many columns as the rule gives, cards side by side.
    void cardGridColumns_data() { columns_data(); }
    void cardGridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, tile);
        QFETCH(int, columns);
        ReportCardView view(tile, 130);
        // More cards than the three columns of the widest case, so a card at index `columns`
        // exists to show where the second row begins.
        QList<ReportCard> cards(8);
        for (ReportCard &c : cards)
            c.lines = {ReportCardLine{QStringLiteral("left"), QStringLiteral("right")}};
        view.setCards(cards);
        view.resize(width, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.columns(), columns);
        // The card at columns - 1 must share the first card's top and the next one must lie lower.
        // That checks the layout itself and not just the number the view reports.
        const QRect first = view.visualRect(view.model()->index(0, 0));
        const QRect last = view.visualRect(view.model()->index(columns - 1, 0));
        const QRect next = view.visualRect(view.model()->index(columns, 0));
        QCOMPARE(last.top(), first.top());
        QVERIFY(next.top() > first.top());
    }

    void axisLabels_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        // The axis value is cut to a row index: 2.7 means row 2 and -0.5 means row 0, while 5.0
        // and -1.0 lie outside the five rows and give no label. A monthly label keeps at most
        // seven characters of the date, a yearly one four, and other periods the whole text.
        QTest::newRow("daily whole") << "Daily" << "15/03/2024" << 2.0 << "15/03/2024";
        QTest::newRow("monthly cut") << "Monthly" << "2024-03-15" << 2.7 << "2024-03";
        QTest::newRow("monthly short") << "Monthly" << "2024-3" << 2.0 << "2024-3";
        QTest::newRow("yearly cut") << "Yearly" << "2024-01" << 2.0 << "2024";
        QTest::newRow("other period") << "Weekly" << "2024-01-01" << 2.0 << "2024-01-01";
        QTest::newRow("past the end") << "Daily" << "x" << 5.0 << "";
        QTest::newRow("before the start") << "Daily" << "x" << -1.0 << "";
        QTest::newRow("just below zero") << "Daily" << "2024-01-01" << -0.5 << "2024-01-01";
    }
    void axisLabels()
    {
        QFETCH(QString, period);
        QFETCH(QString, date);
        QFETCH(double, value);
        QFETCH(QString, label);
        QList<DailySaleModel> rows;
        // Rows 0 and 2 carry the date under test and the others do not, so a value resolved to a
        // neighbouring row shows up as "other".
        for (int i = 0; i < 5; ++i)
            rows << row(i == 2 || i == 0 ? date : QStringLiteral("other"), QStringLiteral("1"));
        QCOMPARE(chartRules::axisLabel(rows, period, value), label);
    }

    void valueLabelsAndTooltips()
    {
        // The axis label drops the rest of the thousand, so 2500 is "2K" and 999 is "0K". The
        // tooltip rounds instead: 12345.6 becomes 12,346.
        QCOMPARE(chartRules::valueAxisLabel(2500), QStringLiteral("2K"));
        QCOMPARE(chartRules::valueAxisLabel(999), QStringLiteral("0K"));
        QCOMPARE(chartRules::valueAxisLabel(1000000), QStringLiteral("1000K"));
        QCOMPARE(chartRules::tooltipText(12345.6), QStringLiteral("12,346"));
        // A missing sale and a text that is no number are both drawn as zero.
        QCOMPARE(chartRules::rowValue(row("d", std::nullopt)), 0.0);
        QCOMPARE(chartRules::rowValue(row("d", QStringLiteral("abc"))), 0.0);
    }

    void pieTitlesAndColours()
    {
        // The title holds the name, the value with the position counted from one in brackets, and
        // the share: 1234 of 4936 is 25%.
        QCOMPARE(chartRules::pieTitle(ReportItem{QStringLiteral("Coffee"), 1234}, 0, 4936),
                 QStringLiteral("Coffee\n1,234(1)\n25%"));
        QCOMPARE(chartRules::pieShare(1, 3), 33);
        QCOMPARE(chartRules::pieShare(2, 3), 67);
        QCOMPARE(chartRules::pieShare(1, 8), 13);   // 12.5 rounds away from zero
        // The palette has seven colours and starts again at the eighth section.
        QCOMPARE(chartRules::pieColor(7), chartRules::pieColor(0));
        QCOMPARE(chartRules::pieColor(8), chartRules::pieColor(1));
        QCOMPARE(chartRules::pieColor(0), QColor(0x64, 0xB5, 0xF6));
    }

    void barChartDrawsItsRows()
    {
        // The third sale is present but empty. It must still get its place on the axis and a
        // tooltip of "0".
        QList<DailySaleModel> rows{row("2024-01-01", QStringLiteral("2500")), row("2024-02-01", QStringLiteral("800")),
                                   row("2024-03-01", QString())};
        const Drawn chart = drawBars(rows, QStringLiteral("Monthly"));
        QCOMPARE(chart->widget()->objectName(), QStringLiteral("SaleBarChart"));
        QVERIFY(chart.shown(QSize(800, 500)));
        QCOMPARE(chart->bottomLabels(), (QStringList{"2024-01", "2024-02", "2024-03"}));
        QVERIFY(!chart->leftLabels().isEmpty());
        for (const QString &l : chart->leftLabels())
            QVERIFY2(l.endsWith(u'K'), qPrintable(l));
        QCOMPARE(chart->leftLabels().first(), QStringLiteral("0K"));
        chart->showTooltip(0, QPoint(100, 200));
        QCOMPARE(chart->tooltipShown(), QStringLiteral("2,500"));
        chart->showTooltip(2, QPoint(100, 200));
        QCOMPARE(chart->tooltipShown(), QStringLiteral("0"));
        // Index 3 is past the three rows, so the tooltip shown before must disappear instead of
        // staying with an old figure.
        chart->showTooltip(3, QPoint(100, 200));
        QCOMPARE(chart->tooltipShown(), QString());
        const QImage img = chart->widget()->grab().toImage();
        // The bars' gradient runs from the wine colour down to pink.
        QVERIFY(pixelsLike(img, QColor(0xA7, 0x34, 0x49)) + pixelsLike(img, QColor(0xF4, 0x8F, 0xB1)) > 0
                || pixelsLike(img, QColor(0xC0, 0x55, 0x70)) > 0);
        // The picture is for looking at; whether it could be saved does not affect the result.
        if (qEnvironmentVariableIsSet("BRONTEL_CHART_DIR"))
            img.save(qEnvironmentVariable("BRONTEL_CHART_DIR") + QStringLiteral("/bar.png"));
    }

    // The daily list comes latest first; its charts run forward in time.
    void dailyChartsRunForward()
    {
        // Turns "2024-03-02" into the shown "02/03/2024" and keeps the ISO day in docDate. The
        // shown text does not sort by time, as "28/02/2024" comes after "02/03/2024", so the order
        // has to come from docDate.
        auto day = [](const QString &iso, const QString &sale) {
            DailySaleModel r = row(iso.mid(8, 2) + "/" + iso.mid(5, 2) + "/" + iso.left(4), sale);
            r.docDate = iso;
            return r;
        };
        const QList<DailySaleModel> latestFirst{day("2024-03-02", "300"), day("2024-03-01", "200"),
                                                day("2024-02-28", "100")};
        const QList<DailySaleModel> sorted = chartRules::oldestFirst(latestFirst);
        QStringList days;
        for (const DailySaleModel &r : sorted)
            days << r.docDate.value_or(QString());
        QCOMPARE(days, (QStringList{"2024-02-28", "2024-03-01", "2024-03-02"}));
        // Handed over latest first on purpose: the path to the chart must reorder the rows itself.
        // The tooltips then follow the drawn order, with index 0 being 28 February and its 100.
        const Drawn chart = drawLine(latestFirst, QStringLiteral("Daily"));
        QVERIFY(chart.shown(QSize(600, 400)));
        QCOMPARE(chart->bottomLabels(), (QStringList{"28/02/2024", "01/03/2024", "02/03/2024"}));
        chart->showTooltip(0, QPoint(10, 10));
        QCOMPARE(chart->tooltipShown(), QStringLiteral("100"));
        chart->showTooltip(2, QPoint(10, 10));
        QCOMPARE(chart->tooltipShown(), QStringLiteral("300"));
        // Rows without a DocDate (months, years) keep their own order key.
        QCOMPARE(chartRules::oldestFirst({row("2024-02", "1"), row("2024-01", "2")}).first().date,
                 std::optional<QString>(QStringLiteral("2024-01")));
    }

    void lineChartAndEmptyCharts()
    {
        QList<DailySaleModel> rows{row("2023", QStringLiteral("120000")), row("2024", QStringLiteral("180000"))};
        const Drawn chart = drawLine(rows, QStringLiteral("Yearly"));
        QCOMPARE(chart->widget()->objectName(), QStringLiteral("SaleLineChart"));
        QVERIFY(chart.shown(QSize(700, 400)));
        QCOMPARE(chart->bottomLabels(), (QStringList{"2023", "2024"}));
        // For a highest sale of 180000 the axis may end at 200K or elsewhere. The choice of ticks
        // is left open, provided the last label is in thousands.
        QVERIFY(chart->leftLabels().contains(QStringLiteral("200K")) || chart->leftLabels().last().endsWith(u'K'));
        const QImage img = chart->widget()->grab().toImage();
        QVERIFY(pixelsLike(img, QColor(0x83, 0x14, 0x2C)) > 100);   // the 8-wide line
        if (qEnvironmentVariableIsSet("BRONTEL_CHART_DIR"))
            img.save(qEnvironmentVariable("BRONTEL_CHART_DIR") + QStringLiteral("/line.png"));

        // No rows: empty axes, no "No data".
        const Drawn empty = drawBars({}, QStringLiteral("Daily"));
        // This chart is given a size but not shown; grab() also renders a hidden widget.
        empty->widget()->resize(400, 300);
        QVERIFY(empty->bottomLabels().isEmpty());
        QVERIFY(!empty->showsNoData());
        QVERIFY(!empty->widget()->grab().isNull());
    }

    void pieChart()
    {
        // Nine items, two more than the palette has colours. Their values are 10 to 90 and add up
        // to 450, so the eighth is 80 / 450 = 17.8, shown as 18%.
        QList<ReportItem> items;
        for (int i = 0; i < 9; ++i)
            items << ReportItem{QStringLiteral("Dish %1").arg(i + 1), double(10 * (i + 1))};
        const Drawn pie = drawPie(items);
        QCOMPARE(pie->widget()->objectName(), QStringLiteral("SalePieChart"));
        QVERIFY(pie.shown(QSize(700, 700)));
        QVERIFY(!pie->showsNoData());
        QCOMPARE(pie->sectionTitles().size(), 9);
        QCOMPARE(pie->sectionTitles().at(7), QStringLiteral("Dish 8\n80(8)\n18%"));
        QCOMPARE(pie->sectionColors().at(7), pie->sectionColors().at(0));
        QCOMPARE(pie->sectionColors().at(8), pie->sectionColors().at(1));
        const QImage img = pie->widget()->grab().toImage();
        QVERIFY(pixelsLike(img, QColor(0x64, 0xB5, 0xF6)) > 200);
        if (qEnvironmentVariableIsSet("BRONTEL_CHART_DIR"))
            img.save(qEnvironmentVariable("BRONTEL_CHART_DIR") + QStringLiteral("/pie.png"));

        // With a total of zero no share can be worked out, so this counts as no data, the same as
        // an empty list.
        const Drawn zero = drawPie({ReportItem{QStringLiteral("a"), 0}, ReportItem{QStringLiteral("b"), 0}});
        QVERIFY(zero->showsNoData());
        QVERIFY(zero->sectionTitles().isEmpty());
        const Drawn none = drawPie({});
        QVERIFY(none->showsNoData());
    }
};

QTEST_MAIN(TestReportsCharts)
#include "tst_reports_charts.moc"
