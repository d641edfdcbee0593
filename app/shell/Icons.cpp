/*
 * Renders a named SVG resource into a transparent square pixmap and recolours it, so the file
 * gives the shape and the caller the colour.
 */
#include "Icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace Icons {

namespace {

// The SVG drawn on a transparent square; then `tint`, when given, fills its shape.
QPixmap drawSvg(const QString &path, int size, qreal dpr, const QColor *tint)
{
    QSvgRenderer svg(path);
    QPixmap pm(QSize(size, size) * dpr);
    pm.fill(Qt::transparent);
    if (!svg.isValid())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    if (tint) {
        // SourceIn keeps the alpha already drawn and replaces its colour, so smooth edges stay
        // smooth.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pm.rect(), *tint);
    }
    p.end();
    // Set after painting, which ran in raw pixels: size 24 at dpr 2 paints 48 pixels.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

} // namespace

QPixmap pixmap(const QString &name, const QColor &color, int size, qreal dpr)
{
    return drawSvg(QStringLiteral(":/assets/icons/%1.svg").arg(name), size, dpr, &color);
}

QIcon icon(const QString &name, const QColor &color, int size)
{
    QIcon i;
    i.addPixmap(pixmap(name, color, size));
    return i;
}

} // namespace Icons
