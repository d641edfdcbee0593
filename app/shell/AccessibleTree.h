#pragma once
// What Qt's own accessible interfaces get wrong for this app, mended where
// the tree is built:
// - Qt leaves popup windows (menus) out of the application's accessible
//   children, so screen readers and automation walking the tree never reach
//   an open menu. The application lists the visible popups after the windows.
// - Qt's interface for scroll areas hands out a child by index without
//   checking the index, so a client asking for a child the area no longer
//   has (its count went stale when a scroll bar hid) made the app read past
//   a list and die. Scroll areas get an interface of their own that answers
//   such a question with no child.

namespace accessibletree {

// Installs the mended interfaces. The app's `Application` calls it in its
// constructor, before any widget exists; a program with a QApplication of
// its own (a test) calls it before its first widget.
void install();

} // namespace accessibletree
