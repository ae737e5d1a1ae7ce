/*
 * Brings a saved scene back into the editor as two sets of stickers, one for the child to change
 * and a hidden one that stays as saved, and turns what differs between them into a stored pair.
 * Prepare builds both sets and Start lays them out again from the same saved places. A save runs
 * MakePair over several frames: it reads the screen with one set shown, then with the other, and
 * passes both pictures to PairMaker and the result to MadePairStore. Stored then brings the
 * completion ticks into line and leaves the editor.
 */
#include "builder/SceneDifferenceMaker.h"

#include <string>

#include "builder/SceneBuilderCamera.h"
#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneBuilderUI.h"
#include "content/DownloadManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/RefusalSign.h"
#include "engine/gfx/ScreenCapture.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "progress/LevelManager.h"
#include "spotdiff/MadePairStore.h"
#include "spotdiff/PairMaker.h"

namespace {

// The saved scene chosen in the chooser.
std::shared_ptr<engine::Texture> SavedScene() {
  // An index outside the saved slots gives null, which Prepare reports the same way as an empty
  // slot.
  const int index = GameManager::builder->SavedBGIndex;
  if (index < 0 || index >= DownloadManager::kSceneSavedSlots) return nullptr;
  return GameManager::download->texSceneSaved[static_cast<std::size_t>(index)];
}

// The level number of made pair `number` (1-based) among the difference levels: after the
// shipped pairs and the content server's (whose count is kept on disk once it is known).
int LevelOfMadePair(int number) {
  // The count is used right after the call, so the callback has to run before the call returns; if
  // it does not run, served stays 0.
  int served = 0;
  GameManager::download->GetImageCountFromDisk(DIFFERENCE, [&](std::int32_t count) { served = std::max(count, 0); },
                                               {});
  int shipped = 0;
  if (GameManager::level->_modeContainers.size() > static_cast<std::size_t>(DIFFERENCE))
    shipped = static_cast<int>(GameManager::level->_modeContainers[DIFFERENCE].LevelImages.size());
  // Pair numbers start at 1 and level indices at 0, hence the - 1: with 10 shipped and 5 served
  // levels, made pair 1 is level 15.
  return shipped + served + number - 1;
}

}  // namespace

