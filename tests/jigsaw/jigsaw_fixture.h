#pragma once
// A headless game for jigsaw tests: a hub with every manager and the real game screen in an
// interface scene, the real "Game" scene registered, and pointer helpers that find pieces on
// screen and drag them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/HubCalls.h"
#include "app/layouts/GameLayouts.h"
#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/audio/Audio.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/silent_wav.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PieceMover.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace testjigsaw {

// A picture whose colour tells where a pixel came from: red grows with x, green with y.
inline std::shared_ptr<engine::Texture> CodedPicture(int width, int height) {
  auto picture = engine::Texture::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 255 / (width - 1)),
                         static_cast<std::uint8_t>(y * 255 / (height - 1)), 128, 255});
  return picture;
}

class JigsawGameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  JigsawGameTest() : JigsawGameTest({1920, 1080}) {}
  explicit JigsawGameTest(glm::ivec2 screen) : harness(screen.x, screen.y, kFrame) {}

  void TearDown() override {
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(BoardRecord::kFileName);
  }

  // The interface with the game screen; the game screen opens on `picture` at `difficulty`.
  void StartHub(int difficulty) {
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(BoardRecord::kFileName);
    engine::Random::Seed(7);
    engine::World& world = harness.world();
    app::GameSceneSettings settings;
    app::RegisterGameScene(world, settings);
    engine::GameObject& interface = harness.CreateCanvas("Interface", -1, 0.5f);
    engine::GameObject* canvas = interface.CreateChild("ViewCanvas");
    canvas->Rect().anchorMin = {0, 0};
    canvas->Rect().anchorMax = {1, 1};
    canvas->Rect().sizeDelta = {0, 0};
    canvas->SetActive(false);  // the game screen wakes after the hub starts
    engine::GameObject* hub = interface.CreateChild("GameManager");
    hub->SetActive(false);
    auto* views = hub->AddComponent<ViewManager>();
    game = app::BuildGameView(*canvas, kit);
    views->_viewReference.push_back(game);
    audio = hub->AddComponent<AudioManager>();
    for (int i = 0; i < 6; ++i)
      audio->sfxSound.push_back(engine::AudioClip::FromMemory(testaudio::SilentWav(0.05), "sfx" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
      audio->bgMusic.push_back(engine::AudioClip::FromMemory(testaudio::SilentWav(0.05), "music"));
    GameManager* started = app::AddManagers(*hub);
    {
      engine::ScopedLogEcho quietLog;
      started->StartOver(*canvas);
    }
    GameManager::data->gameData.difficulty = difficulty;
    GameManager::level->CurrentMode = PHOTOS;
  }

  void OpenLevel(std::shared_ptr<engine::Texture> picture) {
    GameManager::level->LoadLevel(0, engine::Sprite::Create(std::move(picture), glm::vec2(0.0f, 0.0f)));
  }

  void Seconds(float seconds) { harness.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  PuzzleGenerator_Runtime* Generator() const { return GameManager::level->PuzzleGenerator; }

  std::vector<PieceMover*> Movers() const {
    std::vector<PieceMover*> movers;
    if (!Generator() || !Generator()->puzzleRect) return movers;
    return Generator()->puzzleRect->GetComponentsInChildren<PieceMover>(true);
  }

  // Screen point of the piece's cell centre and of that point with the piece at home.
  glm::vec2 CellCentre(const PieceMover& mover) const {
    const PuzzleGenerator_Runtime& g = *Generator();
    const float cellW = static_cast<float>(g.image->Width()) / g.cols * 100.0f / g.pixelsPerUnit;
    const float cellH = static_cast<float>(g.image->Height()) / g.rows * 100.0f / g.pixelsPerUnit;
    return mover.rectTransform->LocalPointToScreenPoint({cellW * 0.5f, -cellH * 0.5f});
  }
  glm::vec2 HomeOffset(const PieceMover& mover) const {
    const engine::RectTransform& parent = mover.gameObject()->Parent()->Rect();
    const glm::vec4 home = parent.WorldMatrix() * glm::vec4(mover.tileSetPos, 0.0f, 1.0f);
    return glm::vec2(home) - glm::vec2(mover.rectTransform->WorldPosition());
  }
  // The loose piece drawn in front (the last sibling that is not fixed).
  PieceMover* FrontLoosePiece() const {
    PieceMover* front = nullptr;
    for (std::size_t i = 0; Generator() && i < Generator()->puzzleRect->ChildCount(); ++i) {
      auto* mover = Generator()->puzzleRect->Child(i)->GetComponent<PieceMover>();
      if (mover && !mover->isFixed) front = mover;
    }
    return front;
  }
  // Drags the piece by its cell centre so that it lands `miss` screen pixels from home.
  void DragHome(PieceMover& mover, glm::vec2 miss = {0.0f, 0.0f}) {
    const glm::vec2 from = CellCentre(mover);
    harness.Drag(from, from + HomeOffset(mover) + miss, 4);
  }

  engine::Harness harness;
  app::UiKit kit;
  GameView* game = nullptr;
  AudioManager* audio = nullptr;
};

}  // namespace testjigsaw
