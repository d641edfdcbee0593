#include "ReportsScreens.h"

#include "shell/ScreenRegistry.h"

namespace reports {

void registerScreens()
{
}

} // namespace reports
