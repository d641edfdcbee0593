/*
 * Turns stock values into the text the screens show and reads service text back into numbers and
 * dates. The type rules are forwarded to stocktypes, while labels, number forms and date forms are
 * worked out here. Unreadable input gives a fallback value instead of an error.
 */
#include "StockFormat.h"

#include "documents/StockTypes.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>

namespace {
const QStringList kStockCodes{QStringLiteral("SIP"), QStringLiteral("SDO"), QStringLiteral("SDP"),
                              QStringLiteral("SDS"), QStringLiteral("SIR"), QStringLiteral("SIM"),
                              QStringLiteral("SDM")};
// Keys used through the code above.
[[maybe_unused]] const char *const kLabelKeys[] = {
    QT_TRID_NOOP("app.SIP"), QT_TRID_NOOP("app.SDO"), QT_TRID_NOOP("app.SDP"), QT_TRID_NOOP("app.SDS"),
    QT_TRID_NOOP("app.SIR"), QT_TRID_NOOP("app.SIM"), QT_TRID_NOOP("app.SDM")};

QString label(const QString &code)
{
    // The id is built at run time, "SIP" giving "app.SIP"; qtTrId returns the id itself when no
    // translation is loaded.
    return qtTrId(("app." + code).toUtf8().constData());
}
} // namespace

QString StockFormat::updateTypeDesc(const QString &code)
{
    return kStockCodes.contains(code) ? label(code) : code;
}

QString StockFormat::getDocTypeDescription(const QString &code)
{
    if (code == QLatin1String("SIP") || code == QLatin1String("SIM") || code == QLatin1String("SDM"))
        return label(code);
    return code;
}

bool StockFormat::isAdditionType(const QString &code)
{
    return stocktypes::adds(code);
}

double StockFormat::calculateAfterQty(double before, double qty, const QString &code)
{
    return stocktypes::afterQty(before, qty, code);
}

QString StockFormat::directionOf(const QString &docType)
{
    return stocktypes::directionOf(docType);
}

double StockFormat::toNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good && qIsFinite(v);
    return good && qIsFinite(v) ? v : 0.0;
}

QString StockFormat::quantity(double value)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    if (value == qRound64(value))
        return en.toString(qint64(qRound64(value)));
    // Up to six decimals, without trailing zeros.
    QString s = en.toString(value, 'f', 6);
    // The point ends this loop, so whole digits are never cut: "10.500000" becomes "10.5", and
    // 0.0000001 goes from "0.000000" to "0." and then "0".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString StockFormat::amount(double value)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QString s = en.toString(value, 'f', 2);
    // The pattern asks for no digit before the point: 0.5 -> ".50".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QDate StockFormat::parseDocDate(const QString &text, const QDate &today)
{
    if (text.isEmpty())
        return today;
    const QString t = text.trimmed();
    QDate d;
    // Just the first two parts are kept, so text after the time is dropped, and repeated spaces
    // between date and time do no harm.
    if (t.size() > 10 && t.contains(QLatin1Char(' '))) {
        const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString joined = parts.mid(0, 2).join(QLatin1Char(' '));
        d = QDateTime::fromString(joined, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    } else if (t.size() >= 10 && t.contains(QLatin1Char('-'))) {
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    } else {
        return today;
    }
    if (!d.isValid()) {
        qDebug().noquote() << "Error parsing date: '" + text + "' - not a date";
        return today;
    }
    return d;
}

QString StockFormat::dmy(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString StockFormat::dmyToYmd(const QString &text)
{
    const QStringList p = text.split(QLatin1Char('-'));
    if (p.size() != 3)
        return QString();
    // The parts are swapped without a check or padding: "5-3-2024" gives "2024-3-5".
    return p[2] + QLatin1Char('-') + p[1] + QLatin1Char('-') + p[0];
}
