#pragma once
// The save journal at the app's quit (AppStart.cpp's brontel_stop): every
// journal file open commits and closes, while main still holds the one-app
// lock. A later use opens it again.
namespace journal::store {

void closeAll();
// The app closes the journal itself (closeAll, after its saves in flight
// have finished and its screens have gone): the close at the end of the
// event loop, which serves programs without that quit path, is left out.
void closedByTheApp();

} // namespace journal::store
