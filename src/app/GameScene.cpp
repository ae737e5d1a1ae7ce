#include "app/GameScene.h"

#include <algorithm>
#include <cmath>

#include "app/SceneParts.h"
#include "app/layouts/GameLayouts.h"
#include "app/layouts/UiKit.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameSceneRefernces.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"

namespace app {
namespace {

using engine::GameObject;

// A null sprite is allowed: the hint and final pictures start without one, and the plain backdrops
// set only a colour. `hit` decides whether the image catches the pointer.
engine::Image* AddImage(GameObject& o, std::shared_ptr<engine::Sprite> sprite, engine::Color color, bool hit) {
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

// The table: a frame of this many picture units round the picture, and this much room kept
// free along every screen edge.
constexpr float kFrameMargin = 20.0f;
constexpr float kEdgeMargin = 10.0f;
// Corners kept free for the game screen's buttons, in interface units from the screen's edges:
// back (top left), hint (top right), replay and next (bottom right), with a little room.
constexpr float kButtonClearance = 10.0f;
constexpr float kCornerButtonReach = kGameButtonInset + kGameButtonSide / 2.0f + kButtonClearance;
constexpr float kBottomRightButtonsReach = kGameReplayInset + kGameButtonSide / 2.0f + kButtonClearance;
// Spots stand a whole piece apart at best and this share of a cell apart at worst, so that two
// neighbours never hide more than a third of each other.
constexpr float kWidestSpotStep = 1.0f;
constexpr float kClosestSpotStep = 0.65f;
constexpr float kSpotStepShrink = 0.05f;
constexpr float kBoardShrink = 0.97f;
constexpr float kSmallestBoardScale = 0.3f;
// Knob depth as a share of the cell: the template's height over the cell's mask size.
constexpr float kKnobShare = 48.0f / 200.0f;

struct Box {
  glm::vec2 min, max;
  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

}  // namespace

BoardLayout LayOutBoard(glm::vec2 canvas, glm::ivec2 grid, glm::vec2 picture, float interfaceUnit) {
  BoardLayout layout;
  const glm::vec2 half = canvas * 0.5f;
  const float pieces = static_cast<float>(grid.x * grid.y);
  const std::vector<Box> corners = {
      {{-half.x, half.y - kCornerButtonReach * interfaceUnit}, {-half.x + kCornerButtonReach * interfaceUnit, half.y}},
      {{half.x - kCornerButtonReach * interfaceUnit, half.y - kCornerButtonReach * interfaceUnit}, {half.x, half.y}},
      {{half.x - kBottomRightButtonsReach * interfaceUnit, -half.y},
       {half.x, -half.y + kCornerButtonReach * interfaceUnit}},
  };
  // As tall as the screen, then smaller until the spots around it hold every piece.
  float scale = (canvas.y - 2.0f * kEdgeMargin) / (picture.y + 2.0f * kFrameMargin);
  for (; scale > kSmallestBoardScale; scale *= kBoardShrink) {
    const Box board{-(picture * 0.5f + kFrameMargin) * scale, (picture * 0.5f + kFrameMargin) * scale};
    if (board.min.x < -half.x + kEdgeMargin) continue;
    const glm::vec2 cell = picture * scale / glm::vec2(grid);
    // A piece round its pivot (the cell's top-left corner), knobs included, y up.
    const Box reach{{-kKnobShare * cell.x, -(1.0f + kKnobShare) * cell.y},
                    {(1.0f + kKnobShare) * cell.x, kKnobShare * cell.y}};
    for (float step = kWidestSpotStep; step >= kClosestSpotStep - 1e-4f; step -= kSpotStepShrink) {
      std::vector<glm::vec2> spots;
      for (float y = half.y - kEdgeMargin - reach.max.y; y + reach.min.y >= -half.y + kEdgeMargin; y -= step * cell.y) {
        for (float x = -half.x + kEdgeMargin - reach.min.x; x + reach.max.x <= half.x - kEdgeMargin;
             x += step * cell.x) {
          const Box piece{reach.min + glm::vec2(x, y), reach.max + glm::vec2(x, y)};
          if (piece.Overlaps(board)) continue;
          if (std::any_of(corners.begin(), corners.end(), [&](const Box& c) { return piece.Overlaps(c); })) continue;
          spots.push_back({x, y});
        }
      }
      if (static_cast<float>(spots.size()) >= pieces) {
        layout.scale = scale;
        layout.spots = std::move(spots);
        return layout;
      }
    }
  }
  // No screen this small is laid out for: the smallest board with spots along its sides.
  layout.scale = kSmallestBoardScale;
  for (float y : {0.3f, 0.0f, -0.3f})
    for (float x : {-0.4f, 0.4f}) layout.spots.push_back(canvas * glm::vec2(x, y));
  return layout;
}

void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  GameObject& root = scene.Root();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;

  // The table as large as the screen and the pieces allow, measured on the canvas the
  // generator will lay the scene out on.
  const glm::ivec2 screen = engine::Screen::Size();
  const float gameScale = engine::Canvas::ScaleFactor(glm::vec2(screen), {1920.0f, 1080.0f},
                                                      PuzzleGenerator_Runtime::ScreenBlend(screen.x, screen.y));
  const float interfaceScale =
      engine::Canvas::ScaleFactor(glm::vec2(screen), {1920.0f, 1080.0f}, GameManager::ScreenBlend(screen.x, screen.y));
  const int difficulty = GameManager::data->gameData.difficulty;
  glm::vec2 picture = kLevelPictureUnits;
  if (GameManager::level->CurrentSprite) picture = GameManager::level->CurrentSprite->NaturalSize();
  // A level left half done is put back with its own grid.
  std::optional<BoardRecord> kept = PuzzleGenerator_Runtime::KeptBoard();
  const glm::ivec2 grid =
      kept ? glm::ivec2{kept->cols, kept->rows} : PuzzleGenerator_Runtime::GridForDifficulty(difficulty);
  const BoardLayout layout = LayOutBoard(glm::vec2(screen) / gameScale, grid, picture, interfaceScale / gameScale);

  GameObject* puzzleParent = UiKit::Stretch(root, "PuzzleParent");
  GameObject* table = UiKit::Place(*puzzleParent, "Table", {0, 0}, {0, 0});
  table->Rect().localScale = {layout.scale, layout.scale, 1.0f};

  GameObject* board = UiKit::Place(*table, "Board", {0, 0}, picture + 2.0f * kFrameMargin);
  AddImage(*board, UiKit().Sprite("panel_light"), {1, 1, 1, 0.9f}, false);

  GameObject* hint = UiKit::Place(*table, "Hint", {0, 0}, picture);
  engine::Image* hintImage = AddImage(*hint, nullptr, {1, 1, 1, settings.hintAlpha}, false);
  hintImage->SetEnabled(false);

  GameObject* finalObject = UiKit::Place(*table, "Final", {0, 0}, picture);
  engine::Image* finalImage = AddImage(*finalObject, nullptr, engine::Color::White(), false);
  finalImage->SetEnabled(false);

  GameObject* spots = UiKit::Stretch(*puzzleParent, "ScatterSpots");
  std::vector<engine::RectTransform*> sufflePos;
  for (std::size_t i = 0; i < layout.spots.size(); ++i)
    sufflePos.push_back(&UiKit::Place(*spots, "spot_" + std::to_string(i), layout.spots[i], {0, 0})->Rect());

  // The generator is built hidden so its settings are in place before it first wakes.
  GameObject* generatorObject = root.CreateChild("Generator");
  generatorObject->SetActive(false);
  auto* generator = generatorObject->AddComponent<PuzzleGenerator_Runtime>();
  generator->subElement = settings.knob ? settings.knob : LoadAssetTexture("sprites/knob.png", "GameScene");
  generator->elementBaseSize = settings.elementBaseSize;
  generator->pixelsPerUnit = settings.pixelsPerUnit;
  generator->imageName = settings.pictureName;
  generator->_canvasScaler = canvas;
  generator->parentPuzzle = table;
  generator->hintImage = hintImage;
  generator->finalImage = finalImage;
  generator->hintRect = &hint->Rect();
  generator->sufflePos = std::move(sufflePos);
  generator->resumeFrom = std::move(kept);

  GameObject* referencesObject = root.CreateChild(GameSceneRefernces::kObjectName);
  referencesObject->SetActive(false);
  auto* references = referencesObject->AddComponent<GameSceneRefernces>();
  references->_puzzleGenerator = generator;
  references->_hint = hintImage;
  references->_board = puzzleParent;
  referencesObject->SetActive(true);
}

// The callback owns the settings for as long as the scene stays registered, including a share in
// the knob texture, and passes them unchanged to every load.
void RegisterGameScene(engine::World& world, GameSceneSettings settings) {
  world.RegisterScene(GameView::kJigsawScene,
                      [settings = std::move(settings)](engine::Scene& scene) { BuildGameScene(scene, settings); });
}

}  // namespace app
