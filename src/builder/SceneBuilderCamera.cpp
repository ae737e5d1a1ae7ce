/*
 * Runs the photographing of the builder scene as a small state machine driven by button clicks and
 * two routines. A capture click switches the buttons at once, then ScreenShot reads the screen at
 * the end of the frame while ShowCameraFlash waits its turn. The two meet only through the shared
 * screenReads count, which ScreenReadHold raises and lowers. The resulting texture feeds the
 * preview and, on play, the confirmation panel. Enabling the object resets it to framing, and
 * disabling it stops the breathing buttons.
 */
#include "builder/SceneBuilderCamera.h"

#include <optional>

#include "builder/PlayCapturedPanel.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/gfx/ScreenCapture.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

void Show(engine::Button* button, bool value) {
  if (button) button->gameObject()->SetActive(value);
}

void SetUsable(engine::Button* button, bool value) {
  if (button) button->interactable = value;
}

// Takes a member function, so one handler can serve both the bottom and the side button. A button
// the layout left out is skipped.
void Bind(engine::Button* button, void (SceneBuilderCamera::*handler)(), SceneBuilderCamera* camera) {
  if (button) button->onClick.AddListener([camera, handler] { (camera->*handler)(); });
}

engine::RectTransform* RectOf(engine::Button* button) { return button ? &button->gameObject()->Rect() : nullptr; }

engine::SequencePtr Breathe(engine::Button* button, float sizeMultiplier) {
  if (!button) return nullptr;
  return GameManager::anim->PlayButtonBreathing(RectOf(button), sizeMultiplier, 1.0f);
}

// The sequence comes by reference so that the caller's member is cleared too and no stopped
// sequence stays in it.
void StopBreathing(engine::Button* button, engine::SequencePtr& sequence) {
  GameManager::anim->StopButtonBreathing(RectOf(button), sequence);
  sequence = nullptr;
}

void ClickSound() { GameManager::aud->PlayButtonSound(); }

}  // namespace

void SceneBuilderCamera::Awake() {
  Bind(_captureButton, &SceneBuilderCamera::Capture_Clicked, this);
  Bind(_retakeBottomButton, &SceneBuilderCamera::Retake_Clicked, this);
  Bind(_retakeRightButton, &SceneBuilderCamera::Retake_Clicked, this);
  Bind(_playJigsawBottomButtton, &SceneBuilderCamera::PlayJigsaw_Clicked, this);
  Bind(_playJigsawRightButton, &SceneBuilderCamera::PlayJigsaw_Clicked, this);
  Bind(_closeButton, &SceneBuilderCamera::Close_Clicked, this);
}

void SceneBuilderCamera::OnEnable() {
  captureButtonSequence = Breathe(_captureButton, 1.1f);
  if (_raycastBlocker) _raycastBlocker->SetActive(true);
  // A capture cut short (the camera hidden in the middle of it) must not leave the controls hidden.
  EnableUIForCapture(true);
  ShowCapturedButtons(false);
  if (_captureImage) _captureImage->gameObject()->SetActive(false);
  EnableCaptureButton(true);
}

// The camera can be hidden while framing or after a capture, so all three sequences are stopped
// without checking which of them are running.
void SceneBuilderCamera::OnDisable() {
  StopBreathing(_captureButton, captureButtonSequence);
  StopBreathing(_retakeBottomButton, retakeButtonSequence);
  StopBreathing(_playJigsawBottomButtton, playButtonSequence);
}

void SceneBuilderCamera::ShowCapturedButtons(bool captured) {
  Show(_playJigsawBottomButtton, captured);
  Show(_retakeBottomButton, captured);
  SetUsable(_playJigsawRightButton, captured);
  SetUsable(_retakeRightButton, captured);
}

// The breathing moves from the capture button to the bottom play and retake buttons. These become
// usable right away, while the preview appears only when ScreenShot has finished.
void SceneBuilderCamera::Capture_Clicked() {
  StopBreathing(_captureButton, captureButtonSequence);
  playButtonSequence = Breathe(_playJigsawBottomButtton, 1.2f);
  retakeButtonSequence = Breathe(_retakeBottomButton, 1.2f);
  StartRoutine(ScreenShot());
  EnableCaptureButton(false);
  ShowCapturedButtons(true);
  GameManager::aud->PlaySfxSound(kShutterSound, false);
  StartCameraFlash();
}

SceneBuilderCamera::ScreenReadHold::ScreenReadHold(SceneBuilderCamera* camera) {
  if (!camera) return;
  // Shares ownership of the counter instead of keeping the camera, so the destructor can still
  // lower the count after the camera is gone. With a null camera, reads stays null and the
  // destructor does nothing.
  reads = camera->screenReads;
  ++*reads;
  // Setting the count only delays a flash still to come; one already on the screen has to be
  // hidden here.
  if (camera->_flash) camera->_flash->SetActive(false);
}

