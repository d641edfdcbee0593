#include "SaleCharts.h"

#include "ReportFormat.h"

#include "shell/TextFormat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCursor>
#include <QLabel>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace chartRules {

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

QString valueAxisLabel(double value)
{
    return QString::number(static_cast<long long>(std::trunc(value / 1000.0))) + QLatin1Char('K');
}

QString tooltipText(double value)
{
    return TextFormat::numberFormatInt(QString::number(value, 'f', 6));
}

QColor pieColor(int i)
{
    static const QColor cycle[] = {QColor(0x64, 0xB5, 0xF6), QColor(0x75, 0x75, 0x75), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0xFB, 0xC0, 0x2D), QColor(0x66, 0xBB, 0x6A), QColor(0xBA, 0x68, 0xC8),
                                   QColor(0x4D, 0xB6, 0xAC)};
    return cycle[((i % 7) + 7) % 7];
}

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

QStringList uniqueLabels(const QStringList &labels)
{
    QStringList out;
    for (const QString &l : labels) {
        QString u = l;
        while (out.contains(u))
            u += QChar(0x200B);
        out << u;
    }
    return out;
}

} // namespace chartRules

namespace {

QString visible(QString s)
{
    return s.remove(QChar(0x200B));
}

} // namespace

SaleSeriesChart::SaleSeriesChart(QList<DailySaleModel> rows, QString periodName, QWidget *parent)
    : QChartView(parent)
    , saleRows(chartRules::oldestFirst(std::move(rows)))
    , period(std::move(periodName))
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("tooltip"));
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setStyleSheet(QStringLiteral("background: rgba(38,50,56,220); color: white; font-weight: bold; "
                                        "border-radius: 6px; padding: 4px 8px;"));
    m_tip->hide();
}

bool SaleSeriesChart::wide() const
{
    const QWidget *w = window();
    return (w ? w->width() : width()) > 600;
}

void SaleSeriesChart::build(QAbstractSeries *series, bool bars)
{
    m_bars = bars;
    chart()->addSeries(series);
    const int n = int(saleRows.size());

    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << chartRules::axisLabel(saleRows, period, i);
    labels = chartRules::uniqueLabels(labels);

    if (bars) {
        auto *bottom = new QBarCategoryAxis;
        bottom->setObjectName(QStringLiteral("bottom"));
        bottom->append(labels);
        chart()->addAxis(bottom, Qt::AlignBottom);
        series->attachAxis(bottom);
    } else {
        auto *bottom = new QCategoryAxis;
        bottom->setObjectName(QStringLiteral("bottom"));
        bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        bottom->setRange(-0.5, qMax(0.5, n - 0.5));
        for (int i = 0; i < n; ++i)
            bottom->append(labels[i], i);
        chart()->addAxis(bottom, Qt::AlignBottom);
        series->attachAxis(bottom);
    }

    // Left: the chart's own nice range, labelled in thousands.
    double top = 0;
    for (const DailySaleModel &row : saleRows)
        top = qMax(top, chartRules::rowValue(row));
    QValueAxis nice;
    nice.setRange(0, top > 0 ? top : 1000);
    nice.applyNiceNumbers();
    auto *left = new QCategoryAxis;
    left->setObjectName(QStringLiteral("left"));
    left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    left->setRange(nice.min(), nice.max());
    left->setStartValue(nice.min());
    const int ticks = qMax(2, nice.tickCount());
    QStringList leftTexts;
    QList<double> leftValues;
    for (int i = 0; i < ticks; ++i) {
        const double v = nice.min() + (nice.max() - nice.min()) * i / (ticks - 1);
        leftTexts << chartRules::valueAxisLabel(v);
        leftValues << v;
    }
    leftTexts = chartRules::uniqueLabels(leftTexts);
    for (int i = 0; i < ticks; ++i)
        left->append(leftTexts[i], leftValues[i]);
    chart()->addAxis(left, Qt::AlignLeft);
    series->attachAxis(left);

    // Top: the plain positions of the rows.
    auto *topAxis = new QValueAxis;
    topAxis->setObjectName(QStringLiteral("top"));
    topAxis->setRange(-0.5, qMax(0.5, n - 0.5));
    topAxis->setTickType(QValueAxis::TicksDynamic);
    topAxis->setTickAnchor(0);
    topAxis->setTickInterval(1);
    topAxis->setLabelFormat(QStringLiteral("%.0f"));
    topAxis->setGridLineVisible(false);
    chart()->addAxis(topAxis, Qt::AlignTop);
    styleAxes();
}

void SaleSeriesChart::styleAxes()
{
    const bool w = wide();
    for (QAbstractAxis *axis : chart()->axes()) {
        QFont f = axis->labelsFont();
        f.setPointSize(axis->objectName() == u"bottom" ? (w ? 12 : 8) : 12);
        axis->setLabelsFont(f);
        axis->setLabelsColor(Qt::black);
    }
    if (auto *bars = qobject_cast<QBarSeries *>(chart()->series().value(0)))
        bars->setBarWidth(0.6);
}

void SaleSeriesChart::resizeEvent(QResizeEvent *e)
{
    QChartView::resizeEvent(e);
    styleAxes();
}

QStringList SaleSeriesChart::bottomLabels() const
{
    QStringList out;
    for (QAbstractAxis *axis : chart()->axes(Qt::Horizontal)) {
        if (axis->objectName() != u"bottom")
            continue;
        if (auto *c = qobject_cast<QBarCategoryAxis *>(axis))
            for (const QString &s : c->categories())
                out << visible(s);
        if (auto *c = qobject_cast<QCategoryAxis *>(axis))
            for (const QString &s : c->categoriesLabels())
                out << visible(s);
    }
    return out;
}

