#pragma once
#include "PrinterConnection.h"

#include <QImage>
#include <QString>
#include <stdexcept>
#include <qcoro/qcorotask.h>

// A failure that ends a document: a bad number, a QR that cannot be made.
struct PrintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns texts, two-column lines, pictures and QR codes into raster images and
// sends them over an open printer connection. Every printed line is drawn in
// Kanit, so Thai prints whatever the printer's own fonts are.
class PrintUtils
{
public:
    // Raster width of a text image: 576 dots on "80", 384 otherwise.
    static int paperDots(const QString &paperSize);
    // Base size of a layout size key ("S" 20 ... "XXL" 40; others 20).
    static double baseSize(const QString &sizeKey);
    // The shop's receipt logo on the service.
    static QString logoUrl();
    // Registers Kanit from the resources unless the application already has it.
    static void ensureFonts();

    // A text as an image the full paper width wide.
    static QCoro::Task<void> printGraphicText(PrinterConnection *printer, QString paperSize, QString text,
                                             QString sizeKey, bool bold = false, bool center = false);
    // The bitmap of printGraphicText; at least `height` rows, taller when the
    // text wraps or breaks to more lines or the font's line would not fit, so
    // neither a word nor a stacked Thai mark is cut.
    static QImage _textToImageWithHeight(const QString &text, bool bold, bool center, const QString &paperSize,
                                         double fontSize, double height);
    static QImage graphicTextImage(const QString &paperSize, const QString &text, const QString &sizeKey,
                                   bool bold = false, bool center = false);

    // A two-column line: description left, amount right, each wrapped in its
    // column (the image grows); only the first paragraph of each is drawn.
    static QCoro::Task<void> printReceiptLineAsImage(PrinterConnection *printer, QString paperSize, QString left,
                                                     QString right);
    static QImage receiptLineImage(const QString &paperSize, const QString &left, const QString &right);

    // The dashed rule: 48 "-" on "80", 32 otherwise (dashes given: that many).
    static QCoro::Task<void> printHorizonLine(PrinterConnection *printer, QString paperSize, int dashes = 0);

    // A picture from the service, the full paper width wide.
    static QCoro::Task<void> printImageUrl(PrinterConnection *printer, QString url, QString paperSize);
    // A picture file at half the paper width, then one line feed.
    static QCoro::Task<void> printImage(PrinterConnection *printer, QString file, QString paperSize);

    // The payload as a QR code picture (400 x 400, level H) in the temporary
    // folder; throws PrintError("Invalid QR code data") when it cannot be encoded.
    static QString generateQrCodeImageFile(const QString &payload);
    static QImage qrCodeImage(const QString &payload);

    static constexpr int imageDownloadTimeoutMs = 10000;
};
