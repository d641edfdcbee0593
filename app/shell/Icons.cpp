#include "Icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace Icons {

QPixmap pixmap(const QString &name, const QColor &color, int size, qreal dpr)
{
    QSvgRenderer svg(QStringLiteral(":/assets/icons/%1.svg").arg(name));
    QPixmap pm(QSize(size, size) * dpr);
    pm.fill(Qt::transparent);
    if (!svg.isValid())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon icon(const QString &name, const QColor &color, int size)
{
    QIcon i;
    i.addPixmap(pixmap(name, color, size));
    return i;
}

QPixmap logo(int size, qreal dpr)
{
    if (dpr <= 0)
        dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QSvgRenderer svg(QStringLiteral(":/assets/images/logo.svg"));
    QPixmap pm(QSize(size, size) * dpr);
    pm.fill(Qt::transparent);
    if (!svg.isValid())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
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
