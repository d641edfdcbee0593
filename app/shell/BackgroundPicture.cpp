#include "BackgroundPicture.h"

#include <QPainter>

namespace BackgroundPicture {

const QPixmap &pixmap()
{
    static const QPixmap pm(QStringLiteral(":/assets/images/bg_home_page_red.jpg"));
    return pm;
}

void paint(QPainter &p, const QRect &area)
{
    const QPixmap &pm = pixmap();
    if (pm.isNull() || area.isEmpty())
        return;
    const QSize scaled = pm.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    p.save();
    p.setClipRect(area);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(area.topLeft(), scaled), pm);
    p.restore();
}

} // namespace BackgroundPicture
