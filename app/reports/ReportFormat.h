#pragma once
// Texts and rules the sales reports share: day and period keys, the decimal
// text of a sum, the profit percent, the card-grid columns.

#include <QDateTime>
#include <QString>

#include "shell/Money.h"

namespace reports {

// "yyyy-MM-dd" of a local date-time.
QString dayText(const QDateTime &when);
// The first day of a range and the last, as the reports post them.
QString dayStart(const QDateTime &when); // + " 00:00:00"
QString dayEnd(const QDateTime &when);   // + " 23:59:59"

// A decimal text as an amount; "" or anything that is not a plain decimal is
// 0 (ok set false then, when given).
Money amountOf(const QString &text, bool *ok = nullptr);
// A decimal text as a plain number (a quantity, a chart value); 0 when none.
double numberOf(const QString &text);
// An amount as a chart value.
double chartValue(Money amount);

// The form in which a sum travels to the service and to the breakdown
// dialogs: two decimals ("150.00", "350.50").
QString sumText(Money value);

// (sale - cost) * 100 / sale, 0 when the sale is 0.
double profitPercent(Money sale, Money cost);
// The same from two decimal texts, formatted "#,##0.00".
QString calcPercent(const QString &sale, const QString &cost);
// "#,##0.00" of a double (rounded half away from zero to two decimals).
QString money(double value);
// "#,##0.00" of an amount.
QString money(Money value);

// Columns of a card grid: width / tileWidth, at least 1.
int columnsFor(int width, int tileWidth);

// The earliest and latest days the pickers offer.
QDate firstPickableDay();
QDate lastPickableDay();

} // namespace reports
