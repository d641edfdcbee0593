#pragma once
// The charts module's interface: the reports' sales charts, drawn with Qt
// Charts. Header only, so the module needs nothing of the app: the reports
// hand over what to draw already in order and in the words shown.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// A bar or line chart: one entry per row, in the order drawn.
struct SaleSeries
{
    QStringList labels;   // under each row
    QList<double> values;
    QStringList tooltips; // over a hovered or tapped row
    // The text at a value of the vertical axis.
    std::function<QString(double)> valueLabel;
};

// One section of a pie chart.
struct PieSection
{
    QString title;   // its lines, separated by '\n'
    double value = 0;
    QColor color;
};

class SaleChart
{
public:
    virtual ~SaleChart() = default;
    // The chart itself; the chart goes with it.
    virtual QWidget *widget() = 0;

    // A bar or line chart: the labels on the axes as drawn now.
    virtual QStringList bottomLabels() const = 0;
    virtual QStringList leftLabels() const = 0;
    // The text of the tooltip shown now ("" when none).
    virtual QString tooltipShown() const = 0;
    // Shows the tooltip of row `index` at `at`; hides it for no row.
    virtual void showTooltip(int index, const QPoint &at) = 0;

    // A pie: whether it says "No data" instead, and its sections.
    virtual bool showsNoData() const = 0;
    virtual QStringList sectionTitles() const = 0;
    virtual QList<QColor> sectionColors() const = 0;
};

class ChartsModule
{
public:
    virtual ~ChartsModule() = default;
    // Charts as children of `parent`. An empty pie says "No data".
    virtual SaleChart *barChart(const SaleSeries &series, QWidget *parent) = 0;
    virtual SaleChart *lineChart(const SaleSeries &series, QWidget *parent) = 0;
    virtual SaleChart *pieChart(const QList<PieSection> &sections, QWidget *parent) = 0;
};

#define BrontelChartsModule_iid "org.brontel.ChartsModule/1.0"
Q_DECLARE_INTERFACE(ChartsModule, BrontelChartsModule_iid)

namespace charts {
// The charts module's name for modules::get.
inline const QString moduleName = QStringLiteral("charts");
} // namespace charts
