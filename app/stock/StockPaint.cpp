/*
 * Draws the rounded backgrounds and single text lines that the stock lists are built from; badge()
 * fills its shape and then uses text() for the label. The font and pen set on the painter stay set
 * afterwards, so callers save and restore around them.
 */
#include "StockPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace StockPaint {

void card(QPainter *p, const QRect &r, bool focused, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p->fillPath(path, focused ? QColor(0xFF, 0xF3, 0xE0) : QColor(Qt::white));
}

void text(QPainter *p, QFont font, const QRect &box, const QString &t, int px, bool bold, const QColor &c,
          Qt::Alignment a)
{
    font.setPixelSize(px);
    font.setBold(bold);
    p->setFont(font);
    p->setPen(c);
    p->drawText(box, a, QFontMetrics(font).elidedText(t, Qt::ElideRight, box.width()));
}

void badge(QPainter *p, const QFont &font, const QRect &r, const QString &t, int px, const QColor &fill,
           const QColor &ink)
{
    QPainterPath path;
    // A radius of half the height makes the ends full half circles.
    path.addRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    p->fillPath(path, fill);
    text(p, font, r, t, px, true, ink, Qt::AlignCenter);
}

} // namespace StockPaint
