// The bill-totals rule on its own: amounts, buffet and discountable lines,
// the three tax types, unreadable numbers and the number texts.
#include "sale/SaleSummary.h"

#include <QRegularExpression>
#include <QTest>

using sale::SaleRates;
using sale::SummaryLine;

namespace {

// Builds one bill line from the texts the totals rule reads. The defaults give a discountable line
// that is not buffet, so a row names just what it varies.
SummaryLine line(const QString &qty, const QString &price, QStringList options = {},
                 const QString &discountAble = QStringLiteral("1"), const QString &buffet = QStringLiteral("N"))
{
    SummaryLine l;
    l.qty = qty;
    l.unitPrice = price;
    // Missing options become "0", because an empty charge makes the whole summary fail; options
    // past the sixth are ignored.
    for (int i = 0; i < 6; ++i)
        l.optionValues[i] = i < options.size() ? options.at(i) : QStringLiteral("0");
    l.discountAble = discountAble;
    l.buffet = buffet;
    return l;
}

// The discount and tax rate stay as text so that rows can pass unreadable values; the service
// charge is already a double.
SaleRates rates(const QString &discount, double service, const QString &taxType, const QString &taxRate)
{
    SaleRates r;
    r.discountPercent = discount;
    r.serviceCharge = service;
    r.taxType = taxType;
    r.taxRateText = taxRate;
    return r;
}

} // namespace

using Lines = QList<SummaryLine>;
// Needed before these types can be test data columns. Qt derives the metatype of the QList behind
// Lines from its element type.
Q_DECLARE_METATYPE(SummaryLine)
Q_DECLARE_METATYPE(SaleRates)