QStringList SaleSeriesChart::leftLabels() const
{
    QStringList out;
    for (QAbstractAxis *axis : chart()->axes(Qt::Vertical))
        if (auto *c = qobject_cast<QCategoryAxis *>(axis))
            for (const QString &s : c->categoriesLabels())
                out << visible(s);
    return out;
}

QString SaleSeriesChart::tooltipShown() const
{
    return m_tip->isVisible() ? m_tip->text() : QString();
}

void SaleSeriesChart::showTooltip(int index, const QPoint &at)
{
    if (index < 0 || index >= saleRows.size()) {
        m_tip->hide();
        return;
    }
    m_tip->setText(chartRules::tooltipText(chartRules::rowValue(saleRows[index])));
    m_tip->setAccessibleName(m_tip->text());
    m_tip->adjustSize();
    QPoint p = at - QPoint(m_tip->width() / 2, m_tip->height() + 12);
    p.setX(qBound(0, p.x(), qMax(0, width() - m_tip->width())));
    p.setY(qMax(0, p.y()));
    m_tip->move(p);
    m_tip->show();
    m_tip->raise();
}

SaleBarChart::SaleBarChart(QList<DailySaleModel> rows, QString periodName, QWidget *parent)
    : SaleSeriesChart(std::move(rows), std::move(periodName), parent)
{
    setObjectName(QStringLiteral("SaleBarChart"));
    setAccessibleName(qtTrId("app.BarChart"));
    auto *set = new QBarSet(QStringLiteral("SALE"));
    for (const DailySaleModel &row : saleRows)
        set->append(chartRules::rowValue(row));
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xA7, 0x34, 0x49));
    g.setColorAt(1, QColor(0xF4, 0x8F, 0xB1));
    set->setBrush(g);
    set->setPen(Qt::NoPen);
    auto *series = new QBarSeries;
    series->append(set);
    build(series, true);
    const auto tip = [this](int index) { showTooltip(index, mapFromGlobal(QCursor::pos())); };
    connect(set, &QBarSet::hovered, this, [this, tip](bool on, int index) {
        if (on)
            tip(index);
        else
            showTooltip(-1, {});
    });
    connect(set, &QBarSet::pressed, this, tip);
}

SaleLineChart::SaleLineChart(QList<DailySaleModel> rows, QString periodName, QWidget *parent)
    : SaleSeriesChart(std::move(rows), std::move(periodName), parent)
{
    setObjectName(QStringLiteral("SaleLineChart"));
    setAccessibleName(qtTrId("app.LineChart"));
    auto *series = new QSplineSeries;
    for (int i = 0; i < saleRows.size(); ++i)
        series->append(i, chartRules::rowValue(saleRows[i]));
    QPen pen(QColor(0x83, 0x14, 0x2C));
    pen.setWidth(8);
    pen.setCapStyle(Qt::RoundCap);
    series->setPen(pen);
    series->setPointsVisible(true);
    series->setMarkerSize(12);
    build(series, false);
    const auto tip = [this](const QPointF &p) {
        showTooltip(int(std::lround(p.x())), mapFromGlobal(QCursor::pos()));
    };
    connect(series, &QSplineSeries::hovered, this, [this, tip](const QPointF &p, bool on) {
        if (on)
            tip(p);
        else
            showTooltip(-1, {});
    });
    connect(series, &QSplineSeries::pressed, this, tip);
}

SalePieChart::SalePieChart(QList<ReportItem> pieItems, QWidget *parent)
    : QChartView(parent)
    , items(std::move(pieItems))
{
    setObjectName(QStringLiteral("SalePieChart"));
    setAccessibleName(qtTrId("app.PieChart"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setBackgroundRoundness(0);
    double total = 0;
    for (const ReportItem &item : items)
        total += item.value;
    m_noData = new QLabel(QStringLiteral("No data"), this);
    m_noData->setObjectName(QStringLiteral("noData"));
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setAccessibleName(m_noData->text());
    m_noData->setStyleSheet(QStringLiteral("font-size: 16pt; color: #616161; background: transparent;"));
    if (items.isEmpty() || total == 0.0) {
        m_noData->show();
        return;
    }
    m_noData->hide();
    auto *series = new QPieSeries;
    // A ring 100 thick around an empty centre of 100 / 1.4.
    const double outer = radius + radius / 1.4;
    series->setHoleSize(0.9 * (radius / 1.4) / outer);
    series->setPieSize(0.9);
    for (int i = 0; i < items.size(); ++i) {
        // Slice labels are rich text: the title's lines become breaks.
        const QString title = chartRules::pieTitle(items[i], i, total).toHtmlEscaped();
        auto *slice = series->append(QString(title).replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                                     qMax(0.0, items[i].value));
        slice->setColor(chartRules::pieColor(i));
        slice->setBorderColor(Qt::white);
        slice->setBorderWidth(2);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::black);
        QFont f = slice->labelFont();
        f.setPointSize(10);
        f.setBold(true);
        slice->setLabelFont(f);
    }
    chart()->addSeries(series);
}

void SalePieChart::resizeEvent(QResizeEvent *e)
{
    QChartView::resizeEvent(e);
    m_noData->setGeometry(rect());
}

bool SalePieChart::showsNoData() const
{
    return !m_noData->isHidden();
}

QStringList SalePieChart::sectionTitles() const
{
    QStringList out;
    if (auto *s = qobject_cast<QPieSeries *>(chart()->series().value(0)))
        for (QPieSlice *slice : s->slices())
            out << QString(slice->label()).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return out;
}

QList<QColor> SalePieChart::sectionColors() const
{
    QList<QColor> out;
    if (auto *s = qobject_cast<QPieSeries *>(chart()->series().value(0)))
        for (QPieSlice *slice : s->slices())
            out << slice->color();
    return out;
}
