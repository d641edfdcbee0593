#pragma once
// The save journal at the app's quit (AppStart.cpp's brontel_stop): every
// journal file open commits and closes, while main still holds the one-app
// lock. A later use opens it again.
namespace journal::store {

void closeAll();

} // namespace journal::store
