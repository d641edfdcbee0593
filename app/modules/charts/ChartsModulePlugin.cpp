// Qt Charts behind ChartsModule, loaded when a report first shows a chart.
#include "shell/ChartsModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplineSeries>
#include <QValueAxis>

#include <cmath>

namespace {

// Qt's category axes refuse a repeated text: a repeat gets invisible marks
// appended, taken off again when the labels are read.
constexpr QChar kMark(0x200B);

// Works out labels that are unique within the list while keeping count and order, so the caller
// can still index the result by row. Three labels "a" become "a", "a" plus one mark and "a" plus
// two marks; empty labels are treated the same way. Each candidate is checked against the output
// so far, not the input.
QStringList uniqueLabels(const QStringList &labels)
{
    QStringList out;
    for (const QString &l : labels) {
        QString u = l;
        while (out.contains(u))
            u += kMark;
        out << u;
    }
    return out;
}

// Takes out each mark in the text, wherever it stands, so a label that came in with that character
// loses it too.
QString visible(QString s)
{
    return s.remove(kMark);
}

// Shared by the bar and the line chart: the axes and the tooltip.
class SeriesChart : public QChartView, public SaleChart
{
public:
    QWidget *widget() override { return this; }

    // Reads the texts back from the axis object itself. The name check leaves out the top axis,
    // which is horizontal as well. The bar chart has a QBarCategoryAxis here and the line chart a
    // QCategoryAxis, so one of the two casts matches.
    QStringList bottomLabels() const override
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

    // Needs no name check, because build() adds a single vertical axis. The texts come in the
    // order they were appended, from the lowest tick up.
    QStringList leftLabels() const override
    {
        QStringList out;
        for (QAbstractAxis *axis : chart()->axes(Qt::Vertical))
            if (auto *c = qobject_cast<QCategoryAxis *>(axis))
                for (const QString &s : c->categoriesLabels())
                    out << visible(s);
        return out;
    }

    // isVisible() also depends on the parents, so the answer is empty while the chart itself is
    // not on screen.
    QString tooltipShown() const override { return m_tip->isVisible() ? m_tip->text() : QString(); }

    // Takes a row index and a point in this widget's coordinates. An index outside the rows hides
    // the tooltip, which is how the hover handlers clear it with -1.
    void showTooltip(int index, const QPoint &at) override
    {
        if (index < 0 || index >= rows()) {
            m_tip->hide();
            return;
        }
        // value() gives an empty text when there are fewer tooltips than values.
        m_tip->setText(m_series.tooltips.value(index));
        m_tip->setAccessibleName(m_tip->text());
        // The label must take the size of its new text before the position below is worked out
        // from its width and height.
        m_tip->adjustSize();
        // Centred above the point with a gap of 12, then kept inside the view. For a label of 60
        // by 30 at point (10, 20) this gives (-20, -22), which the next two steps turn into (0,
        // 0).
        QPoint p = at - QPoint(m_tip->width() / 2, m_tip->height() + 12);
        // The inner qMax keeps the upper bound from going below 0 when the label is wider than the
        // view.
        p.setX(qBound(0, p.x(), qMax(0, width() - m_tip->width())));
        p.setY(qMax(0, p.y()));
        m_tip->move(p);
        m_tip->show();
        m_tip->raise();
    }

    bool showsNoData() const override { return false; }
    QStringList sectionTitles() const override { return {}; }
    QList<QColor> sectionColors() const override { return {}; }

protected:
    // Sets up only the view and the hidden tooltip. The subclass fills its series from rows() and
    // value() and then calls build().
    SeriesChart(SaleSeries series, QWidget *parent) : QChartView(parent), m_series(std::move(series))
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

    // The number of values decides the number of rows; labels and tooltips may be shorter lists.
    int rows() const { return int(m_series.values.size()); }
    // The index is used unchecked and must lie in 0 to rows() - 1.
    double value(int i) const { return m_series.values[i]; }

    // Puts a filled series into the chart and gives it its axes. The series must join the chart
    // first, and each axis must be added before it is attached, or Qt refuses to link them.
    void build(QAbstractSeries *series, bool bars)
    {
        chart()->addSeries(series);
        const int n = rows();
        QStringList labels;
        // A row without a label gets an empty text, and labels beyond the last value are ignored.
        for (int i = 0; i < n; ++i)
            labels << m_series.labels.value(i);
        labels = uniqueLabels(labels);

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
            // Row i sits at x = i with half a step free at both ends: 5 rows give -0.5 to 4.5.
            // With no rows the qMax keeps a range of -0.5 to 0.5 instead of an empty one.
            bottom->setRange(-0.5, qMax(0.5, n - 0.5));
            for (int i = 0; i < n; ++i)
                bottom->append(labels[i], i);
            chart()->addAxis(bottom, Qt::AlignBottom);
            series->attachAxis(bottom);
        }

