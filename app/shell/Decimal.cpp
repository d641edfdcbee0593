/*
 * Turns text into integers counted in millionths and such integers back into grouped text, with no
 * floating point for ordinary numbers. For example "1.005" parses to 1005000, and formatting that
 * from scale 6 to 2 decimals divides by 10000, leaves a rest of 5000, rounds 100 up to 101 and
 * gives "1.01".
 */
#include "Decimal.h"

#include <QRegularExpression>

namespace decimal {

namespace {
Int pow10(int n)
{
    Int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

Int parse(const QString &input)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?\s*$)"));
    QString text = input;
    // Commas go wherever they stand; their grouping is not checked.
    text.remove(QLatin1Char(','));
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        // Scientific or other forms the service never sends: best effort.
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok)
            return 0;
        return static_cast<Int>(d * 1e6 + (d < 0 ? -0.5 : 0.5));
    }
    const QString intPart = m.captured(2);
    QString frac = m.captured(3);
    if (intPart.isEmpty() && frac.isEmpty())
        return 0;
    if (intPart.size() > 20) // far beyond any amount; keeps products within range
        return 0;
    Int v = 0;
    // Without the Unicode option \d matches ASCII digits only, so subtracting '0' gives the
    // digit's value.
    for (QChar c : intPart)
        v = v * 10 + (c.unicode() - '0');
    // Round the fraction to kScale digits, half away from zero.
    bool roundUp = frac.size() > kScale && frac.at(kScale) >= QLatin1Char('5');
    frac = frac.left(kScale).leftJustified(kScale, QLatin1Char('0'));
    for (QChar c : frac)
        v = v * 10 + (c.unicode() - '0');
    // Adding to the joined integer lets the carry reach the whole part: 0.9999995 becomes 1000000.
    if (roundUp)
        v += 1;
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

bool isZero(const QString &text) { return parse(text) == 0; }

QString format(Int value, int scale, int decimals, bool leadingZero)
{
    const bool negative = value < 0;
    Int a = negative ? -value : value;
    if (scale > decimals) {
        const Int div = pow10(scale - decimals);
        const Int rest = a % div;
        a /= div;
        if (rest * 2 >= div)
            a += 1;
    } else {
        a *= pow10(decimals - scale);
    }
    const Int unit = pow10(decimals);
    Int whole = a / unit;
    Int frac = a % unit;

    QString digits;
    if (whole == 0) {
        digits = leadingZero ? QStringLiteral("0") : QString();
    } else {
        while (whole > 0) {
            digits.prepend(QChar(u'0' + int(whole % 10)));
            whole /= 10;
        }
    }
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    if (decimals > 0) {
        // Padding keeps the leading zeros: 5 with two decimals is "05".
        QString f = QString::number(static_cast<qlonglong>(frac)).rightJustified(decimals, QLatin1Char('0'));
        grouped += QLatin1Char('.') + f;
    }
    // Tested after rounding, so -0.001 at two decimals shows no minus sign.
    if (negative && a != 0)
        grouped.prepend(QLatin1Char('-'));
    return grouped;
}

} // namespace decimal
