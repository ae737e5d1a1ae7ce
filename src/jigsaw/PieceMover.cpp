/*
 * Handles a piece's press, drag and release, and reports its snap. A press records which finger
 * holds the piece and how far that finger is from the piece's origin; drags keep that offset, and
 * the release measures the distance to tileSetPos. tileSetPos must be filled in before the piece
 * is enabled, since a release compares against it. A snap lowers the StepCount shared through
 * LevelManager, and the puzzle completes when that count reaches zero. The completion event in
 * turn fades the outlines of the enabled pieces.
 */
#include "jigsaw/PieceMover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "progress/LevelManager.h"

namespace {
constexpr int kPickUpSound = 3;
constexpr int kSnapSound = 0;
// Positions come from screen points through the canvas transforms, so a drop meant to land
// exactly on the limit may miss it by float rounding; this much (puzzle units) still counts.
constexpr float kDistanceTolerance = 1e-3f;
}  // namespace

glm::vec2 PieceMover::ScreenSize() { return glm::vec2(engine::Screen::Size()); }

void PieceMover::Awake() { rectTransform = &gameObject()->Rect(); }

void PieceMover::AddEffects() {
  if (!rectTransform) rectTransform = &gameObject()->Rect();
  pieceOutline = gameObject()->AddComponent<engine::Outline>();
  pieceOutline->effectColor = {0.0f, 0.0f, 0.0f, 0.7f};
  pieceOutline->effectDistance = {2.0f, 2.0f};
  pieceShadow = gameObject()->AddComponent<engine::Shadow>();
  pieceShadow->effectColor = {0.0f, 0.0f, 0.0f, 0.2f};
  pieceShadow->effectDistance = {8.0f, -7.0f};
  pieceShadow->SetEnabled(false);
}

void PieceMover::OnEnable() {
  // Pieces are also cut without a hub, by the cut tool and its benchmark.
  if (LevelManager* levels = GameManager::level)
    missionListener = levels->missionCompleted.AddListener([this] { FadeOutOutline(); });
}

void PieceMover::OnDisable() {
  // No hub for the cut tool's pieces (see OnEnable).
  if (LevelManager* levels = GameManager::level; levels && missionListener)
    levels->missionCompleted.RemoveListener(missionListener);
  missionListener = 0;
  held = false;
}

void PieceMover::Start() {
  const glm::vec2 screen = ScreenSize();
  // The division is on whole numbers, so the margin grows by 8 pixels per full 100: a screen 1080
  // pixels wide gives 10 * 8 = 80, and one under 100 pixels gives 0.
  clampWidth = static_cast<float>(static_cast<int>(screen.x) / 100 * 8);
  clampHeight = static_cast<float>(static_cast<int>(screen.y) / 100 * 10);
  if (pieceShadow) {
    pieceShadow->effectColor = {0.0f, 0.0f, 0.0f, 0.2f};
    pieceShadow->effectDistance = {8.0f, -7.0f};
    pieceShadow->SetEnabled(false);
  }
  if (pieceOutline) {
    pieceOutline->effectColor = {0.0f, 0.0f, 0.0f, 0.7f};
    pieceOutline->effectDistance = {2.0f, 2.0f};
  }
  SetPieceSnappingDistance();
}

void PieceMover::SetPieceSnappingDistance() {
  // No hub for the cut tool's pieces (see OnEnable).
  const int difficulty = GameManager::data ? GameManager::data->gameData.difficulty : 0;
  considerableDistance = difficulty < 4 ? 45.0f : 25.0f;
}

void PieceMover::OnPointerDown(const engine::PointerEvent& event) {
  if (isFixed || held) return;
  held = true;
  heldBy = event.pointerId;
  const glm::vec3 position = rectTransform->WorldPosition();
  // Keeping the gap between finger and piece stops the piece from jumping to the finger at the
  // first drag.
  diffPos = {position.x - event.position.x, position.y - event.position.y, 0.0f};
  if (pieceShadow) pieceShadow->SetEnabled(true);
  gameObject()->SetAsLastSibling();
  GameManager::aud->PlaySFX(kPickUpSound);
}

void PieceMover::OnDrag(const engine::PointerEvent& event) {
  if (isFixed || !held || event.pointerId != heldBy) return;
  const glm::vec2 screen = ScreenSize();
  // The finger's position is clamped, not the piece's, so the offset can still carry the piece's
  // origin past the margin. The inner max keeps the upper bound from falling below the lower one,
  // which std::clamp does not allow, should the screen have shrunk since Start measured the
  // margins.
  const float x = std::clamp(event.position.x, clampWidth, std::max(clampWidth, screen.x - clampWidth));
  const float y = std::clamp(event.position.y, clampHeight, std::max(clampHeight, screen.y - clampHeight));
  rectTransform->SetWorldPosition(glm::vec3(x + diffPos.x, y + diffPos.y, diffPos.z));
}

void PieceMover::OnPointerUp(const engine::PointerEvent& event) {
  if (isFixed || !held || event.pointerId != heldBy) return;
  held = false;
  if (pieceShadow) pieceShadow->SetEnabled(false);
  CheckForCorrectBoardPosition();
}

void PieceMover::CheckForCorrectBoardPosition() {
  const float d = glm::distance(rectTransform->anchoredPosition, tileSetPos);
  if (d > considerableDistance + kDistanceTolerance) return;
  rectTransform->anchoredPosition = tileSetPos;
  // Fixed pieces go to the back so that they do not cover loose ones.
  gameObject()->SetAsFirstSibling();
  isFixed = true;
  LevelManager& levels = *GameManager::level;
  // The count drops before onFixed runs, because the generator's handler reads it to tell a
  // finished board from one still under way.
  levels.StepCount -= 1;
  if (levels.StepCount <= 0) levels.MissionComplete();
  GameManager::aud->PlaySFX(kSnapSound);
  if (onFixed) onFixed();
}

void PieceMover::FadeOutOutline() {
  if (!pieceOutline) return;
  engine::Outline* outline = pieceOutline;
  engine::Tweens::Float(
      gameObject(), [outline] { return outline->alpha(); }, [outline](float a) { outline->SetAlpha(a); }, 0.0f,
      kOutlineFadeSeconds)
      ->SetTarget(outline);
}
