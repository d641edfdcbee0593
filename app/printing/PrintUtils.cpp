/*
 * Draws texts, two-column lines and QR codes as images and sends them to an open printer
 * connection. A text gets its font from printFont(), is broken into lines by WrappedText, has the
 * ink of each line measured by lineBoxFor(), and is placed by stackLines(), which also decides the
 * height of the image. The image functions need no printer; the coroutines check the connection,
 * build or load an image and pass it to sendImage(). They do nothing on a null or failed
 * connection, so a document can run through its remaining steps after a break.
 */
#include "PrintUtils.h"

#include "shell/AppSetting.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSaveFile>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>
#include <qcoro/qcoronetworkreply.h>
#include <qrencode.h>

namespace {

const QString kFamily = QStringLiteral("Kanit");

QFont printFont(double pixelSize, bool bold)
{
    // Kanit has to be registered before a font asks for it, or the request would resolve to some
    // other family.
    PrintUtils::ensureFonts();
    QFont f(kFamily);
    // Loma is the second choice, for when Kanit is not available or lacks a character.
    f.setFamilies({kFamily, QStringLiteral("Loma")});
    f.setPixelSize(qMax(1, int(std::lround(pixelSize))));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The vertical room of one line of `text`: the font's ascent and descent,
// widened where the text's own ink reaches further (stacked Thai marks in
// bold), plus a dot of air at each edge.
struct LineBox {
    double above = 0; // baseline to the top of the box
    double below = 0; // baseline to the bottom of the box
};

// Draws the line on a scratch image and finds its first and last inked row. The result is never
// smaller than the font's own ascent and descent, so plain text keeps an even line height and only
// lines with taller ink grow.
LineBox lineBoxFor(const QFont &font, const QString &text)
{
    const QFontMetricsF fm(font);
    LineBox box{fm.ascent(), fm.descent()};
    if (text.trimmed().isEmpty())
        return box;
    // The metrics do not see marks stacked by shaping, so measure the ink.
    const int spacing = int(std::ceil(fm.height()));
    // One extra line height of width leaves half of it free on each side for ink that overhangs.
    // The cap of 4000 dots bounds the scratch image; ink beyond it is not measured.
    const int width = qBound(1, int(std::ceil(fm.horizontalAdvance(text))) + spacing, 4000);
    // Two line heights above the baseline and two below leave room for marks well outside the
    // font's metrics.
    const int baseline = spacing * 2;
    QImage scratch(width, spacing * 4, QImage::Format_Grayscale8);
    scratch.fill(255);
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(spacing / 2.0, baseline), text);
    p.end();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const uchar *row = scratch.constScanLine(y);
        for (int x = 0; x < width; ++x)
            if (row[x] < 200) {
                // The first inked row sets top once, while bottom moves on to the last; one dark
                // dot settles a row, hence the break.
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    }
    if (top >= 0) {
        // With the baseline at 60 and ink on rows 25 to 70, above is at least 36 and below at
        // least 12. The bottom takes 2 because row 70 itself reaches down to 71, and one more dot
        // is the air.
        box.above = qMax(box.above, double(baseline - top) + 1);
        box.below = qMax(box.below, double(bottom - baseline) + 2);
    }
    return box;
}

// `text` laid out in a box `width` wide: every line it wraps to, each
// paragraph of it on lines of its own, with the room each line's ink needs.
class WrappedText
{
public:
    WrappedText(const QString &text, const QFont &font, double width, Qt::Alignment align)
    {
        QTextOption opt(align);
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // QTextLayout does not break at a newline character, so each paragraph gets a layout of
        // its own.
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font);
            layout->setTextOption(opt);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(width);
                // Lines are left at the origin because draw() supplies the place; only the
                // horizontal alignment comes from the layout.
                line.setPosition(QPointF(0, 0));
                m_lines.append({line, lineBoxFor(font, paragraph.mid(line.textStart(), line.textLength()))});
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
        }
    }
    int count() const { return int(m_lines.size()); }
    LineBox box(int i) const { return m_lines.at(i).box; }
    QList<LineBox> boxes() const
    {
        QList<LineBox> out;
        out.reserve(m_lines.size());
        for (const Line &l : m_lines)
            out.append(l.box);
        return out;
    }
    // Line `i` with its baseline at `baseline`, its box's left edge at `x`.
    void draw(QPainter &p, int i, double x, double baseline) const
    {
        const QTextLine &line = m_lines.at(i).line;
        // QTextLine draws from the top of the line, so the ascent is taken off to put the baseline
        // where the caller wants it.
        line.draw(&p, QPointF(x, baseline - line.ascent()));
    }

