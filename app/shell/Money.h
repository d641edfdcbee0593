#pragma once
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

// An amount of money in whole satang. Every sum, difference, comparison and
// rounding of amounts runs on this type, so binary-fraction noise never
// reaches a post, a receipt or a report. It becomes text only where it leaves
// the app: postText() for the service, displayText() for a label or a
// printed line.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromSatang(qint64 satang) { return Money(satang); }
    static constexpr Money fromBaht(qint64 baht) { return Money(baht * 100); }

    // Reads a decimal text as the service or a user writes it: "12",
    // "-3.5", "1,234.50", ".5", and the exponent form a double leaves
    // ("3.552713678800501e-15"). Rounded half away from zero to the satang.
    // nullopt for "", any other text, and amounts of ten trillion baht and more.
    static std::optional<Money> parse(const QString &text);
    // The same, zero for a text that is no amount.
    static Money parseOrZero(const QString &text);
    // A number the service sent as a JSON number, through its shortest text.
    static std::optional<Money> fromNumber(double value);

    constexpr qint64 satang() const { return m_satang; }
    constexpr bool isZero() const { return m_satang == 0; }

    // "30.69", "-3.50", "100000.00": the decimal text the service expects.
    QString postText() const;
    // "#,##0.00": the app's number format for labels and printed lines.
    QString displayText() const;

    // This amount times a rate in percent ("7", "6.5"), rounded half away
    // from zero to the satang.
    Money percent(const QString &rate) const;
    // The share of a rate that an amount already holds: the tax inside a
    // tax-inclusive price, amount x rate / (100 + rate), rounded the same way.
    Money includedPercent(const QString &rate) const;

    // Splits the amount into `parts` whole-satang shares that sum to it; the
    // first shares take the remainder.
    Money share(int parts, int index) const;

    constexpr Money operator-() const { return Money(-m_satang); }
    constexpr Money operator+(Money o) const { return Money(m_satang + o.m_satang); }
    constexpr Money operator-(Money o) const { return Money(m_satang - o.m_satang); }
    constexpr Money operator*(qint64 n) const { return Money(m_satang * n); }
    constexpr Money &operator+=(Money o) { m_satang += o.m_satang; return *this; }
    constexpr Money &operator-=(Money o) { m_satang -= o.m_satang; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 satang) : m_satang(satang) {}
    qint64 m_satang = 0;
};

// Reads a percent rate ("7", "6.5", " 10 ") strictly: nullopt for "", "7%"
// or anything else that is no plain decimal number.
std::optional<double> readRate(const QString &text);