SceneBuilderCamera::ScreenReadHold::~ScreenReadHold() {
  if (reads) --*reads;
}

engine::Routine SceneBuilderCamera::ScreenShot() {
  EnableUIForCapture(false);
  // Held in an optional so that it can be released in the middle of the routine. If the routine is
  // destroyed while waiting, the hold's destructor still lowers the count.
  std::optional<ScreenReadHold> hold(std::in_place, this);
  co_await engine::EndOfFrame{};
  if (_captureImageLeftBottom && _captureImageRightTop) {
    // The markers give two opposite corners, and the size is their difference. Corners (100.6,
    // 50.2) and (750.9, 650.7) give x 100, y 50, width 650 (from 650.3) and height 600 (from
    // 600.5).
    const glm::vec3 lb = _captureImageLeftBottom->WorldPosition();
    const glm::vec3 rt = _captureImageRightTop->WorldPosition();
    // Truncated toward zero, like the picture's size.
    const engine::RectInt rect{static_cast<int>(lb.x), static_cast<int>(lb.y), static_cast<int>(rt.x - lb.x),
                               static_cast<int>(rt.y - lb.y)};
    texture = engine::CaptureScreen(rect);  // null (logged) when nothing could be read
  } else {
    engine::Log::Error("SceneBuilderCamera: the frame has no corner markers; nothing captured");
    texture = nullptr;
  }
  // Released as soon as the read is over, so a waiting flash need not wait for the preview.
  hold.reset();
  co_await engine::EndOfFrame{};
  ShowCapturedImage();
  EnableUIForCapture(true);
}

// Undoes the button changes of Capture_Clicked. The old texture is kept until the next capture
// replaces it; what blocks play meanwhile is that its buttons are hidden or unusable.
void SceneBuilderCamera::Retake_Clicked() {
  captureButtonSequence = Breathe(_captureButton, 1.1f);
  StopBreathing(_retakeBottomButton, retakeButtonSequence);
  StopBreathing(_playJigsawBottomButtton, playButtonSequence);
  if (_captureImage) _captureImage->gameObject()->SetActive(false);
  ShowCapturedButtons(false);
  EnableCaptureButton(true);
  ClickSound();
}

void SceneBuilderCamera::PlayJigsaw_Clicked() {
  // After a failed capture the play buttons are usable but there is no picture, so a click does
  // nothing, not even a sound.
  if (!texture) return;
  if (_confirmPlayPanel) {
    _confirmPlayPanel->SetDisplayTexture(texture);
    _confirmPlayPanel->gameObject()->SetActive(true);
  }
  ClickSound();
}

void SceneBuilderCamera::Close_Clicked() {
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
  // Deactivating the object leads to OnDisable, which stops the breathing, so that needs no
  // handling here.
  gameObject()->SetActive(false);
  ClickSound();
}

void SceneBuilderCamera::EnableCaptureButton(bool value) {
  SetUsable(_captureButton, value);
  if (_captureButtonImage) _captureButtonImage->sprite = value ? _enabledCaptureImaage : _disabledCaptureImage;
}

void SceneBuilderCamera::EnableUIForCapture(bool value) {
  if (_cameraUIParent) _cameraUIParent->SetActive(value);
  if (_sideUI) _sideUI->SetActive(value);
}

void SceneBuilderCamera::ShowCapturedImage() {
  if (!_captureImage) return;
  // A failed capture has no picture to show: the preview stays hidden.
  if (!texture) return;
  _captureImage->sprite = engine::Sprite::Create(texture, glm::vec2{0.5f, 0.5f});
  _captureImage->gameObject()->SetActive(true);
}

void SceneBuilderCamera::StartCameraFlash() {
  // A host that is set but hidden or disabled is passed over in favour of the camera. If the
  // camera is not active either, the flash is dropped with a log line.
  engine::Behaviour* host = _flashHost && _flashHost->IsActiveAndEnabled() ? _flashHost : this;
  if (!host->IsActiveAndEnabled()) {
    engine::Log::Message("SceneBuilderCamera: no shown object to run the flash on");
    return;
  }
  host->StartRoutine(ShowCameraFlash());
}

engine::Routine SceneBuilderCamera::ShowCameraFlash() {
  // The count is looked at only after this delay and then once per frame. With two reads pending
  // it goes 2, 1, 0, and the flash shows only at 0.
  co_await engine::WaitSeconds{kFlashDelay};
  while (*screenReads > 0) co_await engine::NextFrame{};
  if (_flash) _flash->SetActive(true);
  co_await engine::WaitSeconds{kFlashTime};
  // A read that begins during kFlashTime has already hidden the flash; hiding it again changes
  // nothing, and that flash is not shown a second time.
  if (_flash) _flash->SetActive(false);
}
