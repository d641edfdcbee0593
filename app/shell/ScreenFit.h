#pragma once
// Windows and dialogs on the part of the screen the user can see: a
// terminal's screen is often smaller than the window a dialog was laid out
// for, and a row below the screen's edge can never be reached.

#include <QRect>

class QWidget;

namespace screenfit {

// The area of the screen the user sees of `w`'s window: the window's frame
// clipped to its screen's available area (the screen's area without a window).
QRect visibleArea(const QWidget *w);
// Shrinks the top-level `w` to `area` where it is larger and moves it inside.
void keepInside(QWidget *w, const QRect &area);
// From now on every dialog, once it has placed itself, is kept inside the
// visible area of the window it belongs to.
void install();

} // namespace screenfit
