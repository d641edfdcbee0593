// A module as another build of the app makes one: the same entry point, a
// build id of its own. The app must refuse it before its code runs.
#include <QtGlobal>

#include <cstdio>

extern "C" Q_DECL_EXPORT __attribute__((section(".brontel.build"), used)) const char brontel_build_id[] =
    BRONTEL_BUILD_ID;

namespace {
// Runs when the module is loaded at all.
const int g_loaded = [] {
    std::fprintf(stderr, "other build: loaded\n");
    return 1;
}();
} // namespace

extern "C" Q_DECL_EXPORT void brontel_start(void *)
{
    std::fprintf(stderr, "other build: started %d\n", g_loaded);
}
