/*
 * Handles the taps and drags on one placed sticker. Awake binds the side buttons and Start derives
 * the screen margins from the screen size. A drag then runs through OnPointerDown, OnDrag and
 * OnPointerUp, which share isDragging and diffPos. Flip and recolour change the picture inside the
 * frame and leave the frame alone.
 */
#include "builder/SceneBuilderItem.h"

#include <glm/gtc/quaternion.hpp>

#include "builder/SceneBuilderItemRotate.h"
#include "builder/SceneBuilderItemScale.h"
#include "builder/SceneBuilderUI.h"
#include "builder/StickerColours.h"
#include "core/LocalizedLabels.h"
#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

void Show(engine::Behaviour* behaviour, bool value) {
  if (behaviour) behaviour->gameObject()->SetActive(value);
}

float ClampToRange(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void SceneBuilderItem::Awake() {
  if (_flipButton) _flipButton->onClick.AddListener([this] { Flip_Clicked(); });
  if (_confirmButton) _confirmButton->onClick.AddListener([this] { Confirm_Clicked(); });
  if (_discardButton) _discardButton->onClick.AddListener([this] { Discard_Clicked(); });
  if (_recolourButton) _recolourButton->onClick.AddListener([this] { Recolour_Clicked(); });
}

void SceneBuilderItem::Start() {
  const glm::ivec2 screen = engine::Screen::Size();
  // The division is between whole numbers and drops the remainder: a screen 1080 wide gives 10 *
  // 8.5 = 85 pixels.
  clampWidth = static_cast<float>(screen.x / 100) * 8.5f;
  clampHeight = static_cast<float>(screen.y / 100) * 8.0f;
}

void SceneBuilderItem::EnableSideAllButtons(bool value) {
  Show(_flipButton, value);
  Show(_confirmButton, value);
  Show(_discardButton, value);
  Show(_recolourButton, value);
  Show(_itemRotate, value);
  Show(_itemScale, value);
  if (_selectionOutline) _selectionOutline->SetActive(value);
}

bool SceneBuilderItem::SideButtonsShown() const { return _confirmButton && _confirmButton->gameObject()->ActiveSelf(); }

void SceneBuilderItem::Flip_Clicked() {
  IsFliped = !IsFliped;
  if (_sceneItemImage) {
    glm::quat& rotation = _sceneItemImage->rectTransform().localRotation;
    // Multiplying on the right applies the half turn in the picture's own space, before the turn
    // it already has, so a tilted picture keeps its tilt.
    rotation = rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
  }
  PlayClickSound();
}

void SceneBuilderItem::Recolour_Clicked() {
  SetColour(colourIndex + 1);
  PlayClickSound();
}

void SceneBuilderItem::SetColour(int index) {
  if (!_sceneItemImage) return;
  // Recolouring starts from this kept picture each time, so colours never build on one another.
  if (!ownPicture) ownPicture = _sceneItemImage->sprite;
  // Adding kCount before the second remainder brings negative indices into range too: -1 becomes
  // kCount - 1, and kCount becomes 0.
  colourIndex = ((index % StickerColours::kCount) + StickerColours::kCount) % StickerColours::kCount;
  _sceneItemImage->sprite = StickerColours::Recoloured(ownPicture, colourIndex);
}

void SceneBuilderItem::Confirm_Clicked() {
  EnableSideAllButtons(false);
  PlayClickSound();
}

void SceneBuilderItem::Discard_Clicked() {
  engine::Destroy(gameObject());
  // The editor's list holds plain pointers that it walks later, so a discarded sticker must leave
  // it.
  if (sceneBuilderUI) std::erase(sceneBuilderUI->AllSceneItems, this);
  PlayClickSound();
}

void SceneBuilderItem::OnPointerDown(const engine::PointerEvent& event) {
  if (sceneBuilderUI) sceneBuilderUI->OnlyEnableSelectedItemButtons(this);
  gameObject()->SetAsLastSibling();
  isDragging = true;
  const glm::vec3 position = rectTransform().WorldPosition();
  // With the sticker at x 500 and the finger at 480 the offset is 20, so moving the finger to 600
  // puts the sticker at 620 without a jump.
  diffPos = glm::vec3(position.x - event.position.x, position.y - event.position.y, 0.0f);
}

void SceneBuilderItem::OnDrag(const engine::PointerEvent& event) {
  if (!isDragging) return;
  const glm::vec2 screen = engine::Screen::Size();
  glm::vec2 finger = event.position;
  finger.x = ClampToRange(finger.x, clampWidth, screen.x - clampWidth);
  finger.y = ClampToRange(finger.y, clampHeight, screen.y - clampHeight);
  rectTransform().SetWorldPosition(glm::vec3(finger.x + diffPos.x, finger.y + diffPos.y, 0.0f));
}

void SceneBuilderItem::OnPointerUp(const engine::PointerEvent&) { isDragging = false; }
