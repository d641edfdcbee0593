#pragma once
// Start-up probe for bench_startup's children: prints "window <kB>" on stdout
// once the first window has painted its first frame (with the resident memory
// then), and, once `ready()` holds (or at once), the resident memory as
// "rss <kB>", and quits.

#include <functional>

namespace startupProbe {

void watch(std::function<bool()> ready = {});

} // namespace startupProbe
