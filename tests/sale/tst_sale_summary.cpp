// The bill-totals rule on its own: amounts, buffet and discountable lines,
// the three tax types, unreadable numbers and the number texts.
#include "sale/SaleSummary.h"

#include <QTest>

using sale::SaleRates;
using sale::SummaryLine;

namespace {

SummaryLine line(const QString &qty, const QString &price, QStringList options = {},
                 const QString &discountAble = QStringLiteral("1"), const QString &buffet = QStringLiteral("N"))
{
    SummaryLine l;
    l.qty = qty;
    l.unitPrice = price;
    for (int i = 0; i < 6; ++i)
        l.optionValues[i] = i < options.size() ? options.at(i) : QStringLiteral("0");
    l.discountAble = discountAble;
    l.buffet = buffet;
    return l;
}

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
Q_DECLARE_METATYPE(SummaryLine)
Q_DECLARE_METATYPE(SaleRates)

class TestSaleSummary : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SaleRates>("rates");
        QTest::addColumn<double>("product");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("service");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<int>("items");

        QTest::newRow("discount, service, no tax")
            << Lines{line("2", "50", {"10", "5"})} << rates("10", 10, "N", "0") << 130.0 << 13.0 << 11.7 << 0.0
            << "128.7" << 2;
        QTest::newRow("tax added on top") << Lines{line("1", "100")} << rates("0", 0, "E", "7") << 100.0 << 0.0
                                          << 0.0 << 100 * 0.07 << "107.0" << 1;
        QTest::newRow("tax included, 250") << Lines{line("1", "250")} << rates("0", 0, "I", "7") << 250.0 << 0.0
                                           << 0.0 << 16.35514018691589 << "250.0" << 1;
        QTest::newRow("tax included, 107") << Lines{line("1", "107")} << rates("0", 0, "I", "7") << 107.0 << 0.0
                                           << 0.0 << 7.0 << "107.0" << 1;
        QTest::newRow("unknown tax type") << Lines{line("1", "100")} << rates("0", 0, "X", "7") << 100.0 << 0.0
                                          << 0.0 << 0.0 << "0.0" << 1;
        QTest::newRow("empty cart") << Lines{} << rates("10", 10, "N", "0") << 0.0 << 0.0 << 0.0 << 0.0 << "0.0"
                                    << 0;
        QTest::newRow("buffet lines count nowhere")
            << Lines{line("2", "399", {}, "1", "Y"), line("1", "50", {}, "1", ""), line("1", "60")}
            << rates("0", 0, "N", "0") << 60.0 << 0.0 << 0.0 << 0.0 << "60.0" << 1;
        QTest::newRow("discount only on discountable lines")
            << Lines{line("1", "100", {}, "0"), line("1", "100", {}, "")  , line("1", "100")}
            << rates("10", 0, "N", "0") << 300.0 << 10.0 << 0.0 << 0.0 << "290.0" << 3;
        QTest::newRow("no negative discount or service")
            << Lines{line("1", "100")} << rates("-5", -10, "N", "0") << 100.0 << 0.0 << 0.0 << 0.0 << "100.0" << 1;
        QTest::newRow("sums without rounding")
            << Lines{line("1", "0.1"), line("1", "0.2")} << rates("0", 0, "N", "0") << 0.1 + 0.2 << 0.0 << 0.0
            << 0.0 << "0.30000000000000004" << 2;
    }
    void amounts()
    {
        QFETCH(Lines, lines);
        QFETCH(SaleRates, rates);
        const auto s = sale::doSaleSummary(lines, rates);
        QVERIFY(s);
        QTEST(s->productAmount, "product");
        QTEST(s->discountAmount, "discount");
        QTEST(s->serviceAmount, "service");
        QTEST(s->taxAmount, "tax");
        QTEST(s->grandTotal, "grandTotal");
        QTEST(s->itemCount, "items");
        QCOMPARE(s->totalAfterDiscount, s->productAmount - s->discountAmount);
        QCOMPARE(s->productAmountAfterServiceCharge, s->totalAfterDiscount + s->serviceAmount);
    }

    void unreadableNumbersGiveNoTotals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SaleRates>("rates");
        QTest::newRow("quantity") << Lines{line("1.5", "10")} << rates("0", 0, "N", "0");
        QTest::newRow("empty quantity") << Lines{line("", "10")} << rates("0", 0, "N", "0");
        QTest::newRow("price") << Lines{line("1", "abc")} << rates("0", 0, "N", "0");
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
        QList<myAPI::BuffetList> list{{"7", "N"}, {"8", "Y"}, {"7", "Y"}};
        QCOMPARE(sale::getBuffet(list, "7"), QStringLiteral("Y"));
        QCOMPARE(sale::getBuffet(list, "9"), QStringLiteral("N"));
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 128.7 << "128.7";
        QTest::newRow("binary noise") << 100 * 0.07 << "7.000000000000001";
        QTest::newRow("large") << 1e21 << "1e+21";
        QTest::newRow("small") << 1e-7 << "1e-7";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QTEST(sale::numberText(value), "text");
    }

    void footerTexts()
    {
        const auto s = sale::doSaleSummary(Lines{line("2", "50", {"10", "5"})}, rates("10", 10, "N", "0"));
        QVERIFY(s);
        QVERIFY(sale::discountText(*s).endsWith(QStringLiteral("(130.00)-10.00%")));
        const auto none = sale::doSaleSummary(Lines{line("1", "0.5")}, rates("0", 0, "N", "0"));
        QVERIFY(sale::discountText(*none).endsWith(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(TestSaleSummary)
#include "tst_sale_summary.moc"
