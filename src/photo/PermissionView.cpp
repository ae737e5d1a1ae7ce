/*
 * Fills the pop-up's labels each time it loads and wires its two buttons. The play button leaves
 * for the app's settings page through the grown-up gate, whose callback also removes the pop-up;
 * the close button removes it at once.
 */
#include "photo/PermissionView.h"

#include "core/AnimationManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"

void PermissionView::Awake() {
  if (_playButton) _playButton->onClick.AddListener([this] { Play_Clicked(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { Close_Clicked(); });
}

void PermissionView::OnViewLoad() {
  AView::OnViewLoad();
  const LocalizationManager& local = *GameManager::local;
  struct Line {
    engine::Text* text;
    const char* prefix;
    const char* key;
  };
  for (const Line& line :
       {Line{_accessDeniedText, "", "access_denied"}, Line{_pressPlayText, "", "go_to_setting"},
        Line{_allowCameraText, "1. ", "allow_camera"}, Line{_allowStorageText, "2. ", "allow_storage"}}) {
    // A label left unassigned in the scene is skipped, and the others still fill.
    if (!line.text) continue;
    line.text->text = line.prefix + local.GetLocalizedValue(line.key);
    local.SetFont(line.text);
  }
}

void PermissionView::Play_Clicked() {
  // The system settings are outside the app: behind the gate like every other way out.
  GrownUpPopup::AskGrownUp([this] {
    engine::DeviceServices::Current().OpenAppSettings();
    // The gate answers later, when another view may be current. RemovePopUpView is not told which
    // view to remove, so it runs only while this one is current.
    if (GameManager::view->CurrentView() == this) GameManager::view->RemovePopUpView(true);
  });
  PlayButtonFeedback(_playButton);
}

void PermissionView::Close_Clicked() {
  GameManager::view->RemovePopUpView(true);
  if (_closeButton) GameManager::anim->PlayButtonTap(&_closeButton->rectTransform(), 0.88f, 0.18f);
}
