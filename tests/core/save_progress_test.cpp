// The save and the level progress on a whole hub: an explicit save (the promotion's) writes the
// progress text as last converted; a pause converts the current progress first.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "progress/LevelManager.h"
#include "views/view_test_helpers.h"

namespace {

bool StoredWinterLevelLocked(std::int32_t level) {
  DataManager reader;
  reader.Load();
  if (!reader.gameData.level_completed) return true;
  auto stored = GameCompletionProgress::FromJson(*reader.gameData.level_completed);
  return !stored || stored->modesCompletion[WINTER].isLocked[static_cast<std::size_t>(level)];
}

class SaveProgressTest : public testviews::ViewHubTest {
 protected:
  void SetUp() override { engine::Files::Delete(DataManager::SaveFilePath()); }
};

TEST_F(SaveProgressTest, PlainSaveKeepsTheLastConvertedProgressAndAPauseTheCurrentOne) {
  BuildHub({{SPLASH, FULL, "Splash"}});
  Slide();
  LevelManager& levels = *GameManager::level;
  levels.CurrentMode = WINTER;
  levels.UnlockLevel(6);

  ASSERT_TRUE(GameManager::data->Save());
  EXPECT_TRUE(StoredWinterLevelLocked(6));

  GameManager::data->OnApplicationPause(true);
  EXPECT_FALSE(StoredWinterLevelLocked(6));
}

}  // namespace
