#pragma once
// The back key: Escape on the desktop, the system back button on Android. A press does what
// the back or close button of whatever is on top does, as if that button were tapped (with its
// tap effect and sound):
//   the parental gate           closes it
//   the promotion pop-up        its close button
//   the current pop-up          its close (or no, later, play...) button, per screen below
//   the scene builder           its back button (to the grid)
//   the current full screen     its back button: the game to the grid, the grid to the menu,
//                               the menu to the landing page, the landing page's close button
//                               opens the quit question
// A press while a full screen slides in, or on a screen with no such button (the splash),
// does nothing.
#include <functional>
#include <map>

#include "core/EView.h"

namespace engine {
class Button;
class World;
}  // namespace engine
class AView;

namespace app {

// Per screen, the button whose tap the back key repeats (null: the key does nothing there).
using BackButtonOf = engine::Button* (*)(AView* screen);
const std::map<EView, BackButtonOf>& BackButtons();

// One press of the back key in `world`. False when nothing answered it.
bool PressBack(engine::World& world);

}  // namespace app
