#include "Money.h"

#include "Decimal.h"

#include <QRegularExpression>

namespace {

using decimal::Int;

Int moneyPow10(int n)
{
    Int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / d rounded half away from zero; d > 0.
Int divRound(Int n, Int d)
{
    const bool negative = n < 0;
    const Int a = negative ? -n : n;
    Int q = a / d;
    if ((a % d) * 2 >= d)
        q += 1;
    return negative ? -q : q;
}

// A rate in millionths of a percent ("6.5" -> 6500000); nullopt when no number.
std::optional<Int> rateMicro(const QString &rate)
{
    if (!readRate(rate))
        return std::nullopt;
    return decimal::parse(rate);
}

} // namespace

std::optional<Money> Money::parse(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,4}))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString intPart = m.captured(2);
    intPart.remove(QLatin1Char(','));
    const QString frac = m.captured(3);
    if (intPart.isEmpty() && frac.isEmpty())
        return std::nullopt;
    // All digits, with the point moved by the exponent.
    QString digits = intPart + frac;
    int pointAt = int(intPart.size()) + (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt());
    // Keep the digits down to the thousandth of a satang after the point.
    while (!digits.isEmpty() && digits.front() == QLatin1Char('0')) {
        digits.remove(0, 1);
        --pointAt;
    }
    if (digits.isEmpty())
        return Money();
    if (pointAt > 13) // ten trillion baht and more is no amount of a shop
        return std::nullopt;
    const int keep = pointAt + 3; // down to a tenth of a satang, for the rounding
    if (keep <= 0)
        return Money();
    Int v = 0;
    for (int i = 0; i < keep; ++i)
        v = v * 10 + (i < digits.size() ? digits.at(i).unicode() - '0' : 0);
    // v holds tenths of a satang: round half away from zero.
    Int satang = v / 10 + (v % 10 >= 5 ? 1 : 0);
    if (m.captured(1) == QLatin1String("-"))
        satang = -satang;
    return Money(qint64(satang));
}

Money Money::parseOrZero(const QString &text)
{
    return parse(text).value_or(Money());
}

std::optional<Money> Money::fromNumber(double value)
{
    return parse(decimal::shortestText(value));
}

QString Money::postText() const
{
    return decimal::format(m_satang, 2, 2, true).remove(QLatin1Char(','));
}

QString Money::displayText() const
{
    return decimal::format(m_satang, 2, 2, true);
}

Money Money::percent(const QString &rate) const
{
    const auto r = rateMicro(rate);
    if (!r)
        return Money();
    return Money(qint64(divRound(Int(m_satang) * *r, 100 * moneyPow10(decimal::kScale))));
}

Money Money::includedPercent(const QString &rate) const
{
    const auto r = rateMicro(rate);
    if (!r)
        return Money();
    const Int denominator = 100 * moneyPow10(decimal::kScale) + *r;
    if (denominator <= 0)
        return Money();
    return Money(qint64(divRound(Int(m_satang) * *r, denominator)));
}

Money Money::share(int parts, int index) const
{
    if (parts <= 0 || index < 0 || index >= parts)
        return Money();
    const qint64 base = m_satang / parts;
    const qint64 rest = m_satang % parts; // carries the sign of the amount
    const qint64 extra = index < (rest < 0 ? -rest : rest) ? (rest < 0 ? -1 : 1) : 0;
    return Money(base + extra);
}

std::optional<double> readRate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}
