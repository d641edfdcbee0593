#pragma once
// What the till says at its start about its own save journal: a journal
// file found unreadable and kept aside (an unfinished document may be in
// it), a journal that cannot be written now. Said on whatever screen comes
// first after the start (the sign-in screen, or the home page when the
// start screen signs the remembered user in), and a kept-aside file's
// notice again at each start until a screen has shown it.

#include <QStringList>

namespace startnotices {

// The notices to show now: this start's (asked of the journal once) and
// those of earlier starts never shown. Kept in a file beside the
// preferences (Brontel.notices) until shown() is called with them.
QStringList pending();
// Where they are kept.
QString keptFile();
// A screen showed them: not said again.
void shown(const QStringList &notices);
// The next pending() asks the journal again, as a new start of the app does.
void newStart();

} // namespace startnotices
