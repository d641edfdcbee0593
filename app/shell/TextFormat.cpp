/*
 * Turns the string fields of a sale into the text to show. Numbers are parsed into integers scaled
 * by kScale, added or multiplied in that form, and formatted back to strings. Item texts are
 * joined from parts: choiceText gives the choices and optionsAndRemark the lines below them, for
 * both mixChoice and mixChoicePrice. No state is kept between calls, so they may come in any
 * order.
 */
#include "TextFormat.h"

#include "Decimal.h"

using decimal::Int;
using decimal::kScale;

QString TextFormat::numberFormat(const QString &value)
{
    return decimal::format(decimal::parse(value), kScale, 2, true);
}

QString TextFormat::numberFormatInt(const QString &value)
{
    return decimal::format(decimal::parse(value), kScale, 0, true);
}

QString TextFormat::calcTotalAmount(const QString &qty, const QString &price)
{
    // Both factors carry kScale, so the product carries it twice and must be formatted with 2 *
    // kScale; with kScale alone the amount would come out far too large. A quantity of 3 at 2.50
    // gives 7.50.
    const Int product = decimal::parse(qty) * decimal::parse(price);
    return decimal::format(product, 2 * kScale, 2, false);
}

QString TextFormat::calcMixPrice(const QString &price, const QString &o1, const QString &o2,
                                 const QString &o3, const QString &o4, const QString &o5,
                                 const QString &o6)
{
    // Adding keeps the scale, so the sum is formatted with plain kScale. A price of 50 with
    // options of 5 and 10 gives 65.
    Int sum = 0;
    for (const QString *v : {&price, &o1, &o2, &o3, &o4, &o5, &o6})
        sum += decimal::parse(*v);
    return decimal::format(sum, kScale, 2, false);
}

QString TextFormat::mixPriceAmountDescription(const QString &qty, const QString &price,
                                              const QString &o1, const QString &o2,
                                              const QString &o3, const QString &o4,
                                              const QString &o5, const QString &o6)
{
    Int sum = 0;
    for (const QString *v : {&price, &o1, &o2, &o3, &o4, &o5, &o6})
        sum += decimal::parse(*v);
    // The options are added to the price before multiplying, so they count once for each unit:
    // quantity 2, price 50 and one option of 5 give 2 * 55 = 110. The product again has the double
    // scale.
    return decimal::format(decimal::parse(qty) * sum, 2 * kScale, 2, true);
}

QString TextFormat::taxTypeDescription(const QString &taxType)
{
    if (taxType == QLatin1String("I"))
        return qtTrId("app.TaxInclude");
    if (taxType == QLatin1String("E"))
        return qtTrId("app.TaxExclude");
    // Any type other than "I" and "E" has no description.
    return {};
}

QString TextFormat::taxDescription(const QString &taxType, const QString &taxRate,
                                   const QString &taxAmount)
{
    // For type "N" the rate and amount are left out and only the total's label is returned. The
    // other types give the description, the rate, "%=" and the amount.
    if (taxType == QLatin1String("N"))
        return qtTrId("app.TotalAmount");
    return taxTypeDescription(taxType) + QLatin1Char(' ') + numberFormat(taxRate)
           + QLatin1String("%=") + numberFormat(taxAmount);
}

QString TextFormat::discountDescription(const QString &, const QString &discountable,
                                        const QString &discountPercent,
                                        const QString &discountAmount)
{
    // The discount amount only decides whether there is a text at all; what is shown is the
    // discountable sum in brackets and then the percentage.
    if (decimal::isZero(discountAmount))
        return {};
    const auto f = [](const QString &v) { return decimal::format(decimal::parse(v), kScale, 2, false); };
    return QLatin1Char('(') + f(discountable) + QLatin1String(")-") + f(discountPercent)
           + QLatin1Char('%');
}

QString TextFormat::serviceChargeDescription(const QString &rate, const QString &)
{
    if (decimal::isZero(rate))
        return {};
    return QLatin1Char('(') + numberFormat(rate) + QLatin1String("%)");
}

QString TextFormat::mixCustomerName(const QString &code, const QString &name)
{
    // Without a name the code is dropped too, so the result is either both parts or nothing.
    if (name.isEmpty())
        return {};
    return code + QLatin1String(" : ") + name;
}

QString TextFormat::mixTableName(const QString &tableName, const QString &personQty)
{
    // The count is compared as text, and a missing or "0" count leaves the bare table name. Table
    // "A1" with "4" becomes "A1 (4)".
    if (personQty.isEmpty() || personQty == QLatin1String("0"))
        return tableName;
    return tableName + QLatin1String(" (") + personQty + QLatin1Char(')');
}

