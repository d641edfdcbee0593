#pragma once
// The sales charts: bars and a curved line of a report's period rows, and a
// ring of labelled values. They draw what they are handed and keep nothing.

#include "ReportItem.h"

#include "records/DailySaleModel.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QStringList>

class QLabel;

namespace chartRules {
// The rows in time order, oldest first: the daily list comes latest first.
// Keyed by DocDate ("yyyy-MM-dd"), or DATE where a row has none ("yyyy-MM").
QList<DailySaleModel> oldestFirst(QList<DailySaleModel> rows);
// The row's SALE as a number; missing or not a number is 0.
double rowValue(const DailySaleModel &row);
// The horizontal label at an axis value: the row at the value cut towards
// zero, its DATE shortened by the period; "" outside the rows.
QString axisLabel(const QList<DailySaleModel> &rows, const QString &period, double value);
// The vertical label: value / 1000 cut towards zero, then "K".
QString valueAxisLabel(double value);
// "#,##0" of a value (the tooltips).
QString tooltipText(double value);
// The i-th colour of the pie's cycle of seven.
QColor pieColor(int i);
// value / total * 100 rounded half away from zero.
int pieShare(double value, double total);
// The three lines of the i-th section's title.
QString pieTitle(const ReportItem &item, int i, double total);
// Texts the Qt axes accept: a repeated label gets invisible marks appended.
QStringList uniqueLabels(const QStringList &labels);
} // namespace chartRules

// Shared by the bar and the line chart: the axes and the tooltip.
class SaleSeriesChart : public QChartView
{
    Q_OBJECT
public:
    QList<DailySaleModel> saleRows;
    QString period;

    // The labels on the axes as drawn now.
    QStringList bottomLabels() const;
    QStringList leftLabels() const;
    // The text of the tooltip shown now ("" when none).
    QString tooltipShown() const;
    // Shows the tooltip of row `index` (a hovered or tapped bar or point).
    void showTooltip(int index, const QPoint &at);

protected:
    SaleSeriesChart(QList<DailySaleModel> rows, QString period, QWidget *parent);
    void build(QAbstractSeries *series, bool bars);
    void resizeEvent(QResizeEvent *e) override;
    bool wide() const;

private:
    void styleAxes();
    QLabel *m_tip = nullptr;
    bool m_bars = false;
};

class SaleBarChart : public SaleSeriesChart
{
    Q_OBJECT
public:
    SaleBarChart(QList<DailySaleModel> rows, QString period, QWidget *parent = nullptr);
};

class SaleLineChart : public SaleSeriesChart
{
    Q_OBJECT
public:
    SaleLineChart(QList<DailySaleModel> rows, QString period, QWidget *parent = nullptr);
};

class SalePieChart : public QChartView
{
    Q_OBJECT
public:
    explicit SalePieChart(QList<ReportItem> items, QWidget *parent = nullptr);

    QList<ReportItem> items;
    const double radius = 100;

    bool showsNoData() const;
    QStringList sectionTitles() const;
    QList<QColor> sectionColors() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QLabel *m_noData = nullptr;
};