class TestSaleSummary : public QObject
{
    Q_OBJECT
private slots:
    // Amounts in satang; every figure rounded half away from zero, so the
    // lines of a bill add up to its total.
    void amounts_data()
    {
        // QFETCH and QTEST find columns by these names, and the streamed values must have the
        // column's exact type, hence the qint64 casts in the rows below.
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SaleRates>("rates");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("service");
        QTest::addColumn<qint64>("tax");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<int>("items");

        // Options are added to the unit price before multiplying: 2 x (50 + 10 + 5) = 130.00. The
        // discount takes 13.00, service is 10 % of the remaining 117.00, so 11.70, and the total
        // is 128.70. The item count is the quantity, not the number of lines.
        QTest::newRow("discount, service, no tax")
            << Lines{line("2", "50", {"10", "5"})} << rates("10", 10, "N", "0") << qint64(13000) << qint64(1300)
            << qint64(1170) << qint64(0) << "128.70" << 2;
        QTest::newRow("tax added on top") << Lines{line("1", "100")} << rates("0", 0, "E", "7") << qint64(10000)
                                          << qint64(0) << qint64(0) << qint64(700) << "107.00" << 1;
        // Included tax is taken out of the total, not added: 250 x 7 / 107 = 16.355..., rounded to
        // 16.36.
        QTest::newRow("tax included, 250") << Lines{line("1", "250")} << rates("0", 0, "I", "7") << qint64(25000)
                                           << qint64(0) << qint64(0) << qint64(1636) << "250.00" << 1;
        QTest::newRow("tax included, 107") << Lines{line("1", "107")} << rates("0", 0, "I", "7") << qint64(10700)
                                           << qint64(0) << qint64(0) << qint64(700) << "107.00" << 1;
        QTest::newRow("unknown tax type") << Lines{line("1", "100")} << rates("0", 0, "X", "7") << qint64(10000)
                                          << qint64(0) << qint64(0) << qint64(0) << "0.00" << 1;
        QTest::newRow("empty cart") << Lines{} << rates("10", 10, "N", "0") << qint64(0) << qint64(0) << qint64(0)
                                    << qint64(0) << "0.00" << 0;
        // An empty buffet flag excludes a line just as "Y" does, so only the 60.00 line reaches
        // the amounts and the item count.
        QTest::newRow("buffet lines count nowhere")
            << Lines{line("2", "399", {}, "1", "Y"), line("1", "50", {}, "1", ""), line("1", "60")}
            << rates("0", 0, "N", "0") << qint64(6000) << qint64(0) << qint64(0) << qint64(0) << "60.00" << 1;
        // An empty discountable flag means no discount: 10 % applies to the last line alone,
        // 300.00 - 10.00 = 290.00.
        QTest::newRow("discount only on discountable lines")
            << Lines{line("1", "100", {}, "0"), line("1", "100", {}, "")  , line("1", "100")}
            << rates("10", 0, "N", "0") << qint64(30000) << qint64(1000) << qint64(0) << qint64(0) << "290.00" << 3;
        // Negative rates act as zero; they do not turn into a surcharge or a deduction.
        QTest::newRow("no negative discount or service")
            << Lines{line("1", "100")} << rates("-5", -10, "N", "0") << qint64(10000) << qint64(0) << qint64(0)
            << qint64(0) << "100.00" << 1;
        // Added as doubles these give 0.30000000000000004, so the row fails if prices are summed
        // in binary.
        QTest::newRow("0.1 + 0.2 is 0.30")
            << Lines{line("1", "0.1"), line("1", "0.2")} << rates("0", 0, "N", "0") << qint64(30) << qint64(0)
            << qint64(0) << qint64(0) << "0.30" << 2;
        QTest::newRow("10.10 + 20.20")
            << Lines{line("1", "10.10"), line("1", "20.20")} << rates("0", 0, "N", "0") << qint64(3030)
            << qint64(0) << qint64(0) << qint64(0) << "30.30" << 2;
        QTest::newRow("31 with 10 % discount and 10 % service")
            << Lines{line("1", "31")} << rates("10", 10, "N", "0") << qint64(3100) << qint64(310) << qint64(279)
            << qint64(0) << "30.69" << 1;
        // Tax is charged on the amount after discount and service: 31.00 - 3.10 + 2.79 = 30.69,
        // and 7 % of that is 2.1483, rounded to 2.15.
        QTest::newRow("31 with 10 %, 10 % and 7 % on top")
            << Lines{line("1", "31")} << rates("10", 10, "E", "7") << qint64(3100) << qint64(310) << qint64(279)
            << qint64(215) << "32.84" << 1;
        // 10 % of 5 satang is exactly 0.5, which becomes 1 and leaves 4.
        QTest::newRow("half a satang of discount rounds up")
            << Lines{line("1", "0.05")} << rates("10", 0, "N", "0") << qint64(5) << qint64(1) << qint64(0)
            << qint64(0) << "0.04" << 1;
        QTest::newRow("100000") << Lines{line("1", "100000")} << rates("0", 0, "I", "7") << qint64(10000000)
                                << qint64(0) << qint64(0) << qint64(654206) << "100000.00" << 1;
    }
    void amounts()
    {
        QFETCH(Lines, lines);
        QFETCH(SaleRates, rates);
        const auto s = sale::doSaleSummary(lines, rates);
        // Ends the row when no summary came back, before s is dereferenced.
        QVERIFY(s);
        QTEST(s->productAmount.satang(), "product");
        QTEST(s->discountAmount.satang(), "discount");
        QTEST(s->serviceAmount.satang(), "service");
        QTEST(s->taxAmount.satang(), "tax");
        QTEST(s->grandTotal, "grandTotal");
        QTEST(s->itemCount, "items");
        QCOMPARE(s->totalAfterDiscount, s->productAmount - s->discountAmount);
        QCOMPARE(s->productAmountAfterServiceCharge, s->totalAfterDiscount + s->serviceAmount);
        // The footer's lines add up to the grand total, whatever the tax type.
        const Money onTop = rates.taxType == QLatin1String("E") ? s->taxAmount : Money();
        // Type X is left out because its grand total is zero while its product amount is not.
        if (rates.taxType != QLatin1String("X"))
            QCOMPARE(s->productAmountAfterServiceCharge + onTop, s->grandTotalValue);
        QCOMPARE(s->grandTotalValue.postText(), s->grandTotal);
    }

