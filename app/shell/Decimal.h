#pragma once
#include <QLocale>
#include <QString>

#include <cmath>

// Exact decimal arithmetic for the formatting helpers: amounts are parsed
// into a fixed-point integer so that 1.005 rounds like the text says, not
// like its binary neighbour.
namespace decimal {

using Int = __int128;
constexpr int kScale = 6; // digits kept after the point when parsing

// Parses "12", "-3.25", "1,234.50"; anything else (including "") is zero.
Int parse(const QString &text);
bool isZero(const QString &text);
// Formats a value held with `scale` decimals, rounded half away from zero to
// `decimals` digits, grouped by three. With leadingZero false, a zero integer
// part is left out (".50").
QString format(Int value, int scale, int decimals, bool leadingZero);

// The text of a number posted to the service or read from a JSON number: the
// shortest decimal that reads back as the same double, with ".0" on a whole
// number ("100000.0", "0.1", "-2.5"); fixed-point from 1e-6 up to 1e21, the
// exponent form outside ("1e-7", "1.5e+21"); "NaN", "Infinity", "-Infinity".
// Inline so that the records, which link Qt Core only, share it.
inline QString shortestText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double a = std::fabs(d);
    if (a == 0)
        return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    if (a >= 1e-6 && a < 1e21) {
        QString s = QString::number(d, 'f', QLocale::FloatingPointShortest);
        if (!s.contains(u'.'))
            s += QStringLiteral(".0");
        return s;
    }
    // Qt pads the exponent to two digits ("1e-07"); the exponent goes unpadded.
    QString s = QString::number(d, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = s.indexOf(u'e');
    qsizetype digits = e + 2; // after the sign
    while (digits < s.size() - 1 && s.at(digits) == u'0')
        s.remove(digits, 1);
    return s;
}

} // namespace decimal
