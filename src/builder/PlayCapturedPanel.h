#pragma once
// The camera's confirmation panel: shows the captured picture and asks "play?". Yes stores a
// 650 × 600 copy as the next picture of the current mode's folder, closes the builder scene and
// starts the picture as a new level; No hides the panel and leaves the camera as it was.
//
// The level arrays hold ModeCompletionData::kLevelCount levels per mode. Once a mode has that
// many, a further capture is still played (as a level beyond the arrays, so nothing is
// recorded for it) but not stored and not counted: no existing level is replaced or lost.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class PlayCapturedPanel : public engine::Behaviour {
 public:
  static constexpr const char* kBuilderScene = "SceneBuilder";
  static constexpr int kPictureWidth = 650;  // every stored level picture
  static constexpr int kPictureHeight = 600;

  // [SECTION] Scene data (set by the layout)
  engine::Button* _yesButton = nullptr;
  engine::Button* _noButton = nullptr;
  engine::Image* _displayImage = nullptr;
  engine::Text* _playText = nullptr;

  std::shared_ptr<engine::Texture> displayTexture;  // handed over by the camera

  void SetDisplayTexture(std::shared_ptr<engine::Texture> texture);
  // The localized "play" followed by "?".
  void UpdateLocalization();
  void Yes_Clicked();  // nothing without a picture
  void No_Clicked();
  void SaveCapturedImage();

 protected:
  void Awake() override;
  void OnEnable() override;
};
