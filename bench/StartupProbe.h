#pragma once
// Start-up probe for bench_startup's children: prints "window" on stdout when
// the first window is exposed, then, once `ready()` holds (or at once), the
// resident memory as "rss <kB>" and quits.

#include <functional>

namespace startupProbe {

void watch(std::function<bool()> ready = {});

} // namespace startupProbe
