#include "StockScreens.h"

#include "shell/ScreenRegistry.h"

namespace stock {

void registerScreens()
{
}

} // namespace stock
