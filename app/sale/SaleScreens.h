#pragma once
// The screens of this subsystem, registered once with the home menu.
namespace sale {
void registerScreens();
// The app's start: counter sales a closed app left unfinished are settled,
// table bills left with their receipt stored are finished (their receipts
// print), and what was done is told above every screen.
void settleAtStart();
}
