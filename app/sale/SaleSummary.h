#pragma once
// The bill totals: one pure rule from priced lines and the sale's rates to
// the amounts of the footer, the kitchen-order header, the amount due and the
// customer display. The sale screen runs it over its cart rows; the bill
// preview and the order preview run it over their own lines through
// SummaryLine.

#include "client/SaleReplyRecords.h"
#include "shell/Money.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace sale {

// What the rule reads of one line.
struct SummaryLine {
    QString qty;        // a whole number
    QString unitPrice;  // one unit, options excluded
    std::array<QString, 6> optionValues;
    QString discountAble;  // "1": counts in the discountable amount
    QString buffet;        // counts only when exactly "N"
};

// The sale's rates as the screen holds them.
struct SaleRates {
    QString discountPercent = QStringLiteral("0");  // read by each run
    double serviceCharge = 0.0;
    QString taxType = QStringLiteral("N");           // "N", "I", "E"; anything else gives 0
    QString taxRateText = QStringLiteral("0");
};

struct SaleSummary {
    Money productAmount;
    Money allowDiscountAmount;
    double discountPercentValue = 0.0;
    Money discountAmount;
    Money serviceAmount;
    Money taxAmount;
    Money grandTotalValue;
    Money totalAfterDiscount;
    Money productAmountAfterServiceCharge;
    int itemCount = 0;
    QString grandTotal = QStringLiteral("0");
    bool operator==(const SaleSummary &) const = default;
};

// The rule. nullopt when a quantity is not a whole number, or a price, an
// option charge, the discount percent or the tax rate is not a decimal
// number: such totals cannot be trusted and nothing of the run is kept.
std::optional<SaleSummary> doSaleSummary(const QList<SummaryLine> &lines, const SaleRates &rates);

// The buffet flag of a product: the last matching entry wins, "N" when none.
QString getBuffet(const QList<myAPI::BuffetList> &buffetList, const QString &productId);

// Cart rows as lines of the rule, each with its product's buffet flag.
QList<SummaryLine> summaryLines(const QList<myAPI::SaleItem> &rows, const QList<myAPI::BuffetList> &buffetList);

// Numbers handed to the service and the payment dialog: the shortest text that
// reads back as the same double, always with a point (100 -> "100.0"); the
// exponent form from 1e21 up and below 1e-6.
QString numberText(double value);
// An amount as posted: two decimals ("30.69", "100000.00").
inline QString numberText(Money value) { return value.postText(); }

// Strict readers: a decimal number ("12", "-3.5", "0.25"), a whole number
// (digits with an optional sign). nullopt for "" or anything else.
std::optional<double> readDecimal(const QString &text);
std::optional<qint64> readWholeNumber(const QString &text);

// The footer and customer-display labels of a run.
QString discountText(const SaleSummary &s);
QString taxText(const SaleSummary &s, const SaleRates &rates);
QString serviceText(const SaleSummary &s, const QString &serviceChargeText);

} // namespace sale
