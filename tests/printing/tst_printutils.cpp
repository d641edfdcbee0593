// Raster utilities, ESC/POS bytes and the printer connection, checked against
// the real stand-in printer.
#include "EscPos.h"
#include "shell/NoticeText.h"
#include "PrintText.h"
#include "PrintUtils.h"
#include "PrintInk.h"
#include "PrinterConnection.h"
#include "QrDecode.h"
#include "StandInPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QTcpSocket>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
#include <qcoro/qcorotask.h>

namespace {

// Bounds of the dark pixels, all four inclusive. -1 means no ink at all; the four are first set at
// the same dark pixel, so looking at top is enough for any().
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool any() const { return top >= 0; }
};

// Walks the picture row by row and widens the box at each pixel darker than grey 128. The result
// is in the picture's own coordinates, so for a cropped copy it counts from the crop's corner.
Ink inkOf(const QImage &image)
{
    // The rows are read as QRgb below, which needs a format of 32 bits a pixel.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(line[x]) >= 128)
                continue;
            // Rows come in rising order: the first dark one fixes top, and the last one to write
            // bottom leaves the right value.
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            // left needs its own test for -1, since qMin(-1, x) would stay at -1. right needs
            // none: qMax(-1, x) is x.
            ink.left = ink.left < 0 ? x : qMin(ink.left, x);
            ink.right = qMax(ink.right, x);
        }
    }
    return ink;
}

