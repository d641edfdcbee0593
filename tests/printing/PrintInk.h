#pragma once
// Counting the dots a text puts on paper, to tell a whole line from a cut one.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>

// Dots the printer prints for a picture: pixels whose grey is below 128.
inline int dotsOf(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int dots = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            dots += qGray(line[x]) < 128 ? 1 : 0;
    }
    return dots;
}

// Dots of `text` drawn on a single line as long as it needs, in Kanit at
// `pixelSize`: what a printed line that keeps all of its text holds.
inline int dotsOnOneLine(const QString &text, double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Kanit"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    const int px = f.pixelSize();
    QImage img(int(QFontMetricsF(f).horizontalAdvance(text)) + 4 * px, 4 * px, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(2 * px, 2.5 * px), text);
    p.end();
    return dotsOf(img);
}

// True when `printed` holds the dots of `text` on one line, give or take 5 %
// (wrapping moves letters by fractions of a dot); a line cut short falls far below.
inline bool holdsWholeText(int printed, int whole)
{
    return whole > 0 && std::abs(printed - whole) <= whole / 20;
}
