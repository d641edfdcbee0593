#include "StoredValue.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace stored {

namespace {

// A plain decimal ("-12", "1200.00", ".5", "+007") in one form per value
// ("-12", "1200", "0.5", "7"), compared as text so that no digit is lost to
// floating point. A code such as "1e3" or "0x10" is no plain decimal.
std::optional<QString> plainDecimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    if (m.captured(1) == QLatin1String("-") && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

// A JSON number as the text it stands for: whole numbers without a point,
// others in their shortest exact form.
QString numberText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 9007199254740992.0)
        return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

bool same(const QString &kept, const QString &sent, Kind kind)
{
    const QString a = kept.trimmed();
    const QString b = sent.trimmed();
    if (a == b)
        return true;
    if (kind != Kind::Number)
        return false;
    const std::optional<QString> x = plainDecimal(a);
    const std::optional<QString> y = plainDecimal(b);
    return x && y && *x == *y;
}

bool same(const QJsonValue &kept, const QString &sent, Kind kind)
{
    if (kept.isDouble())
        return same(numberText(kept.toDouble()), sent, kind);
    if (kept.isNull() || kept.isUndefined())
        return same(QString(), sent, kind);   // a key left out is kept empty
    if (!kept.isString())
        return false;
    return same(kept.toString(), sent, kind);
}

} // namespace stored