    void unreadableNumbersGiveNoTotals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SaleRates>("rates");
        // The price here is readable, so the fraction alone causes the refusal: a quantity must be
        // a whole number.
        QTest::newRow("quantity") << Lines{line("1.5", "10")} << rates("0", 0, "N", "0");
        QTest::newRow("empty quantity") << Lines{line("", "10")} << rates("0", 0, "N", "0");
        QTest::newRow("price") << Lines{line("1", "abc")} << rates("0", 0, "N", "0");
        // The empty first option is the unreadable one; the "5" after it is fine.
        QTest::newRow("option charge") << Lines{line("1", "10", {"", "5"})} << rates("0", 0, "N", "0");
        QTest::newRow("discount percent") << Lines{line("1", "10")} << rates("x", 0, "N", "0");
        QTest::newRow("tax rate") << Lines{line("1", "10")} << rates("0", 0, "E", "7%");
    }
    void unreadableNumbersGiveNoTotals()
    {
        QFETCH(Lines, lines);
        QFETCH(SaleRates, rates);
        QVERIFY(!sale::doSaleSummary(lines, rates));
    }

    void buffetFlagLastMatchWins()
    {
        // Product 7 appears twice with different flags, so a lookup that stopped at the first
        // match would return "N".
        QList<myAPI::BuffetList> list{{"7", "N"}, {"8", "Y"}, {"7", "Y"}};
        QCOMPARE(sale::getBuffet(list, "7"), QStringLiteral("Y"));
        // A product missing from the list counts as not buffet.
        QCOMPARE(sale::getBuffet(list, "9"), QStringLiteral("N"));
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 128.7 << "128.7";
        // The product is not exactly 7 in binary, and the text must show every digit of it instead
        // of rounding.
        QTest::newRow("binary noise") << 100 * 0.07 << "7.000000000000001";
        QTest::newRow("large") << 1e21 << "1e+21";
        // The exponent has no padding zero, unlike printf's "1e-07".
        QTest::newRow("small") << 1e-7 << "1e-7";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QTEST(sale::numberText(value), "text");
    }

    // Every whole-baht price from 20 to 3,000 with 10 % discount and 10 %
    // service (and 7 % on top): two-decimal totals, never binary noise.
    void wholeBahtTotalsHaveTwoDecimals_data()
    {
        QTest::addColumn<QString>("taxType");
        QTest::newRow("no tax") << "N";
        QTest::newRow("7 % on top") << "E";
        QTest::newRow("7 % included") << "I";
    }
    void wholeBahtTotalsHaveTwoDecimals()
    {
        QFETCH(QString, taxType);
        // Static, so the pattern is compiled once for all the prices. It allows no sign, so a
        // negative amount fails too.
        static const QRegularExpression twoDecimals(QStringLiteral("^\\d+\\.\\d\\d$"));
        for (int baht = 20; baht <= 3000; ++baht) {
            const auto s = sale::doSaleSummary(Lines{line("1", QString::number(baht))}, rates("10", 10, taxType, "7"));
            QVERIFY(s);
            QVERIFY2(twoDecimals.match(s->grandTotal).hasMatch(), qPrintable(s->grandTotal));
            for (const Money m : {s->discountAmount, s->serviceAmount, s->taxAmount})
                QVERIFY(twoDecimals.match(m.postText()).hasMatch());
        }
    }

    void footerTexts()
    {
        // Same bill as the first amounts row, so the 130.00 in brackets is its product amount
        // before the discount.
        const auto s = sale::doSaleSummary(Lines{line("2", "50", {"10", "5"})}, rates("10", 10, "N", "0"));
        QVERIFY(s);
        QVERIFY(sale::discountText(*s).endsWith(QStringLiteral("(130.00)-10.00%")));
        const auto none = sale::doSaleSummary(Lines{line("1", "0.5")}, rates("0", 0, "N", "0"));
        // Without a discount the text stops at a space, with no bracket or percentage after it.
        QVERIFY(sale::discountText(*none).endsWith(QLatin1Char(' ')));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestSaleSummary)
#include "tst_sale_summary.moc"
