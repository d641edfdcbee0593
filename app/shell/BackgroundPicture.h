#pragma once
#include <QPixmap>
#include <QRect>

class QPainter;

// The shared background picture of the screen frames.
namespace BackgroundPicture {
// The picture scaled to cover `size` (aspect kept, the excess beyond it).
// Decoded at that size and kept for the last size asked: the full picture
// is larger than most terminals' screens and would stay in memory for nothing.
QPixmap covering(const QSize &size);
// Scaled to cover `area`, pinned to its left, top and bottom.
void paint(QPainter &p, const QRect &area);
} // namespace BackgroundPicture
