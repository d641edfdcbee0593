#include "Icons.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// The logo is drawn in code, as :/assets/images/logo.svg draws it: the first
// window shows it, and Qt Svg need not be loaded for that.
namespace Icons {

QPixmap logo(int size, qreal dpr)
{
    if (dpr <= 0)
        dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture's own square is 128 units wide.
    const qreal scale = size * dpr / 128.0;
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);

    QLinearGradient ground(4, 4, 124, 124);
    ground.setColorAt(0, QColor(0xA7, 0x34, 0x49));
    ground.setColorAt(1, QColor(0x83, 0x14, 0x2C));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 28, 28);

    // A cloche over a plate.
    p.setBrush(Qt::white);
    QPainterPath cloche(QPointF(30, 82));
    cloche.arcTo(QRectF(30, 48, 68, 68), 180, -180);
    cloche.closeSubpath();
    p.drawPath(cloche);
    p.drawEllipse(QPointF(64, 42), 5, 5);
    p.drawRoundedRect(QRectF(22, 86, 84, 8), 4, 4);

    // Its shine: an arc of radius 22 from (44, 72) to (58, 54).
    const QPointF centre(65.852, 74.551);
    const QRectF circle(centre - QPointF(22, 22), QSizeF(44, 44));
    QPainterPath shine;
    shine.arcMoveTo(circle, 173.34);
    shine.arcTo(circle, 173.34, -62.43);
    p.setOpacity(0.35);
    QPen pen(QColor(0x83, 0x14, 0x2C), 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shine);
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon logoIcon()
{
    // The sizes a window manager asks for.
    QIcon i;
    for (int size : {16, 32, 64, 128})
        i.addPixmap(logo(size, 1.0));
    return i;
}

} // namespace Icons
