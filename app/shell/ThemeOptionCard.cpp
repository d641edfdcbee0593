/*
 * Paints one theme as a selectable card and reports clicks on it. A left click emits the theme's
 * id but leaves the card as it is; its owner answers by calling setSelected, which stores the flag
 * and asks for a repaint. paintEvent then draws from the stored option, the selected flag and the
 * hover flag, working from back to front: shadow, card, swatch, texts and mark.
 */
#include "ThemeOptionCard.h"

#include "Icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ThemeOptionCard::ThemeOptionCard(const ThemeOption &option, QWidget *parent)
    : QWidget(parent), m_option(option)
{
    setObjectName(option.id);
    // A card is drawn, not a button: it tells screen readers its names itself.
    setAccessibleName(option.nameTh + QStringLiteral(" / ") + option.nameEn);
    setAccessibleDescription(option.description);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemeOptionCard::setSelected(bool on)
{
    m_selected = on;
    update();
}

void ThemeOptionCard::mouseReleaseEvent(QMouseEvent *e)
{
    // The release arrives here even after the pointer was dragged off the card, so the position
    // check lets the user abandon a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(m_option.id);
}

void ThemeOptionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = m_option.color;
    // A widget of 440 by 100 gives a card of 434 by 86; the shadow falls into the space below it.
    const QRectF card = QRectF(rect()).adjusted(3, 2, -3, -12); // bottom margin 12

    // elevation: a soft shadow, deeper when selected
    const int depth = m_selected ? 4 : 1;
    // The offset copies overlap, so the shadow is darkest next to the card and fades downwards.
    for (int i = depth; i > 0; --i) {
        QColor s(0, 0, 0, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(card.translated(0, i), 12, 12);
    }
    p.setBrush(m_hover && !m_selected ? QColor(0xFA, 0xFA, 0xFA) : QColor(Qt::white));
    p.setPen(m_selected ? QPen(c, 2) : QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    // Pulled in by 1 because the pen straddles the outline: half of the 2 wide selected border
    // lies outside it.
    p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 12, 12);

    // swatch 56x56 with a 30 % shadow and the white icon
    const QRectF sw(card.left() + 16, card.center().y() - 28, 56, 56);
    QColor shadow = c;
    // Three layers of 10 % each pile up to about 27 % where they overlap, since 1 - 0.9 * 0.9 *
    // 0.9 = 0.271.
    shadow.setAlphaF(0.3 / 3);
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(shadow);
        p.drawRoundedRect(sw.adjusted(-i, -i + 2, i, i + 2), 12 + i, 12 + i);
    }
    p.setBrush(c);
    p.drawRoundedRect(sw, 12, 12);
    p.drawPixmap(QRectF(sw.center().x() - 14, sw.center().y() - 14, 28, 28).toRect(),
                 Icons::pixmap(m_option.icon, Qt::white, 28));

    // texts
    const qreal tx = sw.right() + 16;
    // The texts end 8 before the mark: they stop 52 short of the card's right edge, and the mark
    // begins 44 short of it. In a widget 440 wide this leaves 294.
    const qreal tw = card.right() - 16 - 24 - 12 - tx;
    QFont name = font();
    name.setPointSizeF(font().pointSizeF() * 1.15);
    name.setWeight(QFont::Bold);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.9);
    const QFontMetricsF fmName(name), fmSmall(small);
    const qreal total = fmName.height() + 4 + fmSmall.height() + 4 + fmSmall.height();
    qreal y = card.center().y() - total / 2;
    p.setFont(name);
    p.setPen(m_selected ? c : QColor(0, 0, 0, 222));
    p.drawText(QRectF(tx, y, tw, fmName.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fmName.elidedText(m_option.nameTh, Qt::ElideRight, tw));
    y += fmName.height() + 4;
    QFont en = small;
    en.setWeight(QFont::Medium);
    p.setFont(en);
    p.setPen(QColor(0x75, 0x75, 0x75));
    p.drawText(QRectF(tx, y, tw, fmSmall.height()), Qt::AlignLeft | Qt::AlignVCenter, m_option.nameEn);
    y += fmSmall.height() + 4;
    p.setFont(small);
    p.setPen(QColor(0x9E, 0x9E, 0x9E));
    p.drawText(QRectF(tx, y, tw, fmSmall.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fmSmall.elidedText(m_option.description, Qt::ElideRight, tw));

    // selection mark
    const QRectF mark(card.right() - 16 - 28, card.center().y() - 14, 28, 28);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(mark);
        p.drawPixmap(mark.adjusted(4, 4, -4, -4).toRect(), Icons::pixmap(QStringLiteral("check"), Qt::white, 20));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 2));
        p.drawEllipse(mark.adjusted(3, 3, -3, -3));
    }
}
