#pragma once
// The screens of this subsystem, registered once with the home menu.
namespace printing {
void registerScreens();
}
