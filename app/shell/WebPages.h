#pragma once
// Whether an embedded web page can start here. The browser engine refuses to
// start as root with its sandbox on and takes the whole app down with it, so
// a root session without the sandbox switched off explicitly
// (QTWEBENGINE_DISABLE_SANDBOX=1 or --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS) shows no embedded page.

namespace webpages {

bool usable();

} // namespace webpages