// Takes the expected bytes as readable hex. Literals split into groups join before the call, so
// the groups can follow the parts of a command.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A free port on a loopback address with nobody listening on it.
quint16 closedPort(const QHostAddress &host)
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. A result of 0 means the address could not be bound.
    if (!s.listen(host, 0))
        return 0;
    // The port must be read before close(), because a server that no longer listens reports 0.
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot with the same name and
// _data. A failed QVERIFY or QCOMPARE returns from the slot at once, so whatever has to be undone
// afterwards hangs on a scope guard.
class TestPrintUtils : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots, and a failure here keeps them from running. Heights, margins
    // and dot counts below depend on the font, so they would mean little if another one took
    // Kanit's place.
    void initTestCase()
    {
        PrintUtils::ensureFonts();
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Kanit")), "Kanit must come from the resources");
    }

    // A notice kept as text ids reads back from its record the same, and
    // says it in whichever language is loaded when shown; an order number
    // holding "%2" stays as it is.
    // A printer whose name already says "printer" is named once, in either
    // language, and with a capital where a sentence starts with it.
    void printerIsNamedOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asItStands");
        // Each name is tried with both catalogues, whatever language the name is in: two languages
        // by four names make eight rows.
        for (const char *language : {"en", "th"}) {
            const QString l = QString::fromLatin1(language);
            QTest::addRow("%s, Thai word first", language) << l << QStringLiteral("เครื่องพิมพ์ใบเสร็จ") << true;
            QTest::addRow("%s, English word first", language) << l << QStringLiteral("Printer 2") << true;
            QTest::addRow("%s, a plain name", language) << l << QStringLiteral("Drinks bar") << false;
            // Starts with the letters of "Printer" but is a different word, so the name must still
            // get the added wording. A plain check of the first letters would fail here.
            QTest::addRow("%s, a word that only begins alike", language) << l << QStringLiteral("Printers' desk") << false;
        }
    }
    // Builds the notice for a named printer and compares it with the bare name or with the name
    // put into the catalogue's own pattern, then places the result at the start of a longer
    // sentence.
    void printerIsNamedOnce()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, asItStands);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral(":/i18n/printing_%1.qm").arg(language)));
        // Qt searches the translator installed last first, so this language wins over one
        // installed earlier.
        QCoreApplication::installTranslator(&catalogue);
        // Takes the catalogue out again on an early return too, so that the next row does not
        // inherit it. The guard is declared after catalogue and therefore runs before catalogue is
        // destroyed.
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
        const QString named = PrintText::printerNotice(name, QStringLiteral("10.0.0.5:9100")).text();
        QCOMPARE(named, asItStands ? name : qtTrId("printing.PrinterNamed").arg(name));
        // Catches the doubled word in either language. The case is ignored, so "Printer printer"
        // counts as well.
        const QRegularExpression twice(QStringLiteral("(?i)\\bprinter printer\\b|เครื่องพิมพ์ เครื่องพิมพ์"));
        QVERIFY2(!named.contains(twice), qPrintable(named));
        const QString never = NoticeText::tr("printing.PrinterNeverConfirms", {NoticeText(named)}).text();
        // Thai letters have no case and isLower() is false for them, so this check bites on names
        // and sentences in Latin letters.
        QVERIFY2(!never.at(0).isLower(), qPrintable(never));
    }

    void noticeTextReadsBackInEitherLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("th") << QStringLiteral("th");
    }
    // Builds a notice out of nested notices, compares its text with the same sentence put together
    // by hand from the catalogue, then sends it through JSON and expects both the structure and
    // the words to survive.
    void noticeTextReadsBackInEitherLanguage()
    {
        QFETCH(QString, language);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral(":/i18n/printing_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });

        // Filling placeholders one after the other would go wrong here: in "%1 %2" the order
        // number goes in first, and its own "%2" would then be replaced by the next value.
        const QString order = QStringLiteral("OR-%2-7");
        const NoticeText ticket = NoticeText::tr("printing.DocTicket", {order, QStringLiteral("Bar")});
        // With an empty name the address takes its place in the wording, as the expected text
        // below shows.
        const NoticeText printer = PrintText::printerNotice(QString(), QStringLiteral("10.0.0.5:9100"));
        // ticket and printer go in as notices, not as finished strings, so the saved record has to
        // carry ids inside ids as well as joined and appended pieces.
        const NoticeText said = NoticeText::tr("printing.PrinterNotReachable", {ticket, printer})
                                + NoticeText(QStringLiteral(" ")) + NoticeText::tr("printing.PrinterSays",
                                  {NoticeText::join({NoticeText::tr("printing.CausePaperOut"),
                                                     NoticeText::tr("printing.CauseCoverOpen")}, QStringLiteral(", "))});
        // The two-argument arg() replaces both placeholders in a single pass, which leaves the
        // "%2" inside the order number alone.
        const QString expected =
            qtTrId("printing.PrinterNotReachable")
                .arg(qtTrId("printing.DocTicket").arg(order, QStringLiteral("Bar")),
                     qtTrId("printing.PrinterNamed").arg(QStringLiteral("10.0.0.5:9100")))
            + QLatin1Char(' ')
            + qtTrId("printing.PrinterSays").arg(qtTrId("printing.CausePaperOut") + QStringLiteral(", ")
                                                 + qtTrId("printing.CauseCoverOpen"));
        QCOMPARE(said.text(), expected);
        // Equality alone could hide a loss that both sides share, so the text read back is also
        // compared with the independent expectation.
        const NoticeText back = NoticeText::fromJson(said.toJson());
        QVERIFY(back == said);
        QCOMPARE(back.text(), expected);
        // A record written before the ids were kept: its words, as they were.
        QCOMPARE(NoticeText::fromJson(expected).text(), expected);
        QCOMPARE(NoticeText::fromJson(QString()).text(), QString());
    }

    void escPosBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("initialise") << EscPos::initialise() << hex("1b40");
        // The alignment is sent as an ASCII digit: 0x30 is '0' for left, and the centre row has
        // 0x31.
        QTest::newRow("align left") << EscPos::align(EscPos::Align::Left) << hex("1b6130");
        QTest::newRow("align centre") << EscPos::align(EscPos::Align::Center) << hex("1b6131");
        QTest::newRow("cancel kanji") << EscPos::cancelKanji() << hex("1c2e");
        QTest::newRow("position 0") << EscPos::absolutePosition(0) << hex("1b240000");
        QTest::newRow("feed one") << EscPos::feed(1) << hex("1b6401");
        // Five line feeds go ahead of the cut command itself. They show up as five "lf" entries in
        // the printer's log.
        QTest::newRow("cut") << EscPos::cut() << hex("0a0a0a0a0a1d5630");
        // After the pin digit come the two pulse times, 0x33 = 51 and 0x30 = 48, which the printer
        // logs as on=51 off=48.
        QTest::newRow("drawer") << EscPos::openDrawer() << hex("1b7030" "3330");
        QTest::newRow("beep") << EscPos::beep() << hex("1b420209");
    }
    void escPosBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex, so a failure prints the bytes in a form that can be read.
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }

    // Checks the threshold, the bit order and the padding together. Row 0 has dots at 0, 2, 3 and
    // 9: 10110000 01000000, or b0 40. Row 1 has one at 7: 00000001 00000000, or 01 00.
    void rasterConversion()
    {
        // 10 dots wide: two bytes a row, the last six bits padding.
        QImage img(10, 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(0, 0, qRgb(127, 127, 127)); // grey 127: a dot
        img.setPixel(1, 0, qRgb(128, 128, 128)); // grey 128: no dot
        img.setPixel(2, 0, qRgb(255, 0, 0));     // red, grey 76: a dot
        img.setPixel(3, 0, qRgb(0, 0, 255));     // blue, grey 29: a dot
        img.setPixel(9, 0, qRgb(0, 0, 0));       // last dot, in the second byte
        // Tells two ways of computing grey apart. qGray gives pure green 255 * 16 / 32 = 127,
        // which would be a dot and turn the last byte into 80; the raster has to weigh green
        // higher.
        img.setPixel(8, 1, qRgb(0, 255, 0));     // green, grey 150: no dot
        img.setPixel(7, 1, qRgb(0, 0, 0));
        const QByteArray raster = EscPos::rasterImage(img);
        // After the four command bytes come the width in bytes and the height in rows, low byte
        // first: 0200 is 2 bytes, enough for 10 dots, and 0200 is 2 rows.
        QCOMPARE(raster.toHex(' '), hex("1d763000" "0200" "0200" "b040" "0100").toHex(' '));
    }

    // A fully transparent pixel holds black in its colour channels, so reading the colour alone
    // would print a solid bar. Just the opaque pixel may become a dot, the highest bit of the
    // byte: 80.
    void rasterOfTransparentPicture()
    {
        QImage img(8, 1, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        img.setPixel(0, 0, qRgba(0, 0, 0, 255));
        QCOMPARE(EscPos::rasterRows(img).toHex(), QByteArray("80"));
    }

    // The rows grow by a quarter of the S height for each key, fractions dropped: on 58, 30 gives
    // 37.5 and so 37, then 45, 52 and 60.
    void graphicTextSize_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");      // the layout's rows; the image may be taller, never shorter
        QTest::addColumn<QString>("sameAs"); // a key that must give the same image size
        QTest::newRow("58 S") << "58" << "S" << 384 << 30 << "s";
        QTest::newRow("58 M") << "58" << "M" << 384 << 37 << "m";
        QTest::newRow("58 L") << "58" << "L" << 384 << 45 << "l";
        QTest::newRow("58 XL") << "58" << "XL" << 384 << 52 << "xl";
        QTest::newRow("58 XXL") << "58" << "XXL" << 384 << 60 << "xxl";
        // A key that is empty or not in the list falls back to S instead of failing; the XS row
        // below covers the second case.
        QTest::newRow("58 empty key") << "58" << "" << 384 << 30 << "S";
        QTest::newRow("58 XS") << "58" << "XS" << 384 << 30 << "S";
        QTest::newRow("80 S") << "80" << "S" << 576 << 40 << "s";
        QTest::newRow("80 M") << "80" << "M" << 576 << 50 << "m";
        QTest::newRow("80 XXL") << "80" << "XXL" << 576 << 80 << "xxl";
        // A paper other than "58" or "80" gets 384 dots and the 58 heights.
        QTest::newRow("other width acts as 58") << "76" << "M" << 384 << 37 << "M";
    }
    // Compares the image with the table and with a second image made from another text and an
    // equivalent key. A short text must not influence the size, which lets commandsReachThePrinter
    // take its expected heights from blank images.
    void graphicTextSize()
    {
        QFETCH(QString, paper);
        QFETCH(QString, key);
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(QString, sameAs);
        const QImage img = PrintUtils::graphicTextImage(paper, QStringLiteral("Aa ก"), key);
        QCOMPARE(img.width(), width);
        // Allows up to four extra rows: 58 M may be 37 to 41 high. A lower image fails, since it
        // could cut into the letters.
        QVERIFY2(img.height() >= rows && img.height() <= rows + 4, qPrintable(QString::number(img.height())));
        QCOMPARE(PrintUtils::graphicTextImage(paper, QStringLiteral("x"), sameAs).size(), img.size());
        // An empty text is a blank line of the same size.
        const QImage blank = PrintUtils::graphicTextImage(paper, QString(), key);
        QCOMPARE(blank.size(), img.size());
        QVERIFY(!inkOf(blank).any());
    }

    // Stacked Thai marks above and vowels below must stay inside the image.
    void thaiKeepsItsMarks_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("bold");
        const QStringList keys{"S", "M", "L", "XL", "XXL"};
        // Two papers, five sizes and two weights make 20 rows; rounding may go wrong in one size
        // and not in the next.
        for (const QString paper : {"58", "80"})
            for (const QString &key : keys)
                for (bool bold : {false, true})
                    QTest::addRow("%s %s %s", qPrintable(paper), qPrintable(key), bold ? "bold" : "normal")
                        << paper << key << bold;
    }
    void thaiKeepsItsMarks()
    {
        QFETCH(QString, paper);
        QFETCH(QString, key);
        QFETCH(bool, bold);
        // Mixes tone marks stacked over upper vowels with lower vowels under consonants that
        // themselves reach below the line, so both edges are put under strain.
        const QString text = QStringLiteral("ปั๊มน้ำที่นี่ ญู ฎุ ฏู ฤๅ");
        const QImage img = PrintUtils::graphicTextImage(paper, text, key, bold);
        const Ink ink = inkOf(img);
        QVERIFY(ink.any());
        // Ink in the very first or last row is taken as a cut mark, so at least one empty row has
        // to remain on either side.
        QVERIFY2(ink.top > 0, "ink touches the top edge: marks above are cut");
        QVERIFY2(ink.bottom < img.height() - 1, "ink touches the bottom edge: marks below are cut");
    }

    void twoColumnLine_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("58") << "58" << 384 << 30;
        QTest::newRow("80") << "80" << 576 << 39;
    }
    // Draws each column alone and both together, and reads the layout back from where the ink
    // lies: margins of 8 dots and a left column of 70 % of the width.
    void twoColumnLine()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        QFETCH(int, rows);
        const QImage both = PrintUtils::receiptLineImage(paper, QStringLiteral("1. ต้มยำกุ้ง"), QStringLiteral("1,250.00"));
        QCOMPARE(both.width(), width);
        QVERIFY(both.height() >= rows);
        const Ink all = inkOf(both);
        QVERIFY(all.top > 0 && all.bottom < both.height() - 1);
        // The margin is 8 dots; up to four more are allowed for the blank space a glyph has on its
        // own left side.
        QVERIFY2(all.left >= 8 && all.left <= 12, qPrintable(QString::number(all.left)));
        // The amount ends 8 dots from the right edge, whatever its length.
        for (const QString amount : {"0.00", "12,345,678.00"}) {
            const Ink right = inkOf(PrintUtils::receiptLineImage(paper, QString(), amount));
            // On 384 dots the last ink must lie between 372 and 376, for the short amount as for
            // the long one, so that amounts line up on their right.
            QVERIFY2(right.right <= width - 8 && right.right >= width - 8 - 4,
                     qPrintable(QString::number(right.right)));
            QVERIFY(right.left > width / 2);
        }
        // Only the right column: nothing in the left 70 %.
        QVERIFY(inkOf(PrintUtils::receiptLineImage(paper, QString(), QStringLiteral("9.00"))).left > int(0.7 * width) - 8);
        // Both empty: a blank line.
        QVERIFY(!inkOf(PrintUtils::receiptLineImage(paper, QString(), QString())).any());
        // A left text longer than its column wraps inside it: it never
        // reaches into the amount column.
        const Ink longLeft = inkOf(PrintUtils::receiptLineImage(paper, QString(200, QLatin1Char('W')), QString()));
        // On 384 dots the column is int(268.8) = 268 wide and starts at 8, so no ink may pass 276.
        // The 200 letters have no space to break at, which is the hardest case for the wrapping.
        QVERIFY(longLeft.right <= 8 + int(0.7 * width));
    }

    // A text longer than the paper's width goes on as many lines as it
    // needs; the image grows and keeps every letter (a dish or its size cut
    // from a kitchen ticket is a wrong order).
    void wrappedTextPrintsWhole_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        // The size in pixels at which the reference line is drawn. It has to match what the paper
        // and key produce, or the dot counts cannot be compared; change both together.
        QTest::addColumn<double>("pixelSize");
        const QString mango = QStringLiteral("1 x Mango sticky rice with coconut Large");
        QTest::newRow("80 M") << "80" << "M" << mango << false << 32.5;
        QTest::newRow("80 XXL bold") << "80" << "XXL" << mango << true << 52.0;
        QTest::newRow("58 M") << "58" << "M" << mango << false << 25.0;
        QTest::newRow("58 L Thai") << "58" << "L" << QStringLiteral("2 x ข้าวเหนียวมะม่วงน้ำกะทิสด ถ้วยใหญ่พิเศษ")
                                   << false << 30.0;
        // Has no space to wrap at, so the word itself must be broken.
        QTest::newRow("one long word") << "58" << "M" << QString(30, QLatin1Char('W')) << false << 25.0;
        QTest::newRow("two paragraphs") << "80" << "S" << QStringLiteral("Thank you\nPlease come again") << false
                                        << 26.0;
    }
    // Finds lost letters by counting: the same text drawn on a single line gives the number of
    // dots the wrapped image should hold. The height alone would not show a word that was clipped.
    void wrappedTextPrintsWhole()
    {
        QFETCH(QString, paper);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(double, pixelSize);
        const QImage img = PrintUtils::graphicTextImage(paper, text, key, bold);
        const QImage one = PrintUtils::graphicTextImage(paper, QStringLiteral("x"), key, bold);
        QCOMPARE(img.width(), one.width());
        QVERIFY2(img.height() > one.height(), qPrintable(QString::number(img.height())));
        // The reference is a single line, so the break becomes a space, which has no ink and
        // leaves the count unchanged.
        QString joined = text;
        joined.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int whole = dotsOnOneLine(joined, pixelSize, bold);
        const int printed = dotsOf(img);
        QVERIFY2(holdsWholeText(printed, whole), qPrintable(QStringLiteral("%1 of %2 dots").arg(printed).arg(whole)));
        const Ink ink = inkOf(img);
        QVERIFY(ink.top > 0 && ink.bottom < img.height() - 1);
    }

    // A receipt line's description wraps in its 70 % column and the image
    // grows; the amount stays on the first line, in its own column. A break
    // ends the description: what follows it (options, remark) has lines of its own.
    void wrappedReceiptLinePrintsWhole_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<double>("pixelSize");
        QTest::addColumn<int>("rows");
        QTest::newRow("58") << "58" << 22.0 << 30;
        QTest::newRow("80") << "80" << 26.0 << 39;
    }
    // Counts dots as wrappedTextPrintsWhole does, then cuts the image at the column border to see
    // where the amount stands.
    void wrappedReceiptLinePrintsWhole()
    {
        QFETCH(QString, paper);
        QFETCH(double, pixelSize);
        QFETCH(int, rows);
        const QString left = QStringLiteral("1. Mango sticky rice with coconut Large");
        const QString amount = QStringLiteral("1,250.00");
        const QImage img = PrintUtils::receiptLineImage(paper, left + QStringLiteral("\n + Extra coconut cream (10)"),
                                                        amount);
        const int width = img.width();
        // The description needs at least two lines, so the image must be at least 60 rows high on
        // 58 and 78 on 80.
        QVERIFY2(img.height() >= 2 * rows, qPrintable(QString::number(img.height())));
        const int printed = dotsOf(img);
        // The reference holds the description and the amount but not the part after the line
        // break, which this line does not print.
        const int whole = dotsOnOneLine(left, pixelSize) + dotsOnOneLine(amount, pixelSize);
        QVERIFY2(holdsWholeText(printed, whole), qPrintable(QStringLiteral("%1 of %2 dots").arg(printed).arg(whole)));
        // The amount column holds the amount on the first line and nothing below it.
        const int column = int(0.7 * width) + 8;
        const Ink amountInk = inkOf(img.copy(column, 0, width - column, img.height()));
        QVERIFY(amountInk.any());
        // The crop starts at row 0, so its rows are those of the whole image and can be compared
        // with the height of one line.
        QVERIFY2(amountInk.bottom < rows, qPrintable(QString::number(amountInk.bottom)));
        QVERIFY(inkOf(img.copy(0, 0, column, img.height())).right < column);
    }

    void qrRoundTrip_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::newRow("link") << "https://example.com/menu?table=A1";
        QTest::newRow("promptpay") << "00020101021129370016A000000677010111011300668123456785802TH5303764540635"
                                      "0.006304ABCD";
        QTest::newRow("thai") << "ขอบคุณที่ใช้บริการ";
    }
    // Writes the code to an image file, loads it and decodes it. Comparing with a list of one also
    // fails if the decoder finds no code or more than one.
    void qrRoundTrip()
    {
        QFETCH(QString, payload);
        const QString file = PrintUtils::generateQrCodeImageFile(payload);
        QImage img(file);
        QCOMPARE(img.size(), QSize(400, 400));
        QCOMPARE(decodeQrCodes(img), QStringList{payload});
        // The printed size (192 dots on 58 mm) still reads.
        QCOMPARE(decodeQrCodes(img.scaledToWidth(192, Qt::SmoothTransformation)), QStringList{payload});
    }

    void qrRefusesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("payload");
        // More than the largest QR code can take at any error correction level, which is 2953
        // bytes.
        QTest::newRow("thousands of characters") << QString(4000, QLatin1Char('x'));
        QTest::newRow("empty") << QString();
    }
    // Both payloads must end in a PrintError with the same text. Without an exception QFAIL ends
    // the test, so an image made from bad data cannot pass unnoticed.
    void qrRefusesWhatItCannotHold()
    {
        QFETCH(QString, payload);
        try {
            PrintUtils::generateQrCodeImageFile(payload);
            QFAIL("no failure");
        } catch (const PrintError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid QR code data"));
        }
    }

    // What the connection sends, as the stand-in printer logs it.
    void commandsReachThePrinter()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.61"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        // The coroutine uses the lambda's captures after each suspension, so the lambda must stay
        // alive until the job is done. Being a named local, it outlives the waitFor below.
        auto job = [&]() -> QCoro::Task<bool> {
            // Opened for 58 although wider lines follow: the paper passed to each print call
            // decides the raster width, as the 576 entries in the log show.
            PrinterConnection c(QStringLiteral("58"));
            const bool opened = co_await c.open(printer.address());
            if (!opened)
                co_return false;
            co_await PrintUtils::printGraphicText(&c, QStringLiteral("58"), QStringLiteral("สวัสดี"), QStringLiteral("M"));
            co_await PrintUtils::printGraphicText(&c, QStringLiteral("58"), QStringLiteral("x"), QStringLiteral("S"));
            co_await PrintUtils::printHorizonLine(&c, QStringLiteral("58"));
            co_await PrintUtils::printReceiptLineAsImage(&c, QStringLiteral("80"), QStringLiteral("a"), QStringLiteral("1.00"));
            co_await PrintUtils::printGraphicText(&c, QStringLiteral("80"), QStringLiteral("x"), QStringLiteral("S"));
            co_await PrintUtils::printHorizonLine(&c, QStringLiteral("80"));
            co_await c.send(EscPos::feed(1));
            co_await c.send(EscPos::cut());
            co_await c.send(EscPos::openDrawer());
            co_await c.send(EscPos::beep());
            co_return co_await c.close();
        };
        // Keeps the event loop running until the coroutine has finished, which the socket work
        // needs.
        QVERIFY(QCoro::waitFor(job()));
        const QStringList log = printer.waitForJobLog(1);
        // A blank image has the height of any one-line text of that size, so the expected numbers
        // follow the layout instead of being written down twice.
        const int mRows = PrintUtils::graphicTextImage(QStringLiteral("58"), QString(), QStringLiteral("M")).height();
        const int sRows = PrintUtils::graphicTextImage(QStringLiteral("58"), QString(), QStringLiteral("S")).height();
        const int lineRows = PrintUtils::receiptLineImage(QStringLiteral("80"), QString(), QString()).height();
        const int s80Rows = PrintUtils::graphicTextImage(QStringLiteral("80"), QString(), QStringLiteral("S")).height();
        // The order is part of the check. The rule has 32 dashes on 384 dots and 48 on 576, 12
        // dots a character either way, and it needs the alignment back at left after the centred
        // 80 text.
        const QStringList expected{
            "init",
            QStringLiteral("raster 384x%1").arg(mRows),
            QStringLiteral("raster 384x%1").arg(sRows),
            "text " + QString(32, QLatin1Char('-')),
            QStringLiteral("raster 576x%1").arg(lineRows),
            "align center", // sent only when it changes
            QStringLiteral("raster 576x%1").arg(s80Rows),
            "align left",
            "text " + QString(48, QLatin1Char('-')),
            "feed 1", "lf", "lf", "lf", "lf", "lf", "cut full",
            "drawer pin=2 on=51 off=48",
            "beep times=2 duration=9",
        };
        // The filtered log leaves out entries such as "kanji off" and "position 0", so those are
        // counted in the full log below.
        QCOMPARE(essentialCommands(log), expected);
        // Every raster is preceded by FS . ; the rule by absolute position 0.
        QCOMPARE(log.count(QStringLiteral("kanji off")), 6);
        QCOMPARE(log.count(QStringLiteral("position 0")), 2);
        QVERIFY(!log.join('\n').contains(QStringLiteral("unknown")));
        const QImage paper = printer.jobImage(1);
        // The paper image is as wide as the widest raster of the job, though the first ones were
        // 384 dots.
        QCOMPARE(paper.width(), 576);
    }

    void unknownBytesAreFlagged()
    {
        StandInPrinter printer(QStringLiteral("127.0.0.62"));
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorText()));
        QTcpSocket s;
        s.connectToHost(QHostAddress(QStringLiteral("127.0.0.62")), printer.port());
        QVERIFY(s.waitForConnected(30000));
        s.write(hex("1b40" "1b7a01" "07" "1b6131"));
        QVERIFY(s.waitForBytesWritten(30000));
        s.disconnectFromHost();
        const QStringList log = printer.waitForJobLog(1);
        QCOMPARE(essentialCommands(log),
                 (QStringList{"init", "unknown 0x1b 0x7a", "unknown 0x01", "unknown 0x07", "align center"}));
    }

    // A printer that refuses (busy), is off, or drops the connection: the
    // job is never told as delivered, and a failure carries its reason. A
    // printer that drops at once, as a busy one does, is asked again (for a
    // shortened while here); one that drops later may take the whole job
    // into the machine's buffers before it goes, so only its status request
    // (finish) can tell.
    void connectionFailures_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("dropAfter"); // -1: nobody listens; -2: switched off
        QTest::newRow("refused") << "127.0.0.63" << qint64(-1);
        QTest::newRow("switched off") << "127.0.0.66" << qint64(-2);
        QTest::newRow("dropped after the header") << "127.0.0.64" << qint64(3000);
        QTest::newRow("dropped at once") << "127.0.0.65" << qint64(0);
    }
    // Prepares the kind of failure the row asks for, runs one job against it and checks that it is
    // not reported as delivered and that the reason is kept.
    void connectionFailures()
    {
        QFETCH(QString, host);
        QFETCH(qint64, dropAfter);
        const int busyWait = PrinterConnection::busyWaitMs;
        PrinterConnection::busyWaitMs = 1000;
        // busyWaitMs is shared by all connections, so the old value must return even when a check
        // fails. It is captured by copy.
        auto restore = qScopeGuard([busyWait] { PrinterConnection::busyWaitMs = busyWait; });
        // Stays empty in the refused case. It is declared outside the branches so that the printer
        // lives through the job and the reading of its log.
        std::unique_ptr<StandInPrinter> printer;
        QString address;
        if (dropAfter == -1) {
            address = host + ':' + QString::number(closedPort(QHostAddress(host)));
        } else if (dropAfter == -2) {
            PrinterFaults off;
            off.off = true;
            printer = std::make_unique<StandInPrinter>(host, off);
            QVERIFY2(printer->isRunning(), qPrintable(printer->errorText()));
            address = printer->address();
        } else {
            printer = std::make_unique<StandInPrinter>(host, dropAfter);
            QVERIFY2(printer->isRunning(), qPrintable(printer->errorText()));
            address = printer->address();
        }
        QString error;
        bool opened = false;
        using Delivery = PrinterConnection::Delivery;
        // Starts as Failed, so a job that could not even open the connection counts as not
        // delivered.
        Delivery delivery = Delivery::Failed;
        auto job = [&]() -> QCoro::Task<bool> {
            PrinterConnection c(QStringLiteral("80"));
            opened = co_await c.open(address);
            if (opened) {
                // Stops as soon as the connection knows it has failed. All 40 lines may also go
                // out without an error while the system still buffers them, and then finish() has
                // to find out.
                for (int i = 0; i < 40 && !c.failed(); ++i)
                    co_await PrintUtils::printGraphicText(&c, QStringLiteral("80"), QStringLiteral("บรรทัด %1").arg(i),
                                                          QStringLiteral("L"));
                delivery = co_await c.finish();
            } else {
                co_await c.close();
            }
            // Read after finish() or close(), so that a reason found in that last step is
            // included.
            error = c.errorString();
            co_return opened && delivery == Delivery::Confirmed;
        };
        QVERIFY(!QCoro::waitFor(job()));
        // NotConfirmed is an answer in itself and may come without an error text; every other
        // outcome needs one.
        QVERIFY2(!error.isEmpty() || delivery == Delivery::NotConfirmed, "a failure without a reason");
        // A printer that drops the connection at once may be found gone
        // before the open returns (a slow build); either way the job fails.
        if (dropAfter != 0)
            QCOMPARE(opened, dropAfter > 0);
        // For -1 there is no printer object to ask, and a printer that is switched off has no
        // dropped job to show.
        if (dropAfter >= 0) {
            const QStringList log = printer->waitForJobLog(1);
            QVERIFY(log.contains(QStringLiteral("dropped")));
        }
    }
};

// Written out by hand because the Thai catalogues are loaded between creating the application and
// running the tests. The result of qExec is the exit code, 0 when nothing failed.
int main(int argc, char **argv)
{
    // Must exist before fonts are loaded or text is painted, as Qt's font database needs a running
    // GUI application.
    QApplication app(argc, argv);
    loadCatalogues(QStringLiteral("th"));
    TestPrintUtils t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printutils.moc"
