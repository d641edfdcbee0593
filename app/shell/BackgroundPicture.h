#pragma once
#include <QPixmap>
#include <QRect>

class QPainter;

// The shared background picture of the screen frames.
namespace BackgroundPicture {
const QPixmap &pixmap();
// Scaled to cover `area`, pinned to its left, top and bottom.
void paint(QPainter &p, const QRect &area);
} // namespace BackgroundPicture
