/*
 * Keeps a typed number at four digits' worth by rewriting the text during validation instead of
 * rejecting it.
 */
#include "CustomMaxValueInputFormatter.h"

namespace {
bool atLeast10000(const QString &text)
{
    bool ok = false;
    // The conversion fails on overflow as well as on non-digits. A 30-digit number therefore
    // reaches the loop and counts as over the cap, while "12a" does not.
    const qulonglong v = text.toULongLong(&ok);
    if (ok)
        return v >= 10000;
    // Digits too many for any integer type are over the cap too.
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}
} // namespace

CustomMaxValueInputFormatter::Value
CustomMaxValueInputFormatter::formatEditUpdate(const Value &, const Value &newValue)
{
    if (newValue.text.isEmpty() || !atLeast10000(newValue.text))
        return newValue;
    return {QStringLiteral("9999"), 3};
}

QValidator::State CustomMaxValueInputFormatter::validate(QString &input, int &pos) const
{
    if (m_digitsOnly)
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
    // "12345" becomes "9999" with the caret before the last 9.
    const Value out = formatEditUpdate({}, {input, pos});
    input = out.text;
    pos = out.cursor;
    return Acceptable;
}
