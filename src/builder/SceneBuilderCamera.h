#pragma once
// The scene camera: an overlay of the builder scene that photographs part of the scene.
//
// States: framing (capture usable and breathing; bottom play/retake hidden, side play/retake
// unusable, no preview) -> captured (capture unusable; bottom play/retake shown and breathing,
// side ones usable, preview shown) -> framing again by a retake. Play opens the confirmation
// panel; close hides the camera in any state, and showing it again starts from framing.
//
// The camera is shown and hidden with its object's active flag; OnEnable/OnDisable run the
// show/hide steps. The flash is drawn over the whole screen and also runs for the editor's save
// while the camera is hidden, so its routine runs on `_flashHost`, a behaviour that stays shown
// (the camera itself when none is set). The flash never lands in a picture: while any reading of
// the screen is pending (this camera's capture or the editor's save, each holding a
// `ScreenReadHold`), the flash is hidden and a flash due in that time waits until the read is done.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine
class PlayCapturedPanel;

class SceneBuilderCamera : public engine::Behaviour {
 public:
  static constexpr int kShutterSound = 8;
  static constexpr float kFlashDelay = 0.05f;  // the flash shows after the picture is read
  static constexpr float kFlashTime = 0.2f;

  // [SECTION] Scene data (set by the layout)
  engine::Button* _closeButton = nullptr;
  engine::Button* _captureButton = nullptr;
  engine::Image* _captureButtonImage = nullptr;
  std::shared_ptr<engine::Sprite> _enabledCaptureImaage;
  std::shared_ptr<engine::Sprite> _disabledCaptureImage;
  engine::Button* _retakeBottomButton = nullptr;  // under the picture: shown only once captured
  engine::Button* _retakeRightButton = nullptr;   // at the side: always there, usable once captured
  engine::Button* _playJigsawBottomButtton = nullptr;
  engine::Button* _playJigsawRightButton = nullptr;
  engine::Image* _captureImage = nullptr;                    // the preview of the captured picture
  engine::RectTransform* _captureImageLeftBottom = nullptr;  // corner markers of the frame
  engine::RectTransform* _captureImageRightTop = nullptr;
  engine::GameObject* _cameraUIParent = nullptr;  // hidden while the picture is taken
  engine::GameObject* _sideUI = nullptr;          // hidden while the picture is taken
  engine::GameObject* _raycastBlocker = nullptr;  // keeps taps off the editor behind
  engine::GameObject* _flash = nullptr;
  engine::Behaviour* _flashHost = nullptr;  // runs the flash; null = the camera
  PlayCapturedPanel* _confirmPlayPanel = nullptr;

  // [SECTION] State
  std::shared_ptr<engine::Texture> texture;  // the last capture; null before the first one
  engine::SequencePtr captureButtonSequence;
  engine::SequencePtr retakeButtonSequence;
  engine::SequencePtr playButtonSequence;

  // Keeps the flash off the screen from its creation until its destruction (which may come
  // after the camera's).
  class ScreenReadHold {
   public:
    explicit ScreenReadHold(SceneBuilderCamera* camera);
    ~ScreenReadHold();
    ScreenReadHold(const ScreenReadHold&) = delete;
    ScreenReadHold& operator=(const ScreenReadHold&) = delete;

   private:
    std::shared_ptr<int> reads;
  };

  // [SECTION] Button handlers (bound when the camera wakes)
  void Capture_Clicked();
  void Retake_Clicked();
  void PlayJigsaw_Clicked();  // nothing without a capture
  void Close_Clicked();

  void EnableCaptureButton(bool value);
  void EnableUIForCapture(bool value);
  void ShowCapturedImage();
  // Starts ShowCameraFlash (also while the camera is hidden, see `_flashHost`).
  void StartCameraFlash();
  // Waits kFlashDelay (and for any pending screen read), shows the flash, waits kFlashTime,
  // hides it.
  engine::Routine ShowCameraFlash();
  // Hides the controls, reads the screen under the frame at the end of the frame into
  // `texture`, then a frame later shows the preview and the controls again.
  engine::Routine ScreenShot();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<int> screenReads = std::make_shared<int>(0);  // ScreenReadHolds alive
  // Framing or captured look of the four play/retake buttons.
  void ShowCapturedButtons(bool captured);
};
