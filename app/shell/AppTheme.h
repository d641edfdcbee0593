#pragma once
#include "ThemeColors.h"

#include <QPalette>
#include <QString>

// The whole application's look is derived here, from one palette.
namespace AppTheme {

QPalette palette(const ThemeColors &colors);
QString styleSheet(const ThemeColors &colors);
// Fusion style, the palette and the style sheet on the running application.
void apply(const ThemeColors &colors);
// Fusion style and the palette alone: the start page needs no more, and the
// style sheet (parsed, then matched against every widget) waits for apply().
void applyPalette(const ThemeColors &colors);

// Loads the font weights in use from :/fonts and makes Kanit (Loma as
// fallback) the application font, so Thai keeps its stacked tone marks.
void loadFonts();
// The same in two parts: what the start screen draws with (and the
// application font), and the other weights, loaded once it has painted.
// Until then the application font takes no glyphs from other fonts: the
// start page's texts are all in Kanit, and finding the fallbacks is a
// search of every font on the system per weight.
void loadFirstWindowFonts();
void loadOtherFonts();

// Colour as a style sheet value with its alpha: "rgba(r,g,b,a)".
QString css(const QColor &c);

} // namespace AppTheme
