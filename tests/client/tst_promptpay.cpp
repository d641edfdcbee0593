// The PromptPay payload: field layout per account kind and amount, and a
// checksum that an independent CRC-16/CCITT-FALSE accepts.
#include "client/PromptPay.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Bit by bit, written apart from the application's table-free version.
quint16 referenceCrc(const QByteArray &bytes)
{
    // The register starts at all ones, so even zero bytes at the front of the input change the
    // result.
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        // Each byte enters at the high end because the loop below shifts left and tests bit 15,
        // taking the highest bit first.
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The payload without its last four characters must end in "6304", and
// those four must be the upper-case hex CRC of everything before them.
void checkCrc(const QString &payload)
{
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on, so the loops below keep going.
    QVERIFY(payload.size() > 8);
    const QString body = payload.left(payload.size() - 4);
    const QString crc = payload.right(4);
    QVERIFY(body.endsWith(QLatin1String("6304")));
    // The pattern has to be checked on its own, because toUShort with base 16 would also accept
    // lower-case digits and the comparison below would still hold.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{4}$")).match(crc).hasMatch(), qPrintable(crc));
    QCOMPARE(crc.toUShort(nullptr, 16), referenceCrc(body.toLatin1()));
}

} // namespace

class TestPromptPay : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls payloads() once for each row made here. A field is a two-digit tag, a
    // two-digit length and the value, so "5802TH" is tag 58, length 02, value "TH".
    void payloads_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("body"); // everything before the CRC digits

        const QString head = QStringLiteral("000201010211");
        const QString tail = QStringLiteral("5802TH6304");
        const QString app = QStringLiteral("0016A000000677010111");
        // The mobile number loses its leading zero and gets 0066 in front: 0812345678 becomes
        // 0066812345678, thirteen characters, hence "0113". The template around it is 20
        // characters of app plus 17 of account, hence "2937".
        QTest::newRow("mobile, no amount")
            << QStringLiteral("0812345678") << 0.0
            << head + "2937" + app + "011300668123456785303764" + tail;
        QTest::newRow("mobile, 50")
            << QStringLiteral("0812345678") << 50.0
            << head + "2937" + app + "01130066812345678" + "5303764" + "540550.00" + tail;
        QTest::newRow("tax id, 250.5")
            << QStringLiteral("1234567890123") << 250.5
            << head + "2937" + app + "02131234567890123" + "5303764" + "5406250.50" + tail;
        // Fifteen digits go under sub-tag 03 and make the template two characters longer than for
        // a tax id: 20 + 19 gives "2939".
        QTest::newRow("e-wallet, 0")
            << QStringLiteral("123456789012345") << 0.0
            << head + "2939" + app + "0315123456789012345" + "5303764" + tail;
        QTest::newRow("e-wallet, ten-character amount keeps its length without a leading zero")
            << QStringLiteral("123456789012345") << 1234567.89
            << head + "2939" + app + "0315123456789012345" + "5303764" + "54101234567.89" + tail;
        QTest::newRow("negative amount leaves the tag out")
            << QStringLiteral("1234567890123") << -5.0
            << head + "2937" + app + "02131234567890123" + "5303764" + tail;
        // NaN compares false with every number, so a test for a negative amount alone would not
        // catch it.
        QTest::newRow("not a number leaves the tag out")
            << QStringLiteral("1234567890123") << std::numeric_limits<double>::quiet_NaN()
            << head + "2937" + app + "02131234567890123" + "5303764" + tail;
        // The length is that of the rounded text: 19.999 becomes "20.00", five characters, hence
        // "5405".
        QTest::newRow("amount rounds to two decimals")
            << QStringLiteral("0812345678") << 19.999
            << head + "2937" + app + "01130066812345678" + "5303764" + "540520.00" + tail;
    }

    void payloads()
    {
        QFETCH(QString, account);
        QFETCH(double, amount);
        QFETCH(QString, body);
        const QString payload = myAPI::genQrCode(account, amount);
        QCOMPARE(payload.left(payload.size() - 4), body);
        checkCrc(payload);
    }

    void unsupportedLengthsGiveNothing_data()
    {
        QTest::addColumn<QString>("account");
        // The accepted lengths are 10, 13 and 15; these are their neighbours, the empty string and
        // two longer ones.
        for (int n : {0, 1, 9, 11, 12, 14, 16, 20})
            QTest::addRow("%d characters", n) << QString(n, QLatin1Char('7'));
    }

    void unsupportedLengthsGiveNothing()
    {
        QFETCH(QString, account);
        QCOMPARE(myAPI::genQrCode(account, 50.0), QString());
        QCOMPARE(myAPI::genQrCode(account, 0.0), QString());
    }

    // A checksum below 0x1000 still takes four digits.
    void smallChecksumKeepsLeadingZeros()
    {
        int found = 0;
        // Amounts run from 0.01 upwards in steps of 0.01 and stop at the third checksum that
        // starts with a zero, so the upper bound is only a limit on the search.
        for (int cents = 1; cents < 200000 && found < 3; ++cents) {
            const QString payload = myAPI::genQrCode(QStringLiteral("0899999999"), cents / 100.0);
            checkCrc(payload);
            if (payload.right(4).startsWith(QLatin1Char('0'))) {
                ++found;
                QCOMPARE(payload.right(4).toUShort(nullptr, 16) < 0x1000, true);
            }
        }
        // Without this the test would also pass when no checksum with a leading zero had turned
        // up.
        QVERIFY(found > 0);
    }

    // Every amount, every account kind: the checksum always holds.
    void checksumHoldsAcrossAmounts()
    {
        const QString accounts[] = {QStringLiteral("0812345678"), QStringLiteral("1234567890123"),
                                    QStringLiteral("123456789012345")};
        for (const QString &a : accounts)
            for (double amount : {0.0, 0.01, 1.0, 9.99, 10.0, 99.5, 100.0, 250.5, 9999.99, 123456.78})
                checkCrc(myAPI::genQrCode(a, amount));
    }
};

QTEST_GUILESS_MAIN(TestPromptPay)
#include "tst_promptpay.moc"