private:
    // A QTextLine stays valid while its layout, owned by m_layouts, lives.
    struct Line {
        QTextLine line;
        LineBox box;
    };
    // Held through pointers so that a layout keeps its address when the vector grows; the lines in
    // m_lines refer to it.
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    QList<Line> m_lines;
};

// Lines stacked one under the other: where each baseline falls and how many
// rows the image takes (never fewer than asked). The first line sits as a
// single line would: centred in the rows asked for, at most 5 dots down.
struct Stack {
    QList<double> baselines;
    int rows = 0;
};

// One box of 20 above and 6 below in 40 wanted rows: 7 dots would centre it, the limit makes that
// 5, and the baseline falls at 25. Two such boxes need 52 rows, so the image grows, starts at 0
// and has baselines at 20 and 46.
Stack stackLines(const QList<LineBox> &boxes, double wanted)
{
    double total = 0;
    for (const LineBox &b : boxes)
        total += b.above + b.below;
    Stack out;
    out.rows = qMax(int(wanted), int(std::ceil(total)));
    double top = qBound(0.0, (out.rows - total) / 2.0, 5.0);
    for (const LineBox &b : boxes) {
        out.baselines.append(top + b.above);
        top += b.above + b.below;
    }
    return out;
}

} // namespace

int PrintUtils::paperDots(const QString &paperSize)
{
    // Any size other than "80", an empty one included, is treated as the narrow paper.
    return paperSize == QLatin1String("80") ? 576 : 384;
}

double PrintUtils::baseSize(const QString &sizeKey)
{
    // Keys match in either case; an unknown or empty key falls through to 20.
    const QString k = sizeKey.toUpper();
    if (k == QLatin1String("M"))
        return 25;
    if (k == QLatin1String("L"))
        return 30;
    if (k == QLatin1String("XL"))
        return 35;
    if (k == QLatin1String("XXL"))
        return 40;
    return 20;
}

QString PrintUtils::logoUrl()
{
    return appSetting.serverName + QStringLiteral("/Restaurant/Data/") + appSetting.cloudID
           + QStringLiteral("/Images/Logo/logo_header.bmp");
}

