/*
 * Turns a decoded job into one picture in two passes over the items: the first adds up the height
 * and finds the width, the second paints from the top down. Both must move by the same amount for
 * each kind of item, or the last items are cut off or a blank strip is left at the end.
 */
#include "PaperRenderer.h"

#include <QFont>
#include <QPainter>

namespace {
// An item wider than the paper starts at the left edge and loses its right end. Centred, 200 dots
// on 576 start at 188.
int offsetFor(int align, int paper, int width)
{
    if (align == 1)
        return qMax(0, (paper - width) / 2);
    if (align == 2)
        return qMax(0, paper - width);
    return 0;
}
} // namespace

QImage PaperRenderer::render(const QList<PaperItem> &items, int paperDots)
{
    int width = paperDots;
    int height = 0;
    for (const PaperItem &it : items) {
        switch (it.kind) {
        case PaperItem::Raster:
            if (paperDots <= 0)
                width = qMax(width, it.image.width());
            height += it.image.height();
            break;
        case PaperItem::Text:
            if (paperDots <= 0)
                width = qMax(width, int(it.text.size()) * charWidth);
            height += lineHeight;
            break;
        case PaperItem::Feed:
            height += feedHeight * it.lines;
            break;
        case PaperItem::Cut:
            height += cutHeight;
            break;
        }
    }
    // The minimum holds for a given paperDots too: 300 becomes 384.
    width = qMax(width, 384);
    // A job without items still needs one row, since a QImage of height 0 is null and cannot be
    // painted on.
    height = qMax(height, 1);

    QImage paper(width, height, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter p(&paper);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(20);
    p.setFont(mono);
    int y = 0;
    for (const PaperItem &it : items) {
        switch (it.kind) {
        case PaperItem::Raster:
            p.drawImage(offsetFor(it.align, width, it.image.width()), y, it.image);
            y += it.image.height();
            break;
        case PaperItem::Text: {
            const QString s = QString::fromLatin1(it.text);
            const int x0 = offsetFor(it.align, width, int(s.size()) * charWidth);
            p.setPen(Qt::black);
            // Each character is drawn in its own cell, so the line is as wide as the first pass
            // counted, whatever font is found for monospace.
            for (int k = 0; k < s.size(); ++k)
                p.drawText(QRect(x0 + k * charWidth, y, charWidth, lineHeight), Qt::AlignCenter, s.mid(k, 1));
            y += lineHeight;
            break;
        }
        case PaperItem::Feed:
            y += feedHeight * it.lines;
            break;
        case PaperItem::Cut:
            p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
            p.drawLine(0, y + 4, width, y + 4);
            y += cutHeight;
            break;
        }
    }
    p.end();
    return paper;
}
