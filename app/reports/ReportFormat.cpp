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

double amountOf(const QString &text, bool *ok)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    const bool good = plain.match(text).hasMatch();
    if (ok)
        *ok = good;
    if (!good)
        return 0.0;
    const double v = text.trimmed().toDouble();
    return std::isfinite(v) ? v : 0.0;
}

QString sumText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value)) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double profitPercent(double sale, double cost)
{
    if (sale == 0.0)
        return 0.0;
    return (sale - cost) * 100.0 / sale;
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