void SceneDifferenceMaker::Prepare() {
  if (!_editor || !_editor->_sceneBgImage) return;
  const std::shared_ptr<engine::Texture> saved = SavedScene();
  if (!saved) {
    engine::Log::Error("SceneDifferenceMaker: there is no saved scene to copy");
    return;
  }
  std::optional<SceneLayout> layout = SceneLayout::Load(*saved);
  SceneBuilderManager* builder = GameManager::builder;
  const int background = layout ? layout->background : -1;
  if (layout && (background < 0 || background >= builder->BackgroundCount())) {
    engine::Log::Error("SceneDifferenceMaker: the saved scene's background " + std::to_string(background) +
                       " is not offered; the scene opens as its picture");
    // Dropping the layout sends an unknown background down the same path as a scene without one.
    layout.reset();
  }
  if (!layout) {
    // BackgroundIndex is left as it was here, since a flat picture does not tell which background
    // it was made on.
    _editor->_sceneBgImage->sprite = engine::Sprite::Create(saved, glm::vec2(0.5f, 0.5f));
    return;
  }
  // SceneLayout::Of reads this index too, so it has to match the background on show.
  builder->BackgroundIndex = background;
  _editor->_sceneBgImage->sprite = builder->GetCurrentSceneBackGround();
  const glm::vec2 size = _editor->_sceneBgImage->rectTransform().Size();
  const auto& scenes = _editor->_sceneSprites;
  // Pass 0 makes the stickers the child edits, pass 1 the hidden copies. Both passes go through
  // the same list with the same checks, so the two sets start out alike.
  for (int copy = 0; copy < 2; ++copy) {
    for (const SceneLayout::Sticker& placed : layout->stickers) {
      if (layout->background >= static_cast<int>(scenes.size())) break;
      const auto& categories = scenes[static_cast<std::size_t>(layout->background)].categorySprites;
      // A place that the catalogue does not hold is skipped in both passes, so a missing sticker
      // does not show up as a difference.
      if (placed.category < 0 || placed.category >= static_cast<int>(categories.size()) || placed.item < 0 ||
          placed.item >= static_cast<int>(categories[static_cast<std::size_t>(placed.category)].categoryItems.size()))
        continue;
      engine::GameObject* object = _editor->_sceneItemPrefab.Instantiate(*_editor->_sceneBgImage->gameObject());
      SceneBuilderItem* sticker = object ? object->GetComponent<SceneBuilderItem>() : nullptr;
      if (!sticker) continue;
      engine::Tweens::Kill(object, true);  // no pop-in: the stickers were there already
      SceneLayout::Place(*sticker, placed, size);
      if (sticker->SceneItemImage())
        sticker->SceneItemImage()->sprite = categories[static_cast<std::size_t>(placed.category)]
                                                .categoryItems[static_cast<std::size_t>(placed.item)]
                                                .GetSprite();
      sticker->SetColour(placed.colour);
      sticker->sceneBuilderUI = _editor;
      sticker->EnableSideAllButtons(false);
      restored.emplace_back(sticker, placed);
      // Only the editable stickers join AllSceneItems. The copies stay out of it, so code that
      // walks that list, such as SceneLayout::Of, does not take them for the child's work.
      if (copy == 0) {
        _editor->AllSceneItems.push_back(sticker);
      } else {
        object->SetActive(false);
        originals.push_back(sticker);
      }
    }
  }
}

// Saved positions are fractions of the background size, so they are only right once that size is.
// A fraction of 0.25 gives 400 units on a background 1600 wide, but 0, the centre, while the width
// is still 0.
void SceneDifferenceMaker::Start() {
  if (!_editor || !_editor->_sceneBgImage) return;
  const glm::vec2 size = _editor->_sceneBgImage->rectTransform().Size();
  for (auto& [sticker, placed] : restored)
    if (!sticker->gameObject()->IsBeingDestroyed()) SceneLayout::Place(*sticker, placed, size);
}

// MakePair clears the flag where it refuses a pair. After a stored pair it stays set, so another
// tap during the delay before the grid does not store the pair twice.
void SceneDifferenceMaker::Save_Clicked() {
  if (making) return;
  making = true;
  StartRoutine(MakePair());
}

// Takes the world positions of the two corner markers as screen pixels and cuts off the fractions:
// corners at x 100.6 and 900.9 give a left edge of 100 and a width of 800. Without both markers it
// returns null, which MakePair treats as a scene that could not be read.
std::shared_ptr<engine::Texture> SceneDifferenceMaker::ReadBackground() const {
  if (!_editor->_bottomLeftSceneBGRef || !_editor->_topRightSceneBGRef) return nullptr;
  const glm::vec3 bl = _editor->_bottomLeftSceneBGRef->Rect().WorldPosition();
  const glm::vec3 tr = _editor->_topRightSceneBGRef->Rect().WorldPosition();
  return engine::CaptureScreen(
      {static_cast<int>(bl.x), static_cast<int>(bl.y), static_cast<int>(tr.x - bl.x), static_cast<int>(tr.y - bl.y)});
}

// Shows one set and hides the other: true is the child's version, false the scene as saved.
// Stickers the child removed may still be in the list, so null and dying ones are passed over.
void SceneDifferenceMaker::ShowStickers(bool changed) {
  for (SceneBuilderItem* sticker : _editor->AllSceneItems)
    if (sticker && !sticker->gameObject()->IsBeingDestroyed()) sticker->gameObject()->SetActive(changed);
  for (SceneBuilderItem* sticker : originals) sticker->gameObject()->SetActive(!changed);
}

