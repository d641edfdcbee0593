#include "Icons.h"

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

} // namespace Icons
