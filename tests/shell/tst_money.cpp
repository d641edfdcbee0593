/*
 * Checks that amounts of money, held as whole satang (hundredths), stay exact while they are read
 * from text, written out, taxed and split. Each test is a pair: the _data method fills a table and
 * QTest runs the method of the same name once for each row. Fractions of a satang are rounded half
 * away from zero, in reading and in percentages alike. The tests share no state, so a row can be
 * added or run alone.
 */
#include "Money.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("satang");
        QTest::newRow("whole") << "12" << true << qint64(1200);
        QTest::newRow("two decimals") << "30.69" << true << qint64(3069);
        // A double printed with all its digits. It is 3068.9999999999998 satang, so cutting off
        // instead of rounding would lose one.
        QTest::newRow("double noise up") << "30.689999999999998" << true << qint64(3069);
        QTest::newRow("double noise down") << "60.599999999999994" << true << qint64(6060);
        // What a double subtraction may leave instead of zero. It has to read as a valid 0, not be
        // refused for its exponent.
        QTest::newRow("exponent noise") << "3.552713678800501e-15" << true << qint64(0);
        QTest::newRow("exponent whole") << "1e+05" << true << qint64(10000000);
        QTest::newRow("exponent negative") << "-2.5E2" << true << qint64(-25000);
        QTest::newRow("half up") << "0.005" << true << qint64(1);
        // -0.5 satang becomes -1, the mirror of the row above; rounding half up would give 0.
        QTest::newRow("half away from zero") << "-0.005" << true << qint64(-1);
        QTest::newRow("below half") << "0.0049999" << true << qint64(0);
        // 250 × 7 / 107 is 1635.514 satang, rounded to 1636.
        QTest::newRow("tax of 250 inclusive") << "16.35514018691589" << true << qint64(1636);
        QTest::newRow("grouped") << "1,234.50" << true << qint64(123450);
        QTest::newRow("leading point") << ".5" << true << qint64(50);
        QTest::newRow("trailing point") << "5." << true << qint64(500);
        QTest::newRow("spaces") << " 7.25 " << true << qint64(725);
        QTest::newRow("plus sign") << "+3" << true << qint64(300);
        QTest::newRow("a trillion") << "1000000000000" << true << qint64(100000000000000);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("point only") << "." << false << qint64(0);
        QTest::newRow("percent") << "7%" << false << qint64(0);
        QTest::newRow("words") << "abc" << false << qint64(0);
        // Commas are accepted only before groups of three digits, so this is refused and not read
        // as 123.5.
        QTest::newRow("bad grouping") << "1,23.5" << false << qint64(0);
        QTest::newRow("NaN") << "NaN" << false << qint64(0);
        QTest::newRow("Infinity") << "Infinity" << false << qint64(0);
        // Far beyond what qint64 holds, so it is refused and does not overflow.
        QTest::newRow("far too large") << "1e300" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, satang);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        // A refused text leaves the optional empty, and it must not be dereferenced then.
        if (ok)
            QCOMPARE(m->satang(), satang);
        // Refused rows carry 0 in the satang column, so one comparison covers both the amount read
        // and the fallback to zero.
        QCOMPARE(Money::parseOrZero(text).satang(), satang);
    }

    void text_data()
    {
        QTest::addColumn<qint64>("satang");
        // The posted form has no thousands separators; the displayed form has them.
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("display");
        QTest::newRow("zero") << qint64(0) << "0.00" << "0.00";
        QTest::newRow("30.69") << qint64(3069) << "30.69" << "30.69";
        QTest::newRow("100000") << qint64(10000000) << "100000.00" << "100,000.00";
        QTest::newRow("one satang") << qint64(1) << "0.01" << "0.01";
        QTest::newRow("negative") << qint64(-350) << "-3.50" << "-3.50";
        QTest::newRow("negative large") << qint64(-123456789) << "-1234567.89" << "-1,234,567.89";
    }
    void text()
    {
        QFETCH(qint64, satang);
        QFETCH(QString, post);
        QFETCH(QString, display);
        const Money m = Money::fromSatang(satang);
        QCOMPARE(m.postText(), post);
        QCOMPARE(m.displayText(), display);
        // What leaves the app reads back as the same amount.
        QCOMPARE(Money::parse(post), m);
        // Works only because parse accepts the grouping commas that displayText writes.
        QCOMPARE(Money::parse(display), m);
    }

    void percent_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        // The rate taken of the amount, as when tax is added on top: 31 × 10 / 100 = 3.10.
        QTest::addColumn<QString>("percent");
        // The part already inside the amount, amount × rate / (100 + rate): 31 × 10 / 110 = 2.818,
        // so 2.82.
        QTest::addColumn<QString>("included");
        QTest::newRow("10 % of 31") << "31" << "10" << "3.10" << "2.82";
        QTest::newRow("7 % of 250") << "250" << "7" << "17.50" << "16.36";
        // 10 % of 5 satang is 0.5, which rounds to 1; the included part is 5 × 10 / 110 = 0.45,
        // which rounds to 0.
        QTest::newRow("half satang rounds up") << "0.05" << "10" << "0.01" << "0.00";
        QTest::newRow("negative rounds away") << "-0.05" << "10" << "-0.01" << "0.00";
        QTest::newRow("fractional rate") << "200" << "6.5" << "13.00" << "12.21";
        QTest::newRow("zero rate") << "99.99" << "0" << "0.00" << "0.00";
        // A rate that is no number counts as zero for both results.
        QTest::newRow("rate no number") << "100" << "7%" << "0.00" << "0.00";
        QTest::newRow("100000 at 7") << "100000" << "7" << "7000.00" << "6542.06";
    }
    void percent()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, percent);
        QFETCH(QString, included);
        const Money m = Money::parseOrZero(amount);
        QCOMPARE(m.percent(rate).postText(), percent);
        QCOMPARE(m.includedPercent(rate).postText(), included);
    }

    void share_data()
    {
        QTest::addColumn<qint64>("satang");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("shares");
        // 10000 / 3 is 3333 with 1 left over; the leftover satang go one each to the first shares.
        QTest::newRow("100 in three") << qint64(10000) << 3 << QList<qint64>{3334, 3333, 3333};
        QTest::newRow("exact") << qint64(900) << 3 << QList<qint64>{300, 300, 300};
        QTest::newRow("two satang in three") << qint64(2) << 3 << QList<qint64>{1, 1, 0};
        // The same split with the sign turned: the first share is the one further from zero.
        QTest::newRow("negative") << qint64(-10000) << 3 << QList<qint64>{-3334, -3333, -3333};
    }
    void share()
    {
        QFETCH(qint64, satang);
        QFETCH(int, parts);
        QFETCH(QList<qint64>, shares);
        const Money m = Money::fromSatang(satang);
        Money sum;
        for (int i = 0; i < parts; ++i) {
            QCOMPARE(m.share(parts, i).satang(), shares.at(i));
            sum += m.share(parts, i);
        }
        // The shares must add up to the whole exactly, with no satang lost or gained. The sum
        // relies on a default Money being zero.
        QCOMPARE(sum, m);
    }

    void readRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("7") << "7" << true;
        QTest::newRow("6.5") << "6.5" << true;
        QTest::newRow("spaces") << " 10 " << true;
        QTest::newRow("percent sign") << "7%" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("words") << "ten" << false;
    }
    void readRate()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        // Inside the class the plain name means this test method, so the :: is needed to reach the
        // function under test.
        QCOMPARE(::readRate(text).has_value(), ok);
    }
};

// Nothing here needs a GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
