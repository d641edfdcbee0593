#pragma once
// A preference changed for one test case and put back when the case ends
// (UndoOnExit). For tests that link the app; the fixture's own tests do not.
#include "UndoOnExit.h"
#include "shell/PreferenceStore.h"

#include <optional>

namespace brontel::test {

// Sets one preference now; its old value comes back (or it goes again when
// it had none) when the returned guard ends or is undone.
template <typename T>
UndoOnExit changedPreference(const prefs::Key<T> &key, const std::type_identity_t<T> &value)
{
    const std::optional<T> old = prefs::stored(key);
    prefs::set(key, value);
    return UndoOnExit([&key, old] {
        if (old)
            prefs::set(key, *old);
        else
            prefs::remove(key);
    });
}

} // namespace brontel::test
