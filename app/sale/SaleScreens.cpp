#include "SaleScreens.h"

#include "shell/ScreenRegistry.h"

namespace sale {

void registerScreens()
{
}

} // namespace sale
