#pragma once
// Lets the child drag one jigsaw piece, keeps it on screen while held, and snaps it into its
// home cell when it is released close enough; a snapped piece is fixed for good. The last
// piece fixed completes the puzzle (LevelManager::MissionComplete, then the snap sound).
//
// Created disabled by the generator; enabled when the piece's scatter flight ends, so a piece
// pressed before then does not react. Each piece follows the one finger that pressed it, so
// two fingers can drag two pieces at once.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Outline;
class RectTransform;
class Shadow;
}  // namespace engine

class PieceMover : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr float kOutlineFadeSeconds = 0.6f;

  glm::vec2 tileSetPos{0.0f, 0.0f};  // home: anchored position in the whole puzzle
  engine::RectTransform* rectTransform = nullptr;
  float considerableDistance = 55.0f;  // snapping distance, puzzle units
  float clampWidth = 0.0f;             // screen pixels kept from the left and right edges
  float clampHeight = 0.0f;            // screen pixels kept from the bottom and top edges
  bool isFixed = false;
  engine::Shadow* pieceShadow = nullptr;
  engine::Outline* pieceOutline = nullptr;
  glm::vec3 diffPos{0.0f};
  // Called once the piece has snapped (after the completion it may have caused).
  std::function<void()> onFixed;

  // The outline and the (hidden) drop shadow; the generator calls it once the piece's image
  // is on the object, so the effects draw behind that image.
  void AddEffects();
  // 45 below difficulty 4, else 25.
  void SetPieceSnappingDistance();
  void CheckForCorrectBoardPosition();
  void FadeOutOutline();

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  static glm::vec2 ScreenSize();
  int missionListener = 0;
  int heldBy = 0;  // the finger that pressed it
  bool held = false;
};
