#include "AdminScreens.h"

#include "shell/ScreenRegistry.h"

namespace admin {

void registerScreens()
{
}

} // namespace admin
