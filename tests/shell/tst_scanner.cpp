/*
 * Checks the scanner page from the camera picture to the value its caller receives. Codes drawn by
 * codeImage() go through QRScanPage::decode(), code lists are fed to onDetect() by hand, and pages
 * pushed on the navigator must give their first code, or no value, to the awaiting coroutine. No
 * camera is used. Order matters in the first test: its row without the media module has to run
 * before the row that loads it.
 */
#include "MyApp.h"
#include "Navigator.h"
#include "QRScanPage.h"
#include "TestSettings.h"
#include "../support/WithoutModules.h"
#include "shell/MediaModule.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {
// Encodes text as a barcode and returns it as an 8-bit grey picture, dark bars on white. The
// picture takes its size from the encoded matrix, not from w and h.
QImage codeImage(ZXing::BarcodeFormat format, const std::string &text, int w, int h)
{
    // The margin is the quiet zone around the code. Readers need that white edge, above all when
    // the picture is later laid on a coloured background.
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).setMargin(4).encode(text, w, h);
    const auto m = ZXing::ToMatrix<uint8_t>(bits);
    QImage img(m.width(), m.height(), QImage::Format_Grayscale8);
    // Goes through scanLine() row by row because QImage pads its rows to 4 bytes, so the matrix
    // cannot be copied in one block.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            img.scanLine(y)[x] = m(x, y);
    return img;
}
} // namespace

class TestScanner : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // The page says why there is no picture, and can be left.
    void withoutACameraSaysSoAndCloses_data()
    {
        QTest::addColumn<bool>("module");
        QTest::addColumn<QString>("messageId");
        // Missing first: a module once loaded stays loaded.
        QTest::newRow("no media module") << false << "shell.CameraError";
        // This row loads the module for good, so it has to stay last.
        QTest::newRow("no camera") << true << "shell.NoCamera";
    }
    void withoutACameraSaysSoAndCloses()
    {
        QFETCH(bool, module);
        QFETCH(QString, messageId);
        // Declared outside the if so that the guard lasts until the test returns, not just to the
        // end of its block.
        std::optional<brontel::test::WithoutModules> none;
        if (!module) {
            none.emplace();
        } else {
            // This row needs the module itself to load; a machine with a real camera cannot show
            // the no-camera message and skips.
            MediaModule *camera = modules::get<MediaModule>(media::moduleName);
            QVERIFY2(camera, qPrintable(modules::lastError(media::moduleName)));
            if (camera->cameraCount() > 0)
                QSKIP("this machine has a camera");
        }
        MyApp frame;
        frame.start();
        frame.show();
        auto *page = new QRScanPage;
        QVERIFY(!page->hasCamera());
        std::optional<QVariant> result;
        // The coroutine reaches result and frame through the lambda object, so run must be a named
        // local that outlives it, not a temporary.
        auto run = [&]() -> QCoro::Task<void> { result = co_await frame.navigator()->pushForResult(page); };
        // A QCoro task starts at once: the page is pushed before run() returns, and the rest
        // resumes when the page closes.
        run();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *shown = page->findChild<QLabel *>("message");
        QVERIFY(shown && shown->isVisible());
        // Both sides go through the same lookup, so the check holds with or without a loaded
        // translation.
        QCOMPARE(shown->text(), qtTrId(messageId.toUtf8().constData()));
        QVERIFY(!page->torchButton()->isEnabled());
        QVERIFY(!page->switchButton()->isEnabled());
        // Nothing is read without the module.
        if (!module)
            QVERIFY(QRScanPage::decode(codeImage(ZXing::BarcodeFormat::QRCode, "X1", 240, 240)).isEmpty());
        page->findChild<QToolButton *>("back")->click();
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->isValid()); // left without a scan: no value
        QCOMPARE(frame.navigator()->depth(), 1);
    }

    void detection_data()
    {
        QTest::addColumn<QList<QStringList>>("events");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("one code") << QList<QStringList>{{"8850999320014"}} << QStringList{"8850999320014"};
        QTest::newRow("two codes, first wins") << QList<QStringList>{{"A1", "B2"}} << QStringList{"A1"};
        QTest::newRow("no codes ignored") << QList<QStringList>{{}, {"X"}} << QStringList{"X"};
        // Only the first code of a detection counts: in {"", "B"} the empty first text drops the
        // whole detection and B is not tried.
        QTest::newRow("empty raw text ignored") << QList<QStringList>{{""}, {"", "B"}} << QStringList{};
        QTest::newRow("later detections ignored")
            << QList<QStringList>{{"first"}, {"second"}, {"third"}} << QStringList{"first"};
    }
    void detection()
    {
        QFETCH(QList<QStringList>, events);
        QFETCH(QStringList, results);
        QRScanPage page;
        QSignalSpy spy(&page, &QRScanPage::scanned);
        for (const QStringList &e : events)
            page.onDetect(e);
        QStringList got;
        for (const auto &args : spy)
            got << args.at(0).toString();
        QCOMPARE(got, results);
        // returned() must be true exactly when a code was emitted, since it is what holds back
        // later detections.
        QCOMPARE(page.returned(), !results.isEmpty());
    }

    void decodesRealCodes_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("text");
        QTest::newRow("qr") << codeImage(ZXing::BarcodeFormat::QRCode, "00020101021129370016A0000006770101110113", 240, 240)
                            << "00020101021129370016A0000006770101110113";
        QTest::newRow("ean13") << codeImage(ZXing::BarcodeFormat::EAN13, "8850999320014", 300, 100) << "8850999320014";
        QTest::newRow("code128") << codeImage(ZXing::BarcodeFormat::Code128, "TBL-07", 300, 100) << "TBL-07";
    }
    void decodesRealCodes()
    {
        QFETCH(QImage, image);
        QFETCH(QString, text);
        // On a larger, coloured picture, as a camera would give it.
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(QColor(200, 190, 170));
        QPainter p(&frame);
        // A 240 x 240 code placed here ends at (360, 340) and a 300 x 100 one at (420, 200), both
        // inside the 640 x 480 frame.
        p.drawImage(QPoint(120, 100), image);
        p.end();
        QCOMPARE(QRScanPage::decode(frame), QStringList{text});
        // A null picture and one without a code both give an empty list, not an error.
        QVERIFY(QRScanPage::decode(QImage()).isEmpty());
        QImage blank(320, 240, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(QRScanPage::decode(blank).isEmpty());
    }

    void scanReturnsItsText()
    {
        MyApp frame;
        frame.start();
        auto *page = new QRScanPage;
        std::optional<QVariant> result;
        auto run = [&]() -> QCoro::Task<void> { result = co_await frame.navigator()->pushForResult(page); };
        run();
        // Both calls come before the event loop runs again, so the page must still exist and
        // ignore LATE after it has already given its answer.
        page->onDetect({"PAY-123", "OTHER"});
        page->onDetect({"LATE"});
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QStringLiteral("PAY-123"));
    }
};

// Widgets need a QApplication, which this main creates. The moc include below is required because
// the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestScanner)
#include "tst_scanner.moc"
