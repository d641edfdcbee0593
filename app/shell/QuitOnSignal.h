#pragma once
// SIGTERM (a shutdown, a service manager), SIGINT (Ctrl+C) and SIGHUP (its
// terminal gone) end the app by its normal quit path, as closing its window
// does: the handler only writes the signal to a pipe, and the event loop,
// reading it, leaves with exit code 0. What main does after the loop (the
// preferences written, the journal closed, then the one-app lock let go)
// runs as on any quit.
namespace quitonsignal {

// Once, after the application object is made.
void install();

} // namespace quitonsignal
