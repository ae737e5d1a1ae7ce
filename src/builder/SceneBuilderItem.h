#pragma once
// A sticker placed on the scene builder's background: its frame (this behaviour), the picture
// inside it, three side buttons (flip, confirm, discard) and two handles (rotate at the frame's
// bottom-left corner, scale at its bottom-right). The editor creates stickers from its template;
// at most one shows its controls at a time, the one pressed last.
//
// Dragging: a press on the sticker selects it and lifts it above the other stickers; while the
// finger moves, the sticker follows it at the offset of the press. The finger is kept
// clampWidth / clampHeight screen pixels away from the screen's edges (the sticker itself may
// reach past them by that offset). Positions are world positions, i.e. screen pixels.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class SceneBuilderUI;
class SceneBuilderItemRotate;
class SceneBuilderItemScale;

class SceneBuilderItem : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
 public:
  bool IsFliped = false;                     // the picture is mirrored
  SceneBuilderUI* sceneBuilderUI = nullptr;  // the editor that made the sticker
  int categoryIndex = -1;                    // where the picture is in the background's catalogue (-1: unknown)
  int itemIndex = -1;
  int colourIndex = 0;  // StickerColours: 0 its own colours

  // [SECTION] Template references
  engine::Button* _flipButton = nullptr;
  engine::Button* _confirmButton = nullptr;
  engine::Button* _discardButton = nullptr;
  engine::Button* _recolourButton = nullptr;  // may be missing
  engine::Image* _sceneItemImage = nullptr;   // the picture; the editor sets its sprite
  SceneBuilderItemRotate* _itemRotate = nullptr;
  SceneBuilderItemScale* _itemScale = nullptr;
  engine::GameObject* _selectionOutline = nullptr;  // drawn round the sticker with its controls

  // [SECTION] Dragging
  float clampWidth = 0.0f;   // screen pixels kept from the left and right edges (set at Start)
  float clampHeight = 0.0f;  // screen pixels kept from the bottom and top edges
  glm::vec3 diffPos{0.0f};   // sticker position minus finger position at the press
  bool isDragging = false;   // from a press on the sticker until its release

  engine::Image* SceneItemImage() const { return _sceneItemImage; }

  // Shows or hides the side buttons and both handles.
  void EnableSideAllButtons(bool value);
  // Mirrors the picture about its own vertical axis, keeping its turn.
  void Flip_Clicked();
  // The next of the sticker's colours (StickerColours), round to its own again.
  void Recolour_Clicked();
  // Shows the picture in colour `index` of its own picture (the one it was given first).
  void SetColour(int index);
  // Hides the controls.
  void Confirm_Clicked();
  // Removes the sticker from the scene and from the editor's list.
  void Discard_Clicked();
  // Whether the side buttons are shown now.
  bool SideButtonsShown() const;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<engine::Sprite> ownPicture;  // the picture in its own colours, kept at the first recolouring
};