        // Left: the chart's own nice range, labelled by the report's rule.
        double top = 0;
        // Starts from 0, so negative values do not move the range. If no value is above 0, the
        // axis runs up from 0 to 1000 before rounding.
        for (int i = 0; i < n; ++i)
            top = qMax(top, value(i));
        // Serves only as a calculator for rounded limits and a tick count; it is never added to
        // the chart.
        QValueAxis nice;
        nice.setRange(0, top > 0 ? top : 1000);
        nice.applyNiceNumbers();
        auto *left = new QCategoryAxis;
        left->setObjectName(QStringLiteral("left"));
        left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        left->setRange(nice.min(), nice.max());
        left->setStartValue(nice.min());
        // At least two ticks, since the loop divides by ticks - 1.
        const int ticks = qMax(2, nice.tickCount());
        QStringList leftTexts;
        QList<double> leftValues;
        for (int i = 0; i < ticks; ++i) {
            // Spreads the ticks evenly, both ends included. For a range of 0 to 100 with 6 ticks,
            // i = 3 gives 100 * 3 / 5 = 60.
            const double v = nice.min() + (nice.max() - nice.min()) * i / (ticks - 1);
            leftTexts << (m_series.valueLabel ? m_series.valueLabel(v) : QString::number(v));
            leftValues << v;
        }
        // A label rule that rounds can give two ticks the same text, and the axis would then drop
        // the second one.
        leftTexts = uniqueLabels(leftTexts);
        for (int i = 0; i < ticks; ++i)
            left->append(leftTexts[i], leftValues[i]);
        chart()->addAxis(left, Qt::AlignLeft);
        series->attachAxis(left);

        // Top: the plain positions of the rows.
        auto *topAxis = new QValueAxis;
        topAxis->setObjectName(QStringLiteral("top"));
        // Not attached to the series, so it needs its own range, equal to that of the line chart's
        // bottom axis. With the anchor at 0 and an interval of 1, three rows get ticks at 0, 1 and
        // 2.
        topAxis->setRange(-0.5, qMax(0.5, n - 0.5));
        topAxis->setTickType(QValueAxis::TicksDynamic);
        topAxis->setTickAnchor(0);
        topAxis->setTickInterval(1);
        topAxis->setLabelFormat(QStringLiteral("%.0f"));
        topAxis->setGridLineVisible(false);
        chart()->addAxis(topAxis, Qt::AlignTop);
        // Must come after the axes are added, because it loops over those in the chart.
        styleAxes();
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QChartView::resizeEvent(e);
        styleAxes();
    }

private:
    // Measures the whole window rather than the chart, so a small chart in a large window still
    // counts as wide. Exactly 600 is not wide.
    bool wide() const
    {
        const QWidget *w = window();
        return (w ? w->width() : width()) > 600;
    }

    // Runs again on each resize, since the bottom font depends on the window width: 12 points when
    // wide, otherwise 8. The other axes stay at 12.
    void styleAxes()
    {
        const bool w = wide();
        for (QAbstractAxis *axis : chart()->axes()) {
            QFont f = axis->labelsFont();
            f.setPointSize(axis->objectName() == u"bottom" ? (w ? 12 : 8) : 12);
            axis->setLabelsFont(f);
            axis->setLabelsColor(Qt::black);
        }
        // For a line chart, or a chart without a series, the cast gives null and nothing happens.
        if (auto *bars = qobject_cast<QBarSeries *>(chart()->series().value(0)))
            bars->setBarWidth(0.6);
    }

    // Kept after construction because showTooltip() reads its texts from here.
    SaleSeries m_series;
    QLabel *m_tip = nullptr;
};

// Holds one bar set with one value per row, so the index in the set's signals is also the row
// index for the tooltip.
class BarChart : public SeriesChart
{
public:
    BarChart(SaleSeries series, QWidget *parent) : SeriesChart(std::move(series), parent)
    {
        setObjectName(QStringLiteral("SaleBarChart"));
        setAccessibleName(qtTrId("app.BarChart"));
        auto *set = new QBarSet(QStringLiteral("SALE"));
        for (int i = 0; i < rows(); ++i)
            set->append(value(i));
        QLinearGradient g(0, 0, 0, 1);
        // The gradient's 0 to 1 coordinates refer to the box of the shape being painted, so its
        // colours run from top to bottom of that box.
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, QColor(0xA7, 0x34, 0x49));
        g.setColorAt(1, QColor(0xF4, 0x8F, 0xB1));
        set->setBrush(g);
        set->setPen(Qt::NoPen);
        auto *bars = new QBarSeries;
        bars->append(set);
        build(bars, true);
        // The signals carry only an index, so the place comes from the mouse cursor, converted to
        // this widget's coordinates.
        const auto tip = [this](int index) { showTooltip(index, mapFromGlobal(QCursor::pos())); };
        connect(set, &QBarSet::hovered, this, [this, tip](bool on, int index) {
            if (on)
                tip(index);
            else
                showTooltip(-1, {});
        });
        connect(set, &QBarSet::pressed, this, tip);
    }
};

