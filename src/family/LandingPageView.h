#pragma once
// The first menu after the splash: play leads to the mode menu, close asks whether to quit,
// and a row of the maker's other apps opens each app's store page behind the parental gate.
//
// The row is built once, before the page's first frame, and stays for the run; every load of
// the page starts the menu music.
#include <memory>
#include <string>
#include <vector>

#include "core/AView.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
}  // namespace engine

// One promoted app.
struct GameAppData {
  std::shared_ptr<engine::Sprite> icon;
  std::string androidURL;  // its store page
  const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
  const std::string& AndroidURL() const { return androidURL; }
};

// The list of promoted apps, in the order they are shown.
struct GameAppListSO {
  std::vector<GameAppData> gameAppData;
  const std::vector<GameAppData>& GameAppDataCollection() const { return gameAppData; }
};

class LandingPageView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _playButton = nullptr;
  engine::Button* _closeButton = nullptr;
  // One icon button: the copy's root carries the icon's Image and the Button.
  engine::Prefab moreAppButton;
  engine::GameObject* content = nullptr;  // the row that receives the copies, left to right
  float iconSpacing = 260.0f;             // from one icon's centre to the next
  GameAppListSO _moreGamesAndroid;

  // [SECTION] State
  GameAppListSO _moreGames;  // the list in use

  EView View() const override { return LANDING; }
  EViewType Type() const override { return FULL; }
  void OnViewLoad() override;

  void LoadLandingView();
  void LodeModeView();
  void LodeCloseView();
  void MoreAppsPanal();
  // The icons built so far (one per entry of the list in use).
  const std::vector<engine::Button*>& AppButtons() const { return appButtons; }

 protected:
  void Start() override;

 private:
  void OpenBehindGate(const std::string& url);
  std::vector<engine::Button*> appButtons;
};
