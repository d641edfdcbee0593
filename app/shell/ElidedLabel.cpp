/*
 * Paints one line of text and decides at paint time how to fit it to the current width. The full
 * text is always kept, so widening the label brings back what was cut. The overflow mode also
 * steers the size hints and policy that the layout sees.
 */
#include "ElidedLabel.h"

#include <QLinearGradient>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString &text)
{
    m_text = text;
    // The size hint depends on the text, so the layout has to ask again.
    updateGeometry();
    update();
}

void ElidedLabel::setOverflow(Overflow o)
{
    m_overflow = o;
    setSizePolicy(o == Overflow::None ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

QString ElidedLabel::displayedText() const
{
    if (m_overflow == Overflow::Ellipsis)
        return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    return m_text;
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(m_text), fm.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Uncut text needs its full width; the other modes may shrink to nothing.
    if (m_overflow == Overflow::None)
        return sizeHint();
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect r = rect();
    const QString shown = displayedText();
    const bool overflows = fontMetrics().horizontalAdvance(m_text) > width();
    if (m_overflow == Overflow::Fade && overflows) {
        // A 200 pixel label is solid up to about 160 and fades to clear at its right edge.
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0.0, m_color);
        g.setColorAt(0.8, m_color);
        QColor end = m_color;
        end.setAlpha(0);
        g.setColorAt(1.0, end);
        p.setPen(QPen(QBrush(g), 1));
    } else {
        p.setPen(m_color);
    }
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}
