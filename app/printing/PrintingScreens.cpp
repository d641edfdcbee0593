#include "PrintingScreens.h"

#include "shell/ScreenRegistry.h"

namespace printing {

void registerScreens()
{
}

} // namespace printing