engine::Routine SceneDifferenceMaker::MakePair() {
  _editor->DisableAllItemsSideButtons();
  _editor->EnableUIforScreenShot(false);
  // The controls are still on the drawn frame until a new one is rendered, so the read waits for
  // its end.
  co_await engine::EndOfFrame{};
  const std::shared_ptr<engine::Texture> changed = ReadBackground();
  ShowStickers(false);
  // Without this second wait the screen would still hold the changed version, and the two pictures
  // would be the same.
  co_await engine::EndOfFrame{};
  const std::shared_ptr<engine::Texture> original = ReadBackground();
  // The editor is put back before the outcome is known, so after a refusal the child can carry on
  // from the same state.
  ShowStickers(true);
  _editor->EnableUIforScreenShot(true);
  if (_editor->_camera) _editor->_camera->StartCameraFlash();

  const glm::ivec2 size{GameManager::download->pairPictureWidth, GameManager::download->pairPictureHeight};
  // If either read failed, the default Result stands in for the pair. Its outcome must not be
  // Made, because the pictures are dereferenced further down.
  const PairMaker::Result pair = original && changed ? PairMaker::Make(*original, *changed, size) : PairMaker::Result{};
  lastFound = pair.found;
  if (pair.outcome != PairMaker::Result::Outcome::Made) {
    engine::Log::Message(pair.outcome == PairMaker::Result::Outcome::NoDifference
                             ? "SceneDifferenceMaker: the copy shows no difference; nothing is stored"
                             : "SceneDifferenceMaker: the scene could not be read; nothing is stored");
    if (_refusal) _refusal->Show();
    making = false;
    co_return;
  }
  bool droppedOldest = false;
  // A return of 0 means nothing was stored; it is refused like a pair without a difference, and
  // the child can try again.
  lastStored = MadePairStore::Add(*pair.first, *pair.second, &droppedOldest);
  if (lastStored == 0) {
    if (_refusal) _refusal->Show();
    making = false;
    co_return;
  }
  engine::Log::Message("SceneDifferenceMaker: pair " + std::to_string(lastStored) + " made with " +
                       std::to_string(pair.kept) + " of " + std::to_string(pair.found) + " differences");
  Stored(droppedOldest);
}

void SceneDifferenceMaker::Stored(bool droppedOldest) {
  // The oldest pair's level went: the ticks of the later made pairs move down with them.
  if (droppedOldest) {
    auto& modes = GameManager::level->completionProgress.modesCompletion;
    if (modes.size() > static_cast<std::size_t>(DIFFERENCE)) {
      std::vector<bool>& completed = modes[DIFFERENCE].levelCompleted;
      const int first = LevelOfMadePair(1);
      if (first >= 0 && static_cast<std::size_t>(first) < completed.size()) {
        // Made pairs come after the shipped and served levels, so moving everything from the first
        // of them to the end leaves the others alone. With first at 15, ticks yes, no, yes at 15
        // to 17 become no, yes at 15 and 16.
        for (std::size_t i = static_cast<std::size_t>(first); i + 1 < completed.size(); ++i)
          completed[i] = completed[i + 1];
        // The new pair takes the highest number. If its slot is the last one, the move has not
        // overwritten it and it still holds the previous pair's tick, so it is cleared.
        const int newest = LevelOfMadePair(MadePairStore::kMostPairs);
        if (newest >= 0 && static_cast<std::size_t>(newest) < completed.size())
          completed[static_cast<std::size_t>(newest)] = false;
      }
    }
  }
  GameManager::aud->PlaySfxSound(kMadeSound, false);
  if (_madeMark) {
    _madeMark->SetActive(true);
    _madeMark->Rect().localScale = glm::vec3(0.3f);
    engine::Tweens::Scale(_madeMark, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
  }
  // The delay leaves the tick on view before the editor closes.
  Invoke([this] { _editor->Back_Clicked(); }, kBackDelay, "BackToGrid");
}
