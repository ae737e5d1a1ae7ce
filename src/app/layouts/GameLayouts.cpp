#include "app/layouts/GameLayouts.h"

#include <string>

#include "app/layouts/Palette.h"
#include "core/RefusalSign.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameView.h"

namespace app {
namespace {

constexpr glm::vec2 kButtonSize{kGameButtonSide, kGameButtonSide};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kSpinnerSize{256.0f, 256.0f};

// A full-screen layer of the sky colour that takes every touch on it.
engine::GameObject* SkyLayer(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* layer = UiKit::Stretch(parent, name);
  layer->AddComponent<engine::Image>()->color = kSky;
  return layer;
}

}  // namespace

GameView* BuildGameView(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* screen = UiKit::Stretch(canvas, "GameView");
  screen->SetActive(false);
  auto* group = screen->AddComponent<engine::CanvasGroup>();
  SkyLayer(*screen, "Background");

  auto* view = screen->AddComponent<GameView>();
  view->_canvasGroup = group;
  view->_backButton =
      kit.AnchoredButton(*screen, "Back", "btn_back", kTopLeft, {kGameButtonInset, -kGameButtonInset}, kButtonSize);
  view->_hintButton = kit.AnchoredButton(*screen, "Hint", "btn_hint_off", kTopRight,
                                         {-kGameButtonInset, -kGameButtonInset}, kButtonSize);
  view->_restartButton = kit.AnchoredButton(*screen, "Replay", "btn_replay", kBottomRight,
                                            {-kGameReplayInset, kGameButtonInset}, kButtonSize);
  view->_nextButton =
      kit.AnchoredButton(*screen, "Next", "btn_next", kBottomRight, {-kGameButtonInset, kGameButtonInset}, kButtonSize);
  view->_hintButtonImage = view->_hintButton->gameObject()->GetComponent<engine::Image>();
  view->_showingHint = kit.Sprite("btn_hint_on");
  view->_notShowingHint = view->_hintButtonImage->sprite;
  // A hint with nothing left to show is refused with the sign, never sold.
  view->_hintRefusal = kit.RefusalMark(*view->_hintButton->gameObject());

  engine::GameObject* loading = SkyLayer(*screen, "Loading");
  kit.Picture(*loading, "Spinner", "loading", {0.0f, 0.0f}, kSpinnerSize)->raycastTarget = false;
  view->_loading = loading;
  // The buttons keep clear of notches; the background and the loading overlay fill the screen.
  UiKit::KeepInSafeArea(*screen, {"Background", "Loading"});
  return view;
}

}  // namespace app
