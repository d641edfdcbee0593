#pragma once
#include <QString>

// Display texts of amounts, quantities and rates, which travel as decimal texts.
class TextFormat
{
public:
    static QString numberFormat(const QString &value);    // "#,##0.00"
    static QString numberFormatInt(const QString &value); // "#,##0"
    static QString calcTotalAmount(const QString &qty, const QString &price); // "#,###.00"
    static QString calcMixPrice(const QString &price, const QString &o1, const QString &o2,
                                const QString &o3, const QString &o4, const QString &o5,
                                const QString &o6); // "#,###.00"
    static QString mixPriceAmountDescription(const QString &qty, const QString &price,
                                             const QString &o1, const QString &o2,
                                             const QString &o3, const QString &o4,
                                             const QString &o5, const QString &o6); // "#,##0.00"
    static QString taxTypeDescription(const QString &taxType);
    static QString taxDescription(const QString &taxType, const QString &taxRate,
                                  const QString &taxAmount);
    static QString discountDescription(const QString &totalAmount, const QString &discountable,
                                       const QString &discountPercent,
                                       const QString &discountAmount);
    static QString serviceChargeDescription(const QString &rate, const QString &amount);
    static QString mixCustomerName(const QString &code, const QString &name);
    static QString mixTableName(const QString &tableName, const QString &personQty);
    static QString saleModeTitle(const QString &mode);
    static QString codeHideL032(const QString &code);
    // c1; c1/c2 when c2 is set; c1/c2/c3 when c2 and c3 are set.
    static QString mixChoiceName(const QString &c1, const QString &c2, const QString &c3);
    // The translated "app.Choice", a space, then mixChoiceName.
    static QString getChoiceTitle(const QString &c1, const QString &c2, const QString &c3);
};

// Multi-line description of an order line: choices, then each named option
// on its own line, then the remark.
QString mixChoice(const QString &name, const QString &c1, const QString &c2, const QString &c3,
                  const QString &o1, const QString &v1, const QString &o2, const QString &v2,
                  const QString &o3, const QString &v3, const QString &o4, const QString &v4,
                  const QString &o5, const QString &v5, const QString &o6, const QString &v6,
                  const QString &remark);
// The same for cart lines, with the unit price when the quantity is not "1".
QString mixChoicePrice(const QString &name, const QString &c1, const QString &c2,
                       const QString &c3, const QString &o1, const QString &v1,
                       const QString &o2, const QString &v2, const QString &o3,
                       const QString &v3, const QString &o4, const QString &v4,
                       const QString &o5, const QString &v5, const QString &o6,
                       const QString &v6, const QString &remark, const QString &qty,
                       const QString &price);
QString appendRemark(const QString &current, const QString &addition);
