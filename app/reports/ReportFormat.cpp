/*
 * Converts dates, amounts and number texts between the forms the reports send, show and chart.
 * Text is checked against one strict pattern before parsing, and what fails counts as zero, so a
 * bad field cannot stop a report.
 */
#include "ReportFormat.h"

#include "shell/TextFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace reports {

QString dayText(const QDateTime &when)
{
    return when.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString dayStart(const QDateTime &when)
{
    return dayText(when) + QStringLiteral(" 00:00:00");
}

QString dayEnd(const QDateTime &when)
{
    return dayText(when) + QStringLiteral(" 23:59:59");
}

namespace {
// Accepts "12.", ".5" and "-1.5e3", but not an empty text or "1,234".
const QRegularExpression &plainNumber()
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    return plain;
}
} // namespace

Money amountOf(const QString &text, bool *ok)
{
    const std::optional<Money> m =
        plainNumber().match(text).hasMatch() ? Money::parse(text) : std::optional<Money>();
    if (ok)
        *ok = m.has_value();
    return m.value_or(Money());
}

double numberOf(const QString &text)
{
    if (!plainNumber().match(text).hasMatch())
        return 0.0;
    const double v = text.trimmed().toDouble();
    // A text like "1e999" passes the pattern but overflows to infinity, which a chart cannot plot.
    return std::isfinite(v) ? v : 0.0;
}

double chartValue(Money amount)
{
    return double(amount.satang()) / 100.0;
}

QString sumText(Money value)
{
    return value.postText();
}

// The margin is relative to the sale: 200 sold at a cost of 150 gives 25. A zero sale returns 0 to
// avoid the division.
double profitPercent(Money sale, Money cost)
{
    if (sale.isZero())
        return 0.0;
    return double((sale - cost).satang()) * 100.0 / double(sale.satang());
}

QString money(Money value)
{
    return value.displayText();
}

QString money(double value)
{
    // Through the text form, so that the rounding is the decimal one.
    return TextFormat::numberFormat(QString::number(value, 'f', 6));
}

QString calcPercent(const QString &sale, const QString &cost)
{
    return money(profitPercent(amountOf(sale), amountOf(cost)));
}

int columnsFor(int width, int tileWidth)
{
    if (tileWidth <= 0)
        return 1;
    return qMax(1, width / tileWidth);
}

QDate firstPickableDay()
{
    return QDate(2015, 8, 1);
}

QDate lastPickableDay()
{
    return QDate(2101, 1, 1);
}

} // namespace reports
