#pragma once
#include "PreferenceStore.h"

#include <QString>

// Built-in values used when the preference store has no key at all.
namespace defaults {
// Where the stand-in shop service listens; a stored ServerName always wins.
inline const QString serverName = prefs::ServerName.fallback();
inline const QString cloudId = prefs::CloudID.fallback();

// The preferences, or the built-in values when the key was never stored (a
// stored "" stays "").
inline QString storedServerName() { return prefs::get(prefs::ServerName); }
inline QString storedCloudId() { return prefs::get(prefs::CloudID); }
} // namespace defaults
