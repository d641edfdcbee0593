/*
 * Pins the exact text of amounts, descriptions and menu choices, and the checksum of crc16(). Each
 * test pairs a table of rows with a short function that compares them. In some tables the row
 * already holds the finished result, so the call under test runs while the table is built; in
 * others the row holds the input and the test makes the call. Checksums of non-ASCII and long
 * texts are compared with bitwise(), a slow reference kept in the class.
 */
#include "Crc16.h"
#include "Decimal.h"
#include "TextFormat.h"

#include <QTest>

class TestTextFormat : public QObject
{
    Q_OBJECT
private slots:
    // Amounts posted to the service and numbers read from JSON: never "1e+05".
    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // A whole number keeps one decimal, so 100000 gives 100000.0 and still reads as a
        // floating-point value.
        QTest::newRow("100000") << 100000.0 << "100000.0";
        QTest::newRow("150000") << 150000.0 << "150000.0";
        QTest::newRow("12000000") << 12000000.0 << "12000000.0";
        QTest::newRow("whole 100") << 100.0 << "100.0";
        QTest::newRow("0.1") << 0.1 << "0.1";
        // The sum is not the double nearest 0.3, and all 17 digits are needed to tell the two
        // apart.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("1234.5") << 1234.5 << "1234.5";
        QTest::newRow("negative whole") << -250.0 << "-250.0";
        QTest::newRow("negative fraction") << -2.75 << "-2.75";
        QTest::newRow("zero") << 0.0 << "0.0";
        // Fixed notation holds from 1e-6 up to just below 1e21; outside that range the exponent
        // form is used. It adds no .0 and does not pad the exponent: 1e-7, not 1e-07.
        QTest::newRow("1e-6 still fixed") << 1e-6 << "0.000001";
        QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
        QTest::newRow("negative 1.5e-7") << -1.5e-7 << "-1.5e-7";
        QTest::newRow("just below 1e21") << 1e20 << "100000000000000000000.0";
        QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
        QTest::newRow("1.5e300") << 1.5e300 << "1.5e+300";
    }
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // Compared as text, so a missing .0 or another spelling of the exponent fails even when
        // the number is equal.
        QCOMPARE(decimal::shortestText(value), expected);
        // It reads back as the same double.
        QCOMPARE(expected.toDouble(), value);
    }

    void numberFormats_data()
    {
        // The first column names the function to call and the second holds its arguments in order,
        // all as text.
        QTest::addColumn<QString>("fn");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.00 zero") << "numberFormat" << QStringList{"0"} << "0.00";
        QTest::newRow("0.00 grouping") << "numberFormat" << QStringList{"1234.5"} << "1,234.50";
        QTest::newRow("0.00 millions") << "numberFormat" << QStringList{"1234567.891"} << "1,234,567.89";
        // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
        // 1.00. Getting 1.01 requires rounding the decimal value, with halves going away from
        // zero.
        QTest::newRow("0.00 half away from zero") << "numberFormat" << QStringList{"1.005"} << "1.01";
        QTest::newRow("0.00 negative half") << "numberFormat" << QStringList{"-1.005"} << "-1.01";
        QTest::newRow("0.00 negative") << "numberFormat" << QStringList{"-3.25"} << "-3.25";
        QTest::newRow("0.00 empty") << "numberFormat" << QStringList{""} << "0.00";
        // Half goes up to 3; rounding halves to the even digit would give 2.
        QTest::newRow("int 2.5") << "numberFormatInt" << QStringList{"2.5"} << "3";
        QTest::newRow("int 1234.4") << "numberFormatInt" << QStringList{"1234.4"} << "1,234";
        QTest::newRow("int 1234.5") << "numberFormatInt" << QStringList{"1234.5"} << "1,235";
        QTest::newRow("int zero") << "numberFormatInt" << QStringList{"0"} << "0";
        QTest::newRow("total 2x617.25") << "calcTotalAmount" << QStringList{"2", "617.25"} << "1,234.50";
        // Below one, calcTotalAmount() drops the leading zero: .00 and .50, where numberFormat()
        // writes 0.00.
        QTest::newRow("total zero qty") << "calcTotalAmount" << QStringList{"0", "99"} << ".00";
        QTest::newRow("total one half") << "calcTotalAmount" << QStringList{"1", "0.5"} << ".50";
        // 3 x 0.335 = 1.005, a half again, which becomes 1.01. The product must not lose the half
        // to binary rounding.
        QTest::newRow("total 3x0.335") << "calcTotalAmount" << QStringList{"3", "0.335"} << "1.01";
        // The seven prices are added: 50 + 10 + 5.5 = 65.50.
        QTest::newRow("mix price") << "calcMixPrice" << QStringList{"50", "10", "5.5", "0", "0", "0", "0"} << "65.50";
        QTest::newRow("mix price zero") << "calcMixPrice" << QStringList{"0", "0", "0", "0", "0", "0", "0"} << ".00";
        // The first argument is the quantity and the rest are the prices: 2 x (50 + 10) = 120.00.
        QTest::newRow("mix amount") << "mixPriceAmountDescription"
                                    << QStringList{"2", "50", "10", "0", "0", "0", "0", "0"} << "120.00";
        // Zero reads 0.00 here, not .00 as in calcMixPrice(), so the two formats are not
        // interchangeable.
        QTest::newRow("mix amount zero") << "mixPriceAmountDescription"
                                         << QStringList{"0", "50", "10", "0", "0", "0", "0", "0"} << "0.00";
        // 10 x (100 + 20.5) = 1205, which also shows the thousands comma.
        QTest::newRow("mix amount grouping") << "mixPriceAmountDescription"
                                             << QStringList{"10", "100", "20.5", "0", "0", "0", "0", "0"}
                                             << "1,205.00";
    }
    void numberFormats()
    {
        QFETCH(QString, fn);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QString got;
        // QStringList::value() gives an empty string past the end, so a row with too few arguments
        // passes empty text instead of failing on the index.
        const auto a = [&](int i) { return args.value(i); };
        // A name that matches none of the branches ends in the last one, so a new function needs
        // its own branch before the final else.
        if (fn == "numberFormat")
            got = TextFormat::numberFormat(a(0));
        else if (fn == "numberFormatInt")
            got = TextFormat::numberFormatInt(a(0));
        else if (fn == "calcTotalAmount")
            got = TextFormat::calcTotalAmount(a(0), a(1));
        else if (fn == "calcMixPrice")
            got = TextFormat::calcMixPrice(a(0), a(1), a(2), a(3), a(4), a(5), a(6));
        else
            got = TextFormat::mixPriceAmountDescription(a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7));
        QCOMPARE(got, expected);
    }

    // Without catalogues qtTrId gives the key itself, which is what we pin here.
    void descriptions_data()
    {
        // The rows hold finished results: the calls happen here, while the table is built, and no
        // translator may be installed by then.
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tax type I") << TextFormat::taxTypeDescription("I") << "app.TaxInclude";
        QTest::newRow("tax type E") << TextFormat::taxTypeDescription("E") << "app.TaxExclude";
        QTest::newRow("tax type N") << TextFormat::taxTypeDescription("N") << "";
        // Type N ignores the rate and the amount and gives the total label alone, although
        // taxTypeDescription() has no text for N.
        QTest::newRow("tax N") << TextFormat::taxDescription("N", "7", "35") << "app.TotalAmount";
        QTest::newRow("tax E") << TextFormat::taxDescription("E", "7", "35") << "app.TaxExclude 7.00%=35.00";
        QTest::newRow("tax I") << TextFormat::taxDescription("I", "7", "1234.5") << "app.TaxInclude 7.00%=1,234.50";
        // An unknown type leaves the label empty but keeps the space after it, hence the leading
        // blank.
        QTest::newRow("tax other") << TextFormat::taxDescription("", "7", "35") << " 7.00%=35.00";
        // The last argument decides whether there is any text at all. It is tested as a number, so
        // 0 and 0.00 both give nothing.
        QTest::newRow("discount zero amount") << TextFormat::discountDescription("500", "400", "10", "0") << "";
        QTest::newRow("discount zero 0.00") << TextFormat::discountDescription("500", "400", "10", "0.00") << "";
        // The second argument goes in the brackets and the third is the percentage; 500 and 40 do
        // not appear in the text.
        QTest::newRow("discount") << TextFormat::discountDescription("500", "400", "10", "40") << "(400.00)-10.00%";
        QTest::newRow("discount small") << TextFormat::discountDescription("1", "0.5", "0.5", "1") << "(.50)-.50%";
        QTest::newRow("service zero") << TextFormat::serviceChargeDescription("0", "20") << "";
        // The percentage alone is shown; the 20 does not appear.
        QTest::newRow("service 10") << TextFormat::serviceChargeDescription("10", "20") << "(10.00%)";
        QTest::newRow("customer") << TextFormat::mixCustomerName("C01", "Anna") << "C01 : Anna";
        // Without a name the code is dropped too, so no dangling separator is left.
        QTest::newRow("customer no name") << TextFormat::mixCustomerName("C01", "") << "";
        // Zero and empty counts both leave the bare table name.
        QTest::newRow("table count 0") << TextFormat::mixTableName("T1", "0") << "T1";
        QTest::newRow("table count empty") << TextFormat::mixTableName("T1", "") << "T1";
        QTest::newRow("table count 4") << TextFormat::mixTableName("T1", "4") << "T1 (4)";
        QTest::newRow("mode ORDER") << TextFormat::saleModeTitle("ORDER") << "menu.take_order";
        QTest::newRow("mode POS") << TextFormat::saleModeTitle("POS") << "app.Sale";
        // Modes are matched by exact case, so pos is not POS.
        QTest::newRow("mode other") << TextFormat::saleModeTitle("pos") << "";
        // Three X replace the characters just before the last two. Of ten characters the first
        // five stay, FGH is masked and IJ stays; of thirteen digits the first eight stay.
        QTest::newRow("hide ten") << TextFormat::codeHideL032("ABCDEFGHIJ") << "ABCDEXXXIJ";
        QTest::newRow("hide five") << TextFormat::codeHideL032("ABCDE") << "XXXDE";
        QTest::newRow("hide 13 digits") << TextFormat::codeHideL032("0105551234567") << "01055512XXX67";
        // With three characters no tail is kept: the result is XXX alone.
        QTest::newRow("hide short") << TextFormat::codeHideL032("123") << "XXX";
        QTest::newRow("hide empty") << TextFormat::codeHideL032("") << "";
    }
    void descriptions()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        // One comparison serves every row, since the work was done when the table was built.
        QCOMPARE(got, expected);
    }

    void choices_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // Fills the argument places a row leaves out. The calls take 17 texts in a fixed order, so
        // the count of these decides which option a value lands in.
        const QString e;
        // name, c1..c3, six (name, value) options, remark
        QTest::newRow("name only") << mixChoice("Rice", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e) << "Rice";
        QTest::newRow("c1") << mixChoice("Tea", "Hot", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e) << "Tea Hot";
        QTest::newRow("c1 c2") << mixChoice("Tea", "Hot", "L", e, e, e, e, e, e, e, e, e, e, e, e, e, e) << "Tea Hot/L";
        QTest::newRow("c1 c2 c3") << mixChoice("Tea", "Hot", "L", "Sweet", e, e, e, e, e, e, e, e, e, e, e, e, e)
                                  << "Tea Hot/L/Sweet";
        // The choices form a chain: the third is used only if the second is there.
        QTest::newRow("c3 dropped without c2")
            << mixChoice("Tea", "Hot", e, "Sweet", e, e, e, e, e, e, e, e, e, e, e, e, e) << "Tea Hot";
        // Without a first choice the second is dropped, but the space after the name stays, so the
        // text ends in a blank.
        QTest::newRow("c2 without c1") << mixChoice("Tea", e, "L", e, e, e, e, e, e, e, e, e, e, e, e, e, e) << "Tea ";
        // The second option has a value, 5, but no name and is left out. The options after it
        // still appear, each on its own line, and the remark comes last.
        QTest::newRow("options and remark")
            << mixChoice("Noodles", "Big", e, e, "Egg", "10", e, "5", "Pork", "20", e, e, e, e, e, e, "no chilli")
            << "Noodles Big\n + Egg (10)\n + Pork (20)\n * no chilli";
        // Five empty options before the sixth do not end the list.
        QTest::newRow("sixth option") << mixChoice("X", e, e, e, e, e, e, e, e, e, e, e, e, e, "Cheese", "15", e)
                                      << "X\n + Cheese (15)";
        // The last two arguments are quantity and unit price; the price line appears for a
        // quantity of 2 but not for 1.
        QTest::newRow("price qty 1") << mixChoicePrice("Rice", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, "1", "40")
                                     << "Rice";
        QTest::newRow("price qty 2") << mixChoicePrice("Rice", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, "2", "40")
                                     << "Rice\n @ 40";
        QTest::newRow("price choice qty 1")
            << mixChoicePrice("Tea", "Hot", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, "1", "40") << "Tea Hot";
        // With a choice in the text, the price line has a space before the line break and another
        // after the price. The plain Rice row has neither, so the blanks have to match exactly.
        QTest::newRow("price choice qty 2")
            << mixChoicePrice("Tea", "Hot", "L", e, e, e, e, e, e, e, e, e, e, e, e, e, e, "2", "40")
            << "Tea Hot/L \n @ 40 ";
        // The order is fixed: name and choice, price, options, remark.
        QTest::newRow("price choice, option, remark")
            << mixChoicePrice("Tea", "Hot", e, e, "Pearl", "10", e, e, e, e, e, e, e, e, e, e, "less ice", "3", "45")
            << "Tea Hot \n @ 45 \n + Pearl (10)\n * less ice";
        QTest::newRow("remark append empty") << appendRemark("", "spicy") << "spicy";
        // The parts are joined by a comma without a space, and only when both have text.
        QTest::newRow("remark append both") << appendRemark("no egg", "spicy") << "no egg,spicy";
        QTest::newRow("remark append nothing") << appendRemark("no egg", "") << "no egg";
        // The same chain rule as in mixChoice(): the third choice is lost when the second is
        // missing.
        QTest::newRow("choice name c1") << TextFormat::mixChoiceName("Hot", e, "Sweet") << "Hot";
        QTest::newRow("choice name c1 c2") << TextFormat::mixChoiceName("Hot", "L", e) << "Hot/L";
        QTest::newRow("choice name all") << TextFormat::mixChoiceName("Hot", "L", "Sweet") << "Hot/L/Sweet";
        QTest::newRow("choice title") << TextFormat::getChoiceTitle("Hot", "L", e) << "app.Choice Hot/L";
    }
    void choices()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void crc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // No input leaves the start value unchanged, which shows that nothing is XORed in at the
        // end.
        QTest::newRow("empty") << "" << 0xFFFF;
        // 0x29B1 is the published check value of CRC-16/CCITT-FALSE for these nine digits. It ties
        // crc16() to the standard and not just to the reference below.
        QTest::newRow("check value") << "123456789" << 0x29B1;
        QTest::newRow("abc") << "abc" << 0x514A;
        // A Thai letter feeds only 0xE0, the first byte of its UTF-8 form.
        QTest::newRow("thai letter") << QStringLiteral("ก") << int(bitwise(QByteArray(1, char(0xE0))));
        // Three letters make three bytes, each 0xE0, although the full UTF-8 form has nine.
        QTest::newRow("thai word") << QStringLiteral("ไทย") << int(bitwise(QByteArray(3, char(0xE0))));
        // Each surrogate half is encoded alone and feeds 0xEF.
        QTest::newRow("astral") << QStringLiteral("😀") << int(bitwise(QByteArray(2, char(0xEF))));
        // Latin-1 letters above 0x7F feed their UTF-8 lead byte, not themselves.
        QTest::newRow("latin1") << QStringLiteral("é") << int(bitwise(QByteArray(1, char(0xC3))));
        const char *payload = "00020101021129370016A000000677010111011300668123456785802TH53037646304";
        // The text is plain ASCII, so its characters and its bytes are the same and the reference
        // can take it directly.
        QTest::newRow("payload") << payload << int(bitwise(payload));
        QTest::newRow("long") << QString(300, QLatin1Char('z')) << int(bitwise(QByteArray(300, 'z')));
    }
    void crc()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // Widened to int to match the column type and to print as a number on failure.
        QCOMPARE(int(crc16(text)), expected);
    }

private:
    // The textbook bit-wise CRC-16/CCITT-FALSE over raw bytes.
    static quint16 bitwise(const QByteArray &bytes)
    {
        // Starts from all ones, so leading zero bytes still change the result.
        quint16 crc = 0xFFFF;
        for (char c : bytes) {
            // The byte enters at the top because this CRC works from the highest bit down. For
            // 0xE0 the first step gives 0xFFFF ^ 0xE000 = 0x1FFF.
            crc ^= quint16(quint8(c)) << 8;
            // Each pass shifts out one bit and applies the polynomial 0x1021 if that bit was set.
            // From 0x1FFF three plain shifts give 0xFFF8; the fourth gives 0xFFF0 ^ 0x1021 =
            // 0xEFD1.
            for (int i = 0; i < 8; ++i)
                crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        }
        return crc;
    }
};

// Text functions need no window system, so a QCoreApplication is enough. It installs no
// translator, which the rows expecting bare message keys rely on.
QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_textformat.moc"