QString TextFormat::saleModeTitle(const QString &mode)
{
    if (mode == QLatin1String("ORDER"))
        return qtTrId("menu.take_order");
    if (mode == QLatin1String("POS"))
        return qtTrId("app.Sale");
    return {};
}

QString TextFormat::codeHideL032(const QString &code)
{
    if (code.size() < 5) // too short to show any of it safely: hide it all
        return QString(code.size(), QLatin1Char('X'));
    // Three characters are masked and the last two stay, so the length does not change: "1234567"
    // becomes "12XXX67", and a code of five such as "12345" becomes "XXX45".
    return code.left(code.size() - 5) + QLatin1String("XXX") + code.right(2);
}

namespace {

QString choiceText(const QString &c1, const QString &c2, const QString &c3)
{
    if (c1.isEmpty())
        return {};
    if (c2.isEmpty())
        return c1;
    if (!c3.isEmpty())
        return c1 + QLatin1Char('/') + c2 + QLatin1Char('/') + c3;
    return c1 + QLatin1Char('/') + c2;
}

// The name decides whether an option is listed; a value without a name is skipped. Every part
// starts with its own line break, so the result can be put straight after the item's first line,
// and it is empty when there are no options and no remark.
QString optionsAndRemark(const QString (&names)[6], const QString (&values)[6],
                         const QString &remark)
{
    QString out;
    for (int i = 0; i < 6; ++i)
        if (!names[i].isEmpty())
            out += QLatin1String("\n + ") + names[i] + QLatin1String(" (") + values[i] + QLatin1Char(')');
    if (!remark.isEmpty())
        out += QLatin1String("\n * ") + remark;
    return out;
}

} // namespace

QString mixChoice(const QString &name, const QString &c1, const QString &c2, const QString &c3,
                  const QString &o1, const QString &v1, const QString &o2, const QString &v2,
                  const QString &o3, const QString &v3, const QString &o4, const QString &v4,
                  const QString &o5, const QString &v5, const QString &o6, const QString &v6,
                  const QString &remark)
{
    QString out = name;
    // The space is added only when there is a choice, so a plain item keeps its bare name.
    if (!c1.isEmpty() || !c2.isEmpty() || !c3.isEmpty())
        out += QLatin1Char(' ') + choiceText(c1, c2, c3);
    const QString names[6] = {o1, o2, o3, o4, o5, o6};
    const QString values[6] = {v1, v2, v3, v4, v5, v6};
    return out + optionsAndRemark(names, values, remark);
}

QString mixChoicePrice(const QString &name, const QString &c1, const QString &c2,
                       const QString &c3, const QString &o1, const QString &v1,
                       const QString &o2, const QString &v2, const QString &o3,
                       const QString &v3, const QString &o4, const QString &v4,
                       const QString &o5, const QString &v5, const QString &o6,
                       const QString &v6, const QString &remark, const QString &qty,
                       const QString &price)
{
    // Compared as text: only exactly "1" leaves out the "@" line with the price.
    const bool single = qty == QLatin1String("1");
    QString out;
    if (c1.isEmpty() && c2.isEmpty() && c3.isEmpty()) {
        out = name;
        if (!single)
            out += QLatin1String("\n @ ") + price;
    } else {
        out = name + QLatin1Char(' ') + choiceText(c1, c2, c3);
        if (!single)
            out += QLatin1String(" \n @ ") + price + QLatin1Char(' ');
    }
    const QString names[6] = {o1, o2, o3, o4, o5, o6};
    const QString values[6] = {v1, v2, v3, v4, v5, v6};
    return out + optionsAndRemark(names, values, remark);
}

QString appendRemark(const QString &current, const QString &addition)
{
    // The comma is set only between two non-empty remarks, so adding to or from an empty one
    // leaves no stray separator.
    if (current.isEmpty())
        return addition;
    if (!addition.isEmpty())
        return current + QLatin1Char(',') + addition;
    return current;
}

QString TextFormat::mixChoiceName(const QString &c1, const QString &c2, const QString &c3)
{
    // A third choice is shown only beside a second one: "Hot", "Large" and "Sweet" give
    // "Hot/Large/Sweet".
    if (c2.isEmpty())
        return c1;
    if (!c3.isEmpty())
        return c1 + QLatin1Char('/') + c2 + QLatin1Char('/') + c3;
    return c1 + QLatin1Char('/') + c2;
}

QString TextFormat::getChoiceTitle(const QString &c1, const QString &c2, const QString &c3)
{
    return qtTrId("app.Choice") + QLatin1Char(' ') + mixChoiceName(c1, c2, c3);
}
