#include "CatalogueScreens.h"

#include "shell/ScreenRegistry.h"

namespace catalogue {

void registerScreens()
{
}

} // namespace catalogue
