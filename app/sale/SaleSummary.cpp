/*
 * Works out a bill from text quantities and prices, and formats the results for posting and for
 * the footer. Cart rows become SummaryLine entries first, so that doSaleSummary needs nothing but
 * its arguments. Amounts are summed as Money, while the strict readers vet each text before it is
 * used; one unreadable value on a counted line ends the run without a result. The order is fixed:
 * discount, then service charge on what is left, then tax on both.
 */
#include "SaleSummary.h"

#include "shell/Decimal.h"
#include "shell/TextFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace sale {

std::optional<double> readDecimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> readWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // The pattern sets no limit on the digits, so a number beyond the range of qint64, such as one
    // of 20 digits, is caught here.
    if (!ok)
        return std::nullopt;
    return v;
}

QString numberText(double d)
{
    if (!std::isfinite(d))
        return QStringLiteral("0.0");
    const double a = std::fabs(d);
    // Also takes negative zero, which would otherwise come out with a minus sign.
    if (a == 0)
        return QStringLiteral("0.0");
    if (a >= 1e-6 && a < 1e21) {
        QString s = QString::number(d, 'f', QLocale::FloatingPointShortest);
        if (!s.contains(QLatin1Char('.')))
            s += QStringLiteral(".0");
        return s;
    }
    QString s = QString::number(d, 'e', QLocale::FloatingPointShortest);
    // Qt writes at least two exponent digits; the padding zero is dropped, so "1e-07" becomes
    // "1e-7".
    static const QRegularExpression pad(QStringLiteral("e([+-])0+(?=\\d)"));
    s.replace(pad, QStringLiteral("e\\1"));
    return s;
}

QString getBuffet(const QList<myAPI::BuffetList> &buffetList, const QString &productId)
{
    QString flag = QStringLiteral("N");
    for (const auto &b : buffetList)
        if (b.recordID == productId)
            flag = b.buffet;
    return flag;
}

QList<SummaryLine> summaryLines(const QList<myAPI::SaleItem> &rows, const QList<myAPI::BuffetList> &buffetList)
{
    QList<SummaryLine> lines;
    lines.reserve(rows.size());
    for (const auto &r : rows) {
        SummaryLine l;
        l.qty = r.qty;
        l.unitPrice = r.unitPrice;
        l.optionValues = {r.optionValue1, r.optionValue2, r.optionValue3,
                          r.optionValue4, r.optionValue5, r.optionValue6};
        l.discountAble = r.discountAble;
        l.buffet = getBuffet(buffetList, r.productID);
        lines.append(l);
    }
    return lines;
}

std::optional<SaleSummary> doSaleSummary(const QList<SummaryLine> &lines, const SaleRates &rates)
{
    SaleSummary s;
    const auto discountPercent = readDecimal(rates.discountPercent);
    if (!discountPercent)
        return std::nullopt;
    Money product, discountable;
    qint64 count = 0;
    for (const auto &l : lines) {
        // Skipped before its texts are read: such a line adds nothing to the amounts or the item
        // count, and a bad number in it does not stop the run.
        if (l.buffet != QLatin1String("N"))
            continue;
        const auto q = readWholeNumber(l.qty);
        const auto price = readDecimal(l.unitPrice);
        if (!q || !price)
            return std::nullopt;
        count += *q;
        Money unit = Money::parseOrZero(l.unitPrice);
        for (const QString &v : l.optionValues) {
            if (!readDecimal(v))
                return std::nullopt;
            unit += Money::parseOrZero(v);
        }
        // Option charges are per unit: a price of 50 with an option of 5, taken twice, gives 110.
        const Money amount = unit * *q;
        product += amount;
        if (l.discountAble == QLatin1String("1"))
            discountable += amount;
    }
    // Example: products 200, of which 100 discountable, at 10 percent give a discount of 10 and
    // 190 left. Service at 10 percent adds 19, so the base is 209. Tax type "E" at 7 percent then
    // adds 14.63, for a total of 223.63.
    const Money discount = *discountPercent > 0 ? discountable.percent(rates.discountPercent) : Money();
    const Money afterDiscount = product - discount;
    const Money service =
        rates.serviceCharge > 0 ? afterDiscount.percent(decimal::shortestText(rates.serviceCharge)) : Money();
    const Money base = afterDiscount + service;
    const auto rate = readDecimal(rates.taxRateText);
    if (!rate)
        return std::nullopt;
    Money tax, grand;
    if (rates.taxType == QLatin1String("N")) {
        grand = base;
    } else if (rates.taxType == QLatin1String("I")) {
        grand = base;
        tax = base.includedPercent(rates.taxRateText);
    } else if (rates.taxType == QLatin1String("E")) {
        tax = base.percent(rates.taxRateText);
        grand = base + tax;
    }
    s.productAmount = product;
    s.allowDiscountAmount = discountable;
    s.discountPercentValue = *discountPercent;
    s.discountAmount = discount;
    s.serviceAmount = service;
    s.taxAmount = tax;
    s.grandTotalValue = grand;
    s.itemCount = int(count);
    s.totalAfterDiscount = afterDiscount;
    s.productAmountAfterServiceCharge = base;
    s.grandTotal = numberText(grand);
    return s;
}

QString discountText(const SaleSummary &s)
{
    return QStringLiteral("- ") + qtTrId("app.Discount") + QLatin1Char(' ')
           + TextFormat::discountDescription(numberText(s.productAmount), numberText(s.allowDiscountAmount),
                                             numberText(s.discountPercentValue), numberText(s.discountAmount));
}

QString taxText(const SaleSummary &s, const SaleRates &rates)
{
    return TextFormat::taxDescription(rates.taxType, rates.taxRateText, numberText(s.taxAmount));
}

QString serviceText(const SaleSummary &s, const QString &serviceChargeText)
{
    return QStringLiteral("+ ") + qtTrId("app.ServiceCharge") + QLatin1Char(' ')
           + TextFormat::serviceChargeDescription(serviceChargeText, numberText(s.serviceAmount));
}

} // namespace sale
