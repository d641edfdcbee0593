#pragma once
// A wheel turned over a form scrolls the form. A closed combo box or a spin
// box the user has not tapped into leaves the wheel to the page around it:
// otherwise scrolling down a form past a combo box changes its choice on the
// way (a user's start-up screen became "About") and nobody sees it happen.
// Once tapped into (it has the focus), the box takes the wheel as usual.

namespace formwheel {

// From now on, for every combo box and spin box of the application. Once.
void install();

} // namespace formwheel
