#pragma once
// Texts and rules the sales reports share: day and period keys, the decimal
// text of a sum, the profit percent, the card-grid columns.

#include <QDateTime>
#include <QString>

namespace reports {

// "yyyy-MM-dd" of a local date-time.
QString dayText(const QDateTime &when);
// The first day of a range and the last, as the reports post them.
QString dayStart(const QDateTime &when); // + " 00:00:00"
QString dayEnd(const QDateTime &when);   // + " 23:59:59"

// A decimal text as a number; "" or anything that is not a plain decimal is 0
// (ok set false then, when given).
double amountOf(const QString &text, bool *ok = nullptr);

// The shortest text that reads back to the same double, a whole number with
// ".0" (150 -> "150.0", 0 -> "0.0", 350.5 -> "350.5"): the form in which a
// sum travels to the service and to the breakdown dialogs.
QString sumText(double value);

// (sale - cost) * 100 / sale, 0 when the sale is 0.
double profitPercent(double sale, double cost);
// The same from two decimal texts, formatted "#,##0.00".
QString calcPercent(const QString &sale, const QString &cost);
// "#,##0.00" of a double (rounded half away from zero to two decimals).
QString money(double value);

// Columns of a card grid: width / tileWidth, at least 1.
int columnsFor(int width, int tileWidth);

// The earliest and latest days the pickers offer.
QDate firstPickableDay();
QDate lastPickableDay();

} // namespace reports
