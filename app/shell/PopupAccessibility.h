#pragma once
// Qt leaves popup windows (menus) out of the application's accessible
// children, so screen readers and automation walking the tree never reach an
// open menu. install() lists the visible popups after the windows.

namespace popupaccessibility {

void install();

} // namespace popupaccessibility
