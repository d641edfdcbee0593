#include "StoredValue.h"

#include <QRegularExpression>

#include <optional>

namespace stored {

namespace {

// Only plain decimals count as numbers ("-12", "1200.00", ".5"): a code such
// as "1e3" or "0x10" stays text.
std::optional<double> plainNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

bool same(const QString &kept, const QString &sent)
{
    const QString a = kept.trimmed();
    const QString b = sent.trimmed();
    if (a == b)
        return true;
    const std::optional<double> x = plainNumber(a);
    const std::optional<double> y = plainNumber(b);
    return x && y && *x == *y;
}

bool same(const QJsonValue &kept, const QString &sent)
{
    if (kept.isDouble()) {
        const std::optional<double> y = plainNumber(sent.trimmed());
        return y && *y == kept.toDouble();
    }
    if (kept.isNull() || kept.isUndefined())
        return same(QString(), sent);   // a key left out is kept empty
    if (!kept.isString())
        return false;
    return same(kept.toString(), sent);
}

} // namespace stored
