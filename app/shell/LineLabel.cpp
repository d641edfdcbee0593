/*
 * Measures and paints the text with the same font metrics, past QLabel's own layout, so the size
 * hint matches what paintEvent() draws.
 */
#include "LineLabel.h"

#include <QPainter>

LineLabel::LineLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
}

QSize LineLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    return {fm.horizontalAdvance(text()) + m.left() + m.right() + 2 * margin(),
            fm.height() + m.top() + m.bottom() + 2 * margin()};
}

QSize LineLabel::minimumSizeHint() const { return sizeHint(); }

void LineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetrics fm = fontMetrics();
    const QRect r = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const int x = r.left() + (r.width() - fm.horizontalAdvance(text())) / 2;
    // drawText() takes the baseline, hence the ascent: in a height of 30, a font 20 high with
    // ascent 16 gets 5 + 16 = 21 below the top.
    const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    p.drawText(QPointF(x, y), text());
}