void PrintUtils::ensureFonts()
{
    static bool done = false;
    if (done)
        return;
    // Set before loading, so a font that fails to load is warned about once and not tried again
    // for each line.
    done = true;
    if (QFontDatabase::families().contains(kFamily))
        return;
    for (const char *file : {":/fonts/Kanit_400Regular.ttf", ":/fonts/Kanit_700Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qWarning("printing: cannot load %s; Thai may print in a fallback font", file);
}

QImage PrintUtils::_textToImageWithHeight(const QString &text, bool bold, bool center, const QString &paperSize,
                                          double fontSize, double height)
{
    const int width = paperDots(paperSize);
    const QFont font = printFont(fontSize, bold);
    // Every line the text wraps or breaks to: the image grows to hold them.
    const WrappedText lines(text, font, width, center ? Qt::AlignHCenter : Qt::AlignLeft);
    const Stack stack = stackLines(lines.boxes(), height);
    QImage img(width, stack.rows, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    for (int i = 0; i < lines.count(); ++i)
        lines.draw(p, i, 0, stack.baselines.at(i));
    p.end();
    return img;
}

QImage PrintUtils::graphicTextImage(const QString &paperSize, const QString &text, const QString &sizeKey, bool bold,
                                    bool center)
{
    const bool wide = paperSize == QLatin1String("80");
    // The factors make text larger on wide paper: size "L" (30) gives a 39-pixel font in at least
    // 60 rows on "80", and a 30-pixel font in at least 45 rows otherwise.
    const double heightFactor = wide ? 2.0 : 1.5;
    const double fontFactor = wide ? 1.3 : 1.0;
    const double base = baseSize(sizeKey);
    return _textToImageWithHeight(text, bold, center, paperSize, base * fontFactor, base * heightFactor);
}

QCoro::Task<void> PrintUtils::printGraphicText(PrinterConnection *printer, QString paperSize, QString text,
                                               QString sizeKey, bool bold, bool center)
{
    if (!printer || printer->failed())
        co_return;
    const QImage img = graphicTextImage(paperSize, text, sizeKey, bold, center);
    const auto align = paperSize == QLatin1String("80") ? EscPos::Align::Center : EscPos::Align::Left;
    co_await printer->sendImage(img, align);
}

// Wraps both columns apart, then pairs them row by row: each row takes the larger box of its two
// lines, so description and amount share a baseline even when only one of them has tall marks.
QImage PrintUtils::receiptLineImage(const QString &paperSize, const QString &left, const QString &right)
{
    const bool wide = paperSize == QLatin1String("80");
    const int w = wide ? 576 : 384;
    const QFont font = printFont(wide ? 26 : 22, false);
    // Each column's first paragraph, wrapped in its column: the lines after a
    // break (an item's options and remark) have lines of their own below.
    const QString leftText = left.section(QLatin1Char('\n'), 0, 0);
    const QString rightText = right.section(QLatin1Char('\n'), 0, 0);
    const WrappedText leftLines(leftText, font, 0.7 * w, Qt::AlignLeft);
    const WrappedText rightLines(rightText, font, 0.3 * w, Qt::AlignRight);
    // An empty column counts no lines, so it neither adds rows nor gets drawn.
    const int leftCount = leftText.isEmpty() ? 0 : leftLines.count();
    const int rightCount = rightText.isEmpty() ? 0 : rightLines.count();
    // Row i holds line i of either column; a blank line is one row of the font.
    QList<LineBox> boxes;
    // At least one row is made, so two empty texts still give a blank line.
    for (int i = 0; i < qMax(1, qMax(leftCount, rightCount)); ++i) {
        LineBox box = lineBoxFor(font, QString());
        if (i < leftCount) {
            box.above = qMax(box.above, leftLines.box(i).above);
            box.below = qMax(box.below, leftLines.box(i).below);
        }
        if (i < rightCount) {
            box.above = qMax(box.above, rightLines.box(i).above);
            box.below = qMax(box.below, rightLines.box(i).below);
        }
        boxes.append(box);
    }
    const Stack stack = stackLines(boxes, wide ? 39 : 30);
    QImage img(w, stack.rows, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    for (int i = 0; i < leftCount; ++i)
        leftLines.draw(p, i, 8, stack.baselines.at(i));
    // The right column ends 8 dots before the paper's edge, matching the left margin: on "80" it
    // is 172.8 wide and starts at 395.2, ending at 568.
    for (int i = 0; i < rightCount; ++i)
        rightLines.draw(p, i, w - 0.3 * w - 8, stack.baselines.at(i));
    p.end();
    return img;
}

QCoro::Task<void> PrintUtils::printReceiptLineAsImage(PrinterConnection *printer, QString paperSize, QString left,
                                                      QString right)
{
    if (!printer || printer->failed())
        co_return;
    co_await printer->sendImage(receiptLineImage(paperSize, left, right), EscPos::Align::Left);
}

QCoro::Task<void> PrintUtils::printHorizonLine(PrinterConnection *printer, QString paperSize, int dashes)
{
    if (!printer || printer->failed())
        co_return;
    // Both defaults allow 12 dots a dash: 576 / 48 and 384 / 32. The rule goes out as characters,
    // not as an image, so its real width depends on the printer's font.
    if (dashes <= 0)
        dashes = paperSize == QLatin1String("80") ? 48 : 32;
    co_await printer->sendTextLine(QString(dashes, QLatin1Char('-')), EscPos::Align::Left);
}

QCoro::Task<void> PrintUtils::printImageUrl(PrinterConnection *printer, QString url, QString paperSize)
{
    if (!printer || printer->failed())
        co_return;
    // The connection may be destroyed while the download is awaited; the guard then turns null,
    // where the raw pointer would dangle.
    QPointer<PrinterConnection> guard(printer);
    QNetworkAccessManager nam;
    // A redirect is not followed; its answer is then judged like any other body, and one that is
    // no picture prints nothing.
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
    QNetworkRequest req{QUrl(url)};
    // A server that stops sending ends the wait, so the receipt goes on without its logo.
    req.setTransferTimeout(imageDownloadTimeoutMs);
    QNetworkReply *reply = nam.get(req);
    co_await reply;
    const QByteArray body = reply->readAll();
    // Released before the guard is tested, so both ways out are covered; deleteLater() is the way
    // to drop a reply whose signal may still be in delivery.
    reply->deleteLater();
    if (!guard)
        co_return;
    QImage img = QImage::fromData(body);
    // A failed download and an undecodable body both end here: the picture is left out and the
    // document is not failed.
    if (img.isNull()) {
        qDebug() << "printing: no logo from" << url;
        co_return;
    }
    img = img.scaledToWidth(paperDots(paperSize), Qt::SmoothTransformation);
    co_await printer->sendImage(img, paperSize == QLatin1String("58") ? EscPos::Align::Left : EscPos::Align::Center);
}

// A file that cannot be opened or decoded is skipped silently, its line feed included. The file is
// read whole before the first suspension, so it may be replaced once sending has begun.
QCoro::Task<void> PrintUtils::printImage(PrinterConnection *printer, QString file, QString paperSize)
{
    if (!printer || printer->failed())
        co_return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        co_return;
    QImage img = QImage::fromData(f.readAll());
    if (img.isNull())
        co_return;
    img = img.scaledToWidth(paperSize == QLatin1String("80") ? 288 : 192, Qt::SmoothTransformation);
    QPointer<PrinterConnection> guard(printer);
    co_await printer->sendImage(img, paperSize == QLatin1String("58") ? EscPos::Align::Left : EscPos::Align::Center);
    // Sending suspends too, so the connection is checked again before the feed.
    if (guard)
        co_await printer->send(EscPos::feed(1));
}

QImage PrintUtils::qrCodeImage(const QString &payload)
{
    const QByteArray data = payload.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits. An empty payload or one too
    // long for a symbol leaves qr null and throws below.
    QRcode *qr = data.isEmpty() ? nullptr : QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!qr)
        throw PrintError("Invalid QR code data");
    const int modules = qr->width;
    const int total = modules + 8; // quiet zone of four modules each side
    const int side = 400;
    // The picture stays 400 wide whatever the symbol's size: 21 modules make a total of 29, so a
    // cell is about 13.8 dots and the first module starts near 55.
    const double cell = double(side) / total;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (qr->data[y * modules + x] & 1)
                p.drawRect(QRectF((x + 4) * cell, (y + 4) * cell, cell, cell));
    p.end();
    // The symbol belongs to the caller of the library and its data is read until here, so it is
    // freed only after drawing.
    QRcode_free(qr);
    return img;
}

// The file name is fixed, so each call replaces the picture of the one before; use a picture
// before making the next.
QString PrintUtils::generateQrCodeImageFile(const QString &payload)
{
    const QImage img = qrCodeImage(payload);
    const QString path = QDir::temp().filePath(QStringLiteral("qrcode.png"));
    // Written beside and renamed into place, never through a planted link.
    QSaveFile f(path);
    // The target changes only on commit(); if an earlier step fails, the unfinished copy is
    // dropped and a former picture stays. A write failure throws the same text as a payload that
    // cannot be encoded.
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "PNG") || !f.commit())
        throw PrintError("Invalid QR code data");
    return path;
}
