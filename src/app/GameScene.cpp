/*
 * Builds the jigsaw scene's objects and, separately, the game screen with its buttons.
 * Registration stores a callback that runs BuildGameScene on each load; that creates the board,
 * the pictures and the scatter spots, then hands pointers to them to the puzzle generator and the
 * references object. BuildGameView makes the screen under an interface canvas and returns its view
 * fully wired. Objects whose components need their fields at wake-up are switched off before the
 * component is added, and that order has to be kept.
 */
#include "app/GameScene.h"

#include <algorithm>
#include <cmath>

#include "app/SceneParts.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameSceneRefernces.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"

namespace app {
namespace {

using engine::GameObject;

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& relative) {
  return LoadAssetSprite(relative, "GameScene");
}

// A null sprite is allowed: the hint and final pictures start without one, and the plain backdrops
// set only a colour. `hit` decides whether the image catches the pointer.
engine::Image* AddImage(GameObject& o, std::shared_ptr<engine::Sprite> sprite, engine::Color color, bool hit) {
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

// Spot heights as fractions of the screen height: the top one leaves the corner buttons free,
// the bottom one room for the tallest piece below its pivot (the cell's top-left corner).
constexpr float kSpotHeights[] = {0.74f, 0.60f, 0.46f, 0.32f};
// Pivot distance from the side edges: a knob's depth on the left; a whole large piece on the right.
constexpr float kLeftSpotInset = 110.0f;
// Applied as a negative offset from the right edge, so a spot's pivot lies 430 units inside it.
constexpr float kRightSpotInset = 430.0f;

}  // namespace

// Expects a scene root that has no canvas yet, since it adds one. The components refer to each
// other by plain pointers into this scene, so those pointers must not be used after it is
// unloaded.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings) {
  GameObject& root = scene.Root();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;

  GameObject* puzzleParent = root.CreateChild("PuzzleParent");
  StretchOver(*puzzleParent);

  GameObject* board = PlaceAnchored(*puzzleParent, "Board", {0.5f, 0.5f}, {0, 0}, {700, 650});
  AddImage(*board, LoadSprite("sprites/panel_light.png"), {1, 1, 1, 0.9f}, false);

  GameObject* hint = PlaceAnchored(*puzzleParent, "Hint", {0.5f, 0.5f}, {0, 0}, {650, 600});
  // Starts without a picture and disabled; the generator receives this image and its rect further
  // down.
  engine::Image* hintImage = AddImage(*hint, nullptr, {1, 1, 1, settings.hintAlpha}, false);
  hintImage->SetEnabled(false);

  GameObject* finalObject = PlaceAnchored(*puzzleParent, "Final", {0.5f, 0.5f}, {0, 0}, {650, 600});
  engine::Image* finalImage = AddImage(*finalObject, nullptr, engine::Color::White(), false);
  finalImage->SetEnabled(false);

  GameObject* spots = puzzleParent->CreateChild("ScatterSpots");
  StretchOver(*spots);
  std::vector<engine::RectTransform*> sufflePos;
  int index = 0;
  for (float height : kSpotHeights) {
    // Anchoring x at 0 or 1 ties each spot to a side edge whatever the screen width. Four heights
    // give eight spots, left before right: spot_0 and spot_1 at 0.74, down to spot_6 and spot_7 at
    // 0.32.
    GameObject* left = PlaceAnchored(*spots, "spot_" + std::to_string(index++), {0.0f, height}, {kLeftSpotInset, 0}, {0, 0});
    GameObject* right =
        PlaceAnchored(*spots, "spot_" + std::to_string(index++), {1.0f, height}, {-kRightSpotInset, 0}, {0, 0});
    sufflePos.push_back(&left->Rect());
    sufflePos.push_back(&right->Rect());
  }

  // The generator is built hidden so its settings are in place before it first wakes.
  GameObject* generatorObject = root.CreateChild("Generator");
  // Nothing in this function switches the generator on again, unlike the references object below.
  generatorObject->SetActive(false);
  auto* generator = generatorObject->AddComponent<PuzzleGenerator_Runtime>();
  // The asset is loaded only when the settings carry no knob texture of their own.
  generator->subElement = settings.knob ? settings.knob : LoadAssetTexture("sprites/knob.png", "GameScene");
  generator->elementBaseSize = settings.elementBaseSize;
  generator->pixelsPerUnit = settings.pixelsPerUnit;
  generator->imageName = settings.pictureName;
  generator->_canvasScaler = canvas;
  generator->parentPuzzle = puzzleParent;
  generator->hintImage = hintImage;
  generator->finalImage = finalImage;
  generator->hintRect = &hint->Rect();
  // Moves the list out, so the local sufflePos must not be read after this line.
  generator->sufflePos = std::move(sufflePos);

  GameObject* referencesObject = root.CreateChild(GameSceneRefernces::kObjectName);
  // Kept off until its three pointers are set, then switched on as the last step, when the
  // generator it points to is fully configured.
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

GameView* BuildGameView(GameObject& parent) {
  GameObject* screen = parent.CreateChild("GameView");
  // Hidden before any child or component is added, and still hidden on return.
  screen->SetActive(false);
  StretchOver(*screen);
  auto* group = screen->AddComponent<engine::CanvasGroup>();

  GameObject* background = screen->CreateChild("Background");
  StretchOver(*background);
  AddImage(*background, nullptr, {0.55f, 0.82f, 0.98f, 1.0f}, true);

  // Each offset points inward from its corner anchor. Replay and Next share a corner with x at
  // -290 and -110, so their centres are 180 units apart and the 150-wide buttons leave a gap of
  // 30.
  auto button = [&](const std::string& name, const std::string& sprite, glm::vec2 anchor, glm::vec2 position) {
    GameObject* o = PlaceAnchored(*screen, name, anchor, position, {150, 150});
    AddImage(*o, LoadSprite(sprite), engine::Color::White(), true);
    return o->AddComponent<engine::Button>();
  };
  auto* view = screen->AddComponent<GameView>();
  view->_canvasGroup = group;
  view->_backButton = button("Back", "sprites/btn_back.png", {0, 1}, {110, -110});
  view->_hintButton = button("Hint", "sprites/btn_hint_off.png", {1, 1}, {-110, -110});
  view->_restartButton = button("Replay", "sprites/btn_replay.png", {1, 0}, {-290, 110});
  view->_nextButton = button("Next", "sprites/btn_next.png", {1, 0}, {-110, 110});
  // This lookup works because the helper puts the image and the button on the same object.
  view->_hintButtonImage = view->_hintButton->gameObject()->GetComponent<engine::Image>();
  view->_showingHint = LoadSprite("sprites/btn_hint_on.png");
  // Takes the sprite the button already shows, btn_hint_off.png, so this line must come after the
  // button is built.
  view->_notShowingHint = view->_hintButtonImage->sprite;

  // The overlay's backdrop catches the pointer while the spinner does not. It is left switched on
  // within the hidden screen, and the view gets the pointer to control it.
  GameObject* loading = screen->CreateChild("Loading");
  StretchOver(*loading);
  AddImage(*loading, nullptr, {0.55f, 0.82f, 0.98f, 1.0f}, true);
  GameObject* spinner = PlaceAnchored(*loading, "Spinner", {0.5f, 0.5f}, {0, 0}, {256, 256});
  AddImage(*spinner, LoadSprite("sprites/loading.png"), engine::Color::White(), false);
  view->_loading = loading;
  return view;
}

}  // namespace app
