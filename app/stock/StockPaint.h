#pragma once
// Drawing steps the stock lists' cards share.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace StockPaint {
// A white card with rounded corners, tinted while it has the focus.
void card(QPainter *p, const QRect &r, bool focused, qreal radius = 10);
// One line of text in `box`, cut with an ellipsis when it does not fit.
void text(QPainter *p, QFont font, const QRect &box, const QString &t, int px, bool bold, const QColor &c,
          Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
// A rounded badge filled with `fill`, its text centred; returns its width.
void badge(QPainter *p, const QFont &font, const QRect &r, const QString &t, int px, const QColor &fill,
           const QColor &ink);
} // namespace StockPaint
