/*
 * Decodes the background at the size a frame needs and paints it clipped to that frame's area.
 * covering() keeps a single picture for all callers, so frames of different sizes painted in turn
 * decode it again each time.
 */
#include "BackgroundPicture.h"

#include <QImageReader>
#include <QPainter>

namespace BackgroundPicture {

QPixmap covering(const QSize &size)
{
    static QSize cachedFor;
    static QPixmap cached;
    if (size.isEmpty())
        return {};
    if (size == cachedFor)
        return cached;
    QImageReader reader(QStringLiteral(":/assets/images/bg_home_page_red.jpg"));
    const QSize full = reader.size();
    if (!full.isValid())
        return {};
    // A 1000x500 picture for an 800x600 area is decoded at 1200x600; paint() then clips the extra
    // 400 pixels on the right.
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding));
    cached = QPixmap::fromImage(reader.read());
    cachedFor = size;
    return cached;
}

void paint(QPainter &p, const QRect &area)
{
    if (area.isEmpty())
        return;
    const QPixmap pm = covering(area.size());
    if (pm.isNull())
        return;
    p.save();
    p.setClipRect(area);
    p.drawPixmap(area.topLeft(), pm);
    p.restore();
}

} // namespace BackgroundPicture
