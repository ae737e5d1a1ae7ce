/*
 * Turns one press of the back key into a tap on a button that is already there. PressBack goes
 * from the topmost layer down: the grown-up popup, the promotion scene, then the view that
 * ViewManager calls current. A visible popup or ad settles the press even when its button cannot
 * be tapped. For the current view it asks the table of BackButtons, whose functions cast the view
 * to its own class and hand out one of its buttons. Tap then fires that button's onClick, so the
 * button's own listeners do the work.
 */
#include "app/BackKey.h"

#include "builder/PlayCapturedPanel.h"
#include "builder/SceneBuilderUI.h"
#include "builder/SceneChooserView.h"
#include "builder/UnlockSceneView.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "family/AdInHouseUI.h"
#include "family/GrownUpPopup.h"
#include "family/LandingPageView.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/GameView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/UnlockView.h"
#include "photo/GalleryCameraView.h"
#include "photo/PermissionView.h"
#include "progress/DailyRewardView.h"
#include "views/DeleteView.h"
#include "views/LanguageView.h"
#include "views/LevelView.h"
#include "views/ParentsCornerView.h"
#include "views/QuitView.h"
#include "views/RateView.h"
#include "views/SettingsView.h"
#include "views/WelcomeView.h"

namespace app {
namespace {

template <typename Screen, engine::Button* Screen::*button>
engine::Button* Field(AView* screen) {
  // A view of another class gives null here, which Tap turns into an unanswered press instead of
  // reading a member that is not there.
  auto* typed = dynamic_cast<Screen*>(screen);
  return typed ? typed->*button : nullptr;
}

// Taps `button` for the key when it is there to be tapped: shown and taking input.
bool Tap(engine::Button* button) {
  // The null test must come first, as the other two go through the pointer.
  if (!button || !button->gameObject()->ActiveInHierarchy() || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  return true;
}

}  // namespace

// Built on the first call and kept. PressBack compares iterators from two separate calls, which
// works because both return the same map.
const std::map<EView, BackButtonOf>& BackButtons() {
  static const std::map<EView, BackButtonOf> buttons = {
      {GAME, Field<GameView, &GameView::_backButton>},
      {LANGUAGE, Field<LanguageView, &LanguageView::_selectButton>},
      {LEVEL, Field<LevelView, &LevelView::_modeButton>},
      {SETTINGS, Field<SettingsView, &SettingsView::_closeButton>},
      {NEXT_PUZZLE, Field<NextPuzzleView, &NextPuzzleView::_closeButton>},
      {GALLERY_CAMERA, Field<GalleryCameraView, &GalleryCameraView::_closeButton>},
      {DAILY_REWARD, Field<DailyRewardView, &DailyRewardView::_closeButton>},
      // The reward has no way back but on: collecting it (it is credited already).
      {GAME_END, Field<GameEndView, &GameEndView::_collectButton>},
      {UNLOCK, Field<UnlockView, &UnlockView::_closeButton>},
      {WELCOME, Field<WelcomeView, &WelcomeView::_playButton>},
      {QUIT, Field<QuitView, &QuitView::_noButton>},
      {RATE, Field<RateView, &RateView::_laterButton>},
      {PERMISSION, Field<PermissionView, &PermissionView::_closeButton>},
      {SCENE_CHOOSER, Field<SceneChooserView, &SceneChooserView::_closeButton>},
      {LANDING, Field<LandingPageView, &LandingPageView::_closeButton>},
      {UNLOCK_SCENE, Field<UnlockSceneView, &UnlockSceneView::_closeButton>},
      {DELETE, Field<DeleteView, &DeleteView::_noButton>},
      // The corner's open question says no first; then the corner closes.
      {PARENTS_CORNER,
       [](AView* screen) -> engine::Button* {
         // The question is read at each press, so this one view can answer with two different
         // buttons; a Field row always gives the same one.
         auto* corner = dynamic_cast<ParentsCornerView*>(screen);
         if (!corner) return nullptr;
         return corner->question != ParentsCornerView::Question::None ? corner->_noButton : corner->_closeButton;
       }},
  };
  return buttons;
}

bool PressBack(engine::World& world) {
  // The popup is closed by a direct call and not by a tap, so the button sound has to be played
  // here.
  if (GrownUpPopup::IsShown() && GrownUpPopup::instance) {
    GrownUpPopup::instance->CloseButtonClick();
    GameManager::aud->PlayButtonSound();
    return true;
  }
  // A visible ad ends the search: if its close button refuses the tap, the result is false and the
  // view underneath is not touched.
  if (engine::Scene* promotion = world.GetScene("Promotion"))
    if (auto* ad = promotion->Root().GetComponentInChildren<AdInHouseUI>(); ad && ad->gameObject()->ActiveInHierarchy())
      return Tap(ad->_closeButton);
  ViewManager* views = GameManager::view;
  // Tested before the current view is looked at, so a second quick press during the change taps
  // nothing.
  if (views->IncomingFullView()) return false;
  AView* current = views->CurrentView();
  if (!current) return false;
  // A pop-up over the builder has another type, skips this block and is answered by its own row,
  // so it goes before the builder does.
  if (current->Type() == FULL) {
    // The scene builder plays over the grid: its own panels, then its back button.
    if (engine::Scene* builder = world.GetScene(SceneBuilderUI::kSceneName)) {
      if (auto* panel = builder->Root().GetComponentInChildren<PlayCapturedPanel>();
          panel && panel->gameObject()->ActiveInHierarchy())
        return Tap(panel->_noButton);
      // Without a SceneBuilderUI in the scene, the press goes on to the current view's row.
      if (auto* ui = builder->Root().GetComponentInChildren<SceneBuilderUI>()) return Tap(ui->_backButton);
    }
    // The menu has no back button: back leaves it for the landing page, the way out.
    if (current->View() == MODE) {
      // MODE has no row in the table, so it must be caught before the lookup.
      views->LoadView(LANDING);
      GameManager::aud->PlayButtonSound();
      return true;
    }
  }
  auto found = BackButtons().find(current->View());
  // A view without a row gives false; the && keeps the end iterator from being used.
  return found != BackButtons().end() && Tap(found->second(current));
}

}  // namespace app
