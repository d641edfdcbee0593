#include "CheckoutScreens.h"

#include "shell/ScreenRegistry.h"

namespace checkout {

void registerScreens()
{
}

} // namespace checkout
