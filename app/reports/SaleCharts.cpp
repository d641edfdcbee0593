/*
 * Turns sale rows and labelled values into the plain data a chart needs and asks the charts module
 * for the widget. Bar and line charts share one path: the rows are sorted oldest first, and each
 * gives a label, a value and a tooltip at the same index. Pie items become titled, coloured
 * sections in the order given. When the module is not available, a message label takes the chart's
 * place.
 */
#include "SaleCharts.h"

#include "ReportFormat.h"

#include "shell/Modules.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace chartRules {

// Sorts by docDate, or by date where docDate is missing or empty. The keys are compared as text,
// so the order follows time only for texts that sort that way, such as yyyy-MM-dd; rows with equal
// keys keep their order.
QList<DailySaleModel> oldestFirst(QList<DailySaleModel> rows)
{
    const auto key = [](const DailySaleModel &r) {
        const QString day = r.docDate.value_or(QString());
        return day.isEmpty() ? r.date.value_or(QString()) : day;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const DailySaleModel &a, const DailySaleModel &b) { return key(a) < key(b); });
    return rows;
}

double rowValue(const DailySaleModel &row)
{
    return reports::chartValue(reports::amountOf(row.sale.value_or(QString())));
}

// An axis position is cut to a row index: 2.7 takes row 2, and a position past the last row gets
// no label. A yyyy-MM-dd date keeps seven characters, yyyy-MM, for "Monthly" and four for
// "Yearly"; a shorter one is returned whole.
QString axisLabel(const QList<DailySaleModel> &rows, const QString &period, double value)
{
    if (!std::isfinite(value))
        return {};
    const double cut = std::trunc(value);
    if (cut < 0 || cut >= rows.size())
        return {};
    const QString date = rows[int(cut)].date.value_or(QString());
    if (period == u"Monthly" && date.size() >= 7)
        return date.left(7);
    if (period == u"Yearly" && date.size() >= 4)
        return date.left(4);
    return date;
}

// Cuts toward zero rather than rounding: 12999 gives 12K and 999 gives 0K.
QString valueAxisLabel(double value)
{
    return QString::number(static_cast<long long>(std::trunc(value / 1000.0))) + QLatin1Char('K');
}

QString tooltipText(double value)
{
    // Fixed notation, since the default form of QString::number would turn 1234567 into
    // 1.23457e+06.
    return TextFormat::numberFormatInt(QString::number(value, 'f', 6));
}

QColor pieColor(int i)
{
    static const QColor cycle[] = {QColor(0x64, 0xB5, 0xF6), QColor(0x75, 0x75, 0x75), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0xFB, 0xC0, 0x2D), QColor(0x66, 0xBB, 0x6A), QColor(0xBA, 0x68, 0xC8),
                                   QColor(0x4D, 0xB6, 0xAC)};
    // Adding 7 keeps a negative index inside the table: -1 % 7 is -1 in C++, which becomes 6.
    return cycle[((i % 7) + 7) % 7];
}

// Each share is rounded on its own, so they need not add up to 100: three equal values give 33
// each.
int pieShare(double value, double total)
{
    if (total == 0.0)
        return 0;
    return int(std::round(value / total * 100.0));
}

QString pieTitle(const ReportItem &item, int i, double total)
{
    return item.label + QLatin1Char('\n') + tooltipText(item.value) + QStringLiteral("(%1)").arg(i + 1)
           + QLatin1Char('\n') + QString::number(pieShare(item.value, total)) + QLatin1Char('%');
}

SaleSeries series(const QList<DailySaleModel> &rows, const QString &period)
{
    const QList<DailySaleModel> ordered = oldestFirst(rows);
    SaleSeries out;
    for (int i = 0; i < ordered.size(); ++i) {
        const double value = rowValue(ordered[i]);
        out.labels << axisLabel(ordered, period, i);
        out.values << value;
        out.tooltips << tooltipText(value);
    }
    out.valueLabel = valueAxisLabel;
    return out;
}

QList<PieSection> pieSections(const QList<ReportItem> &items)
{
    double total = 0;
    for (const ReportItem &item : items)
        total += item.value;
    // Also ends here when positive and negative values cancel out, as no share of a zero total can
    // be formed.
    if (total == 0.0)
        return {};
    QList<PieSection> out;
    for (int i = 0; i < items.size(); ++i)
        out.append(PieSection{pieTitle(items[i], i, total), items[i].value, pieColor(i)});
    return out;
}

} // namespace chartRules

namespace reports {

namespace {

ChartsModule *chartsModule()
{
    return modules::get<ChartsModule>(charts::moduleName);
}

// In place of a chart when the charts module cannot load.
QWidget *chartsUnavailable(QWidget *parent)
{
    qWarning().noquote() << "[reports] no charts:" << modules::lastError(charts::moduleName);
    auto *message = new QLabel(qtTrId("reports.ChartsUnavailable"), parent);
    message->setObjectName(QStringLiteral("chartsUnavailable"));
    message->setAccessibleName(message->text());
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMargin(24);
    return message;
}

} // namespace

QWidget *saleBarChart(const QList<DailySaleModel> &rows, const QString &period, QWidget *parent)
{
    ChartsModule *module = chartsModule();
    return module ? module->barChart(chartRules::series(rows, period), parent)->widget() : chartsUnavailable(parent);
}

QWidget *saleLineChart(const QList<DailySaleModel> &rows, const QString &period, QWidget *parent)
{
    ChartsModule *module = chartsModule();
    return module ? module->lineChart(chartRules::series(rows, period), parent)->widget() : chartsUnavailable(parent);
}

QWidget *salePieChart(const QList<ReportItem> &items, QWidget *parent)
{
    ChartsModule *module = chartsModule();
    return module ? module->pieChart(chartRules::pieSections(items), parent)->widget() : chartsUnavailable(parent);
}

} // namespace reports
