#pragma once
// The pop-up shown when the player has refused the camera or the photos for good: it says
// that access was denied, lists what to allow ("1. " the camera, "2. " the photos and files)
// and offers to open the app's page in the system settings, where permissions are granted,
// once a grown-up has passed the parental gate.
#include "core/AView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PermissionView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _playButton = nullptr;  // opens the settings page
  engine::Button* _closeButton = nullptr;
  engine::Text* _accessDeniedText = nullptr;
  engine::Text* _pressPlayText = nullptr;
  engine::Text* _allowCameraText = nullptr;
  engine::Text* _allowStorageText = nullptr;

  EView View() const override { return PERMISSION; }
  EViewType Type() const override { return POPUP; }
  // Fills the four texts in the current language.
  void OnViewLoad() override;

  void Play_Clicked();
  void Close_Clicked();

 protected:
  void Awake() override;
};
