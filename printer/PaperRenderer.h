#pragma once
#include "EscPosDecoder.h"
#include <QImage>

// Lays the items of one job out on a strip of paper, as the printer would:
// rasters at their alignment, text lines in a 12 x 24 dot cell font, blank
// lines for feeds and a grey dashed mark where the knife cut.
class PaperRenderer
{
public:
    static constexpr int charWidth = 12;
    static constexpr int lineHeight = 24;
    static constexpr int feedHeight = 30;
    static constexpr int cutHeight = 9;

    // paperDots 0: as wide as the widest raster or text line, at least 384.
    static QImage render(const QList<PaperItem> &items, int paperDots = 0);
};
