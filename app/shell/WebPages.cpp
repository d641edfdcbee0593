/*
 * Allows embedded pages for a non-root user, and for root only when an environment variable turns
 * the sandbox off.
 */
#include "WebPages.h"

#include <QString>

#include <unistd.h>

namespace webpages {

bool usable()
{
    if (::geteuid() != 0)
        return true;
    if (qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") == QLatin1String("1"))
        return true;
    return qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

} // namespace webpages