// Uses the row number as x, which lets the hover handler get back from a point on the curve to a
// row.
class LineChart : public SeriesChart
{
public:
    LineChart(SaleSeries series, QWidget *parent) : SeriesChart(std::move(series), parent)
    {
        setObjectName(QStringLiteral("SaleLineChart"));
        setAccessibleName(qtTrId("app.LineChart"));
        auto *line = new QSplineSeries;
        for (int i = 0; i < rows(); ++i)
            line->append(i, value(i));
        QPen pen(QColor(0x83, 0x14, 0x2C));
        pen.setWidth(8);
        pen.setCapStyle(Qt::RoundCap);
        line->setPen(pen);
        line->setPointsVisible(true);
        line->setMarkerSize(12);
        build(line, false);
        const auto tip = [this](const QPointF &p) {
            // Picks the nearest row: x = 2.4 shows row 2 and x = 2.6 shows row 3.
            showTooltip(int(std::lround(p.x())), mapFromGlobal(QCursor::pos()));
        };
        connect(line, &QSplineSeries::hovered, this, [this, tip](const QPointF &p, bool on) {
            if (on)
                tip(p);
            else
                showTooltip(-1, {});
        });
        connect(line, &QSplineSeries::pressed, this, tip);
    }
};

// Has two states fixed at construction: a ring with one slice per section, or only the "No data"
// label and no series at all.
class PieChart : public QChartView, public SaleChart
{
public:
    PieChart(const QList<PieSection> &sections, QWidget *parent) : QChartView(parent)
    {
        setObjectName(QStringLiteral("SalePieChart"));
        setAccessibleName(qtTrId("app.PieChart"));
        setRenderHint(QPainter::Antialiasing);
        chart()->legend()->hide();
        chart()->setBackgroundRoundness(0);
        m_noData = new QLabel(QStringLiteral("No data"), this);
        m_noData->setObjectName(QStringLiteral("noData"));
        m_noData->setAlignment(Qt::AlignCenter);
        m_noData->setAccessibleName(m_noData->text());
        m_noData->setStyleSheet(QStringLiteral("font-size: 16pt; color: #616161; background: transparent;"));
        if (sections.isEmpty()) {
            m_noData->show();
            return;
        }
        m_noData->hide();
        auto *series = new QPieSeries;
        // A ring 100 thick around an empty centre of 100 / 1.4.
        constexpr double radius = 100;
        const double outer = radius + radius / 1.4;
        // Both sizes are fractions of the plot area, so the hole carries the same factor 0.9 as
        // the pie. Here outer is about 171.4 and the hole 0.9 * 71.4 / 171.4 = 0.375.
        series->setHoleSize(0.9 * (radius / 1.4) / outer);
        series->setPieSize(0.9);
        for (const PieSection &section : sections) {
            // Slice labels are rich text: the title's lines become breaks.
            const QString title = section.title.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            // A negative value counts as 0 but still gets a slice, so titles and colours keep one
            // entry per section.
            auto *slice = series->append(title, qMax(0.0, section.value));
            slice->setColor(section.color);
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

    QWidget *widget() override { return this; }
    QStringList bottomLabels() const override { return {}; }
    QStringList leftLabels() const override { return {}; }
    QString tooltipShown() const override { return {}; }
    void showTooltip(int, const QPoint &) override {}

    // Asks isHidden() rather than isVisible(), so the answer is right even before the chart is on
    // screen.
    bool showsNoData() const override { return !m_noData->isHidden(); }

    QStringList sectionTitles() const override
    {
        QStringList out;
        for (QPieSlice *slice : slices())
            out << QString(slice->label()).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        return out;
    }

    QList<QColor> sectionColors() const override
    {
        QList<QColor> out;
        for (QPieSlice *slice : slices())
            out << slice->color();
        return out;
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QChartView::resizeEvent(e);
        // No layout manages the label, so it is stretched over the view here to stay centred.
        m_noData->setGeometry(rect());
    }

private:
    // Empty when no series was added. Titles and colours both read this list, so their indexes
    // match.
    QList<QPieSlice *> slices() const
    {
        auto *s = qobject_cast<QPieSeries *>(chart()->series().value(0));
        return s ? s->slices() : QList<QPieSlice *>();
    }

    QLabel *m_noData = nullptr;
};

// Each call makes a new chart as a child of the given parent, which then deletes it.
class ChartsModulePlugin : public QObject, public ChartsModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelChartsModule_iid)
    Q_INTERFACES(ChartsModule)
public:
    SaleChart *barChart(const SaleSeries &series, QWidget *parent) override { return new BarChart(series, parent); }
    SaleChart *lineChart(const SaleSeries &series, QWidget *parent) override { return new LineChart(series, parent); }
    SaleChart *pieChart(const QList<PieSection> &sections, QWidget *parent) override
    {
        return new PieChart(sections, parent);
    }
};

} // namespace

#include "ChartsModulePlugin.moc"
