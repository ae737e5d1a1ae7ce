#pragma once
// Layouts of the mode menu and of the daily reward pop-up, in reference units. Build them
// under a hidden canvas and show it afterwards, so each behaviour wakes with its scene data.
#include "app/layouts/UiKit.h"

class DailyRewardView;
class ModeView;

namespace app {

class Settings;

// The menu: grown-up buttons, the language button and the coin count along the top, the
// picture packs in two rows, the photo and builder shortcuts and the drawing game below.
// `_modeButtons` holds an entry for every mode; modes without an icon keep a hidden entry.
ModeView* BuildModeMenu(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
DailyRewardView* BuildDailyReward(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
