/*
 * Draws a three-quarter arc that a timer turns by 30 degrees every 50 ms, a full turn in 600 ms.
 * The timer runs only between the show and hide events, so a hidden spinner causes no repaints.
 */
#include "Spinner.h"

#include "shell/DynamicThemeManager.h"

#include <QPainter>

Spinner::Spinner(QWidget *parent, int size, QColor color) : QWidget(parent), m_color(color)
{
    setFixedSize(size, size);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = m_color.isValid() ? m_color : DynamicThemeManager::instance().colors().primary;
    p.setPen(QPen(c, std::max(2, width() / 10), Qt::SolidLine, Qt::RoundCap));
    const int m = width() / 8;
    // Qt counts angles in sixteenths of a degree, anticlockwise; the minus makes the arc turn
    // clockwise. At size 36 the inset is 4 and the pen 3, so the stroke is not cut off.
    p.drawArc(rect().adjusted(m, m, -m, -m), -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent *) { m_timer.start(); }
void Spinner::hideEvent(QHideEvent *) { m_timer.stop(); }
