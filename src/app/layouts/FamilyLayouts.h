#pragma once
// Layouts of the parental gate and of the start-up, language, quit and rate screens, in
// reference units. Build them under a hidden canvas (or hidden screen objects) and show it
// afterwards, so each behaviour wakes with its scene data set.
#include "app/layouts/UiKit.h"

class GrownUpPopup;
class LandingPageView;
class LanguageView;
class QuitView;
class RateView;
class SettingsView;
class SplashView;
class WelcomeView;

namespace app {

class Settings;

// The gate's object (stretched over the canvas) with its panel as first child, hidden; hand
// the panel to GameManager::grownUpPanel.
GrownUpPopup* BuildGrownUpGate(engine::GameObject& canvas, UiKit& kit);
SplashView* BuildSplash(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
WelcomeView* BuildWelcome(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
LanguageView* BuildLanguage(engine::GameObject& canvas, UiKit& kit);
QuitView* BuildQuit(engine::GameObject& canvas, UiKit& kit);
RateView* BuildRate(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
SettingsView* BuildSettings(engine::GameObject& canvas, UiKit& kit, const Settings& settings);
// The promoted apps come from catalogues/moreapps.json.
LandingPageView* BuildLandingPage(engine::GameObject& canvas, UiKit& kit, const Settings& settings);

}  // namespace app
