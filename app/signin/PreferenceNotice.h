#pragma once
// Tells the cashier, over whatever screen is up, when the till's settings
// could not be written (a full disk, a folder not writable): the values set
// stay in use in this run, but would be lost at the next start.

#include <QString>

namespace prefsnotice {

// What the cashier reads: the folder, the disk's fault, what to do.
QString notStoredText();
// Shows notStoredText() in a message over the app's window whenever the
// preference store starts failing to write. Once for the app; later calls
// do nothing.
void install();

} // namespace prefsnotice
