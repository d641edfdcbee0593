#pragma once
// A test's hand on the real app: brontel_driven is the app's own main with
// this built in (BRONTEL_APP_DRIVER). Commands come on standard input, one
// a line, and are done in order, each once the screen it needs is up:
//   signin <user> <password>   types them on the sign-in screen, presses Sign in
//   signout                    the home page's menu: Sign out, then Yes
//   close                      closes the window, as its close button does
//   wmclose                    asks it to close as a window manager does (on X11)
//   click <name>               clicks the visible, enabled button of that object name
//   tap <list> <text>          taps the row of the visible list <list> whose text holds <text>
//   wait <name> [<rows>]       waits for a visible widget of that name (a list: holding that many
//                              rows); says "driver: shown <name>"
//   texts <name>               says "driver: text <accessible name>" for each visible widget of
//                              that name, then "driver: texts <name> done"
//   press <name>               a tap through the window system on that button (or the first
//                              button inside that widget); says "driver: pressed <name>: clicked"
//                              or "...: nothing" when the tap did nothing
// Each time the home page or the sign-in screen is shown it says so on
// standard error when it differs from the last one: "driver: page HomePage",
// "driver: page LoginScreen".
namespace appdriver {

void install();

} // namespace appdriver
