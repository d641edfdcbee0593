#pragma once
// The screens of this subsystem, registered once with the home menu.
namespace catalogue {
void registerScreens();
}
