#pragma once
// The sales charts: bars and a curved line of a report's period rows, and a
// ring of labelled values. The rules below say what they show; the charts
// module draws it, loaded when a report first shows a chart.

#include "ReportItem.h"

#include "records/DailySaleModel.h"
#include "shell/ChartsModule.h"

#include <QColor>
#include <QList>
#include <QStringList>

class QWidget;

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
// What a bar or line chart of the rows shows, oldest row first.
SaleSeries series(const QList<DailySaleModel> &rows, const QString &period);
// The pie's sections; none when the items add up to nothing ("No data").
QList<PieSection> pieSections(const QList<ReportItem> &items);
} // namespace chartRules

namespace reports {
// The charts as children of `parent`. Without the charts module each is a
// message saying the charts cannot be shown; the report itself goes on.
QWidget *saleBarChart(const QList<DailySaleModel> &rows, const QString &period, QWidget *parent = nullptr);
QWidget *saleLineChart(const QList<DailySaleModel> &rows, const QString &period, QWidget *parent = nullptr);
QWidget *salePieChart(const QList<ReportItem> &items, QWidget *parent = nullptr);
} // namespace reports
