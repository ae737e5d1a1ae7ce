#pragma once
// The first full screen. Before its first frame it counts the start (10 coins on the very
// first one), shows the version and loads the saved language's texts; `_splashScreenTime`
// seconds later it opens the landing page, once what loads behind it (the sounds, the other
// screens' pictures) is done.
#include <functional>
#include <string>

#include "core/AView.h"

namespace engine {
class Text;
}

class SplashView : public AView {
 public:
  static constexpr int kFirstStartCoins = 10;

  // [SECTION] Scene data
  engine::Text* _versionText = nullptr;
  float _splashScreenTime = 5.0f;
  std::string versionName = PB_VERSION;  // the build's version name
  // Finishes what loads behind the splash (the other screens' pictures) before it leaves.
  std::function<void()> _finishLoading;

  EView View() const override { return SPLASH; }
  EViewType Type() const override { return FULL; }

  // "v" directly followed by the version name.
  void AssignVersionToText();
  // Loads the texts of the saved language.
  void LoadLocalizationJson();
  // Opens the landing page, which leads on to the mode menu.
  void LoadModeView();

 protected:
  void Start() override;
};
