#include "app/SpotScene.h"

#include <algorithm>
#include <string>

#include "app/SceneParts.h"
#include "app/layouts/SpotLayouts.h"
#include "app/layouts/UiKit.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameSceneRefernces.h"
#include "jigsaw/GameView.h"
#include "progress/LevelManager.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/Differentiator.h"
#include "spotdiff/MadePairStore.h"
#include "spotdiff/SpotSceneReferences.h"
#include "spotdiff/Touch.h"

namespace app {
namespace {

using engine::GameObject;

engine::Image* AddImage(GameObject& o, std::shared_ptr<engine::Sprite> sprite) {
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  // Decorations let taps through; only the two RawImage pictures are meant to catch them.
  image->raycastTarget = false;
  return image;
}

// A tap marker that pops up from small, so a child sees where the finger was.
engine::Prefab Marker(const std::string& name, std::shared_ptr<engine::Sprite> sprite, float size) {
  // The closure keeps the sprite, so it is loaded once and shared by all markers of this kind; the
  // body runs for each marker made.
  return engine::Prefab(name, [sprite = std::move(sprite), size](GameObject& o) {
    o.Rect().sizeDelta = {size, size};
    AddImage(o, sprite);
    o.Rect().localScale = glm::vec3(0.2f);
    engine::Tweens::Scale(&o, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
  });
}

// The board draws over the interface; a pop-up over the game screen (the next-puzzle picker,
// the coin unlock) must cover it, so the board goes under the interface while one is up.
class UnderPopUps : public engine::Behaviour {
 public:
  engine::Canvas* canvas = nullptr;

 protected:
  void Update() override {
    const AView* current = GameManager::view->CurrentView();
    const bool covered = current && current->Type() == POPUP;
    if (canvas) canvas->sortingOrder = covered ? kUnderInterface : kOverInterface;
  }

 private:
  static constexpr int kOverInterface = 0, kUnderInterface = -2;
};

// A gold ring that breathes, so a child's eye goes to the difference it shows.
engine::Prefab HintRing(std::shared_ptr<engine::Sprite> sprite) {
  return engine::Prefab("Hint", [sprite = std::move(sprite)](GameObject& o) {
    o.Rect().sizeDelta = {150.0f, 150.0f};
    AddImage(o, sprite)->color = engine::Color{1.0f, 0.78f, 0.1f, 1.0f};
    engine::Tweens::Scale(&o, 1.15f, 0.5f)->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

// The pair of a level: a shipped pair below their number, else the server pair in the
// content client's slots (picture "a" beside "b"), resampled to the shipped pairs' size when
// its size differs (both pictures alike, so the differences stay in place).
DifferenceImages::TextureHolder PairOfLevel(const SpotSceneSettings& settings, int level) {
  DifferenceImages::TextureHolder holder;
  const int builtIn = static_cast<int>(settings.pairs.size());
  if (level < 0) return holder;
  if (level < builtIn) {
    const PicturePair& pair = settings.pairs[static_cast<std::size_t>(level)];
    holder.first = LoadAssetTexture(pair.a, "SpotScene");
    holder.second = LoadAssetTexture(pair.b, "SpotScene");
    return holder;
  }
  const DownloadManager& download = *GameManager::download;
  const std::size_t slot = static_cast<std::size_t>(level - builtIn);
  // After the server's pairs, the pairs made in the builder (stored at the pair size).
  const int made = level - builtIn - download.texArrayLength;
  if (made >= 0) {
    holder.first = MadePairStore::LoadPicture(made + 1, 0);
    holder.second = MadePairStore::LoadPicture(made + 1, 1);
    if (!holder.first || !holder.second) return {};
  } else {
    if (slot >= download.texArray.size()) return holder;
    holder.first = download.texArray[slot];
    holder.second = download.texArrayDifference[slot];
    if (!holder.first || !holder.second) {
      engine::Log::Error("Spot: the server pair of level " + std::to_string(level) + " is not loaded");
      return {};
    }
  }
  const glm::ivec2 size = settings.PairSize();
  for (auto* picture : {&holder.first, &holder.second})
    if ((*picture)->Width() != size.x || (*picture)->Height() != size.y)
      *picture = DownloadManager::CompressTexture(*picture, size.x, size.y);
  return holder;
}

}  // namespace

void BuildSpotScene(engine::Scene& scene, const SpotSceneSettings& settings) {
  GameObject& root = scene.Root();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 0;
  // Wider than 16:9 the canvas follows the height: following the width, the pictures would
  // grow under the game screen's corner buttons.
  const glm::ivec2 screen = engine::Screen::Size();
  canvas->matchWidthOrHeight = screen.x * 9 > screen.y * 16 ? 1.0f : 0.0f;
  root.AddComponent<UnderPopUps>()->canvas = canvas;

  // Hidden while it is built: the board shows its pictures as it wakes.
  GameObject* boardObject = root.CreateChild("Board");
  boardObject->SetActive(false);
  boardObject->Rect().anchorMin = {0, 0};
  boardObject->Rect().anchorMax = {1, 1};
  boardObject->Rect().sizeDelta = {0, 0};
  auto* detector = boardObject->AddComponent<Differentiator>();
  auto* board = boardObject->AddComponent<DifferenceImages>();
  board->_differentiator = detector;
  detector->differenceImages = board;

  const int level = GameManager::level->CurrentLevel;
  board->_TextureHolder.resize(
      std::max<std::size_t>(settings.pairs.size(), static_cast<std::size_t>(std::max(level + 1, 0))));
  DifferenceImages::TextureHolder pair = PairOfLevel(settings, level);
  if (level >= 0) board->_TextureHolder[static_cast<std::size_t>(level)] = pair;

  float aspect = 7.0f / 9.0f;
  if (pair.first && pair.first->Width() > 0) aspect = static_cast<float>(pair.first->Height()) / pair.first->Width();
  const glm::vec2 pictureSize{settings.pictureWidth, settings.pictureWidth * aspect};

  // The board hands its pair to the detector as it wakes; the detector compares it now rather
  // than before its first frame, so the bar gets one segment per difference it will find.
  detector->SetImage1(std::shared_ptr<const engine::Texture>(pair.first));
  detector->SetImage2(std::shared_ptr<const engine::Texture>(pair.second));
  detector->CompareImage();
  const int differences = static_cast<int>(detector->PendingRegions().size());
  if (detector->HasMap() && differences == 0)
    engine::Log::Error("Spot: the pair of level " + std::to_string(level) + " has no difference");

  UiKit kit;
  const SpotBoardLayout layout = LayOutSpotBoard(*boardObject, kit, pictureSize, settings.pictureGap, differences);
  for (int i = 0; i < 2; ++i) {
    GameObject* picture = layout.pictures[static_cast<std::size_t>(i)];
    auto* image = picture->AddComponent<engine::RawImage>();
    auto* touch = picture->AddComponent<Touch>();
    touch->rawImage = image;
    touch->_differenceImages = board;
    (i == 0 ? board->_image1 : board->_image2) = image;
  }
  board->_circleParent = layout.circles;
  board->_circleCorrect = Marker("Found", kit.Sprite("spot_found"), 150.0f);
  board->_circleWrong = Marker("Miss", kit.Sprite("spot_miss"), 90.0f);
  board->_hintRing = HintRing(kit.Sprite("spot_found"));
  board->_redHeart = kit.Sprite("heart_red");
  board->_blackHeart = kit.Sprite("heart_black");
  board->_fillBar = kit.Sprite("progress_fill");
  board->_barBackground = kit.Sprite("progress_background");
  board->_heartImages = layout.hearts;
  board->_progressBarImages = layout.segments;

  boardObject->SetActive(true);
  GameObject* references = root.CreateChild(GameSceneRefernces::kObjectName);
  references->AddComponent<SpotSceneReferences>()->board = board;
}

void RegisterSpotScene(engine::World& world, SpotSceneSettings settings) {
  // The closure owns the settings for as long as the scene is registered. The level is looked up
  // inside BuildSpotScene, so each load shows the level current at that moment, not the one at
  // registration.
  world.RegisterScene(GameView::kSpotScene,
                      [settings = std::move(settings)](engine::Scene& scene) { BuildSpotScene(scene, settings); });
}

}  // namespace app
