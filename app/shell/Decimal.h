#pragma once
#include <QString>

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

} // namespace decimal
