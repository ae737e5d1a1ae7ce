// The level catalogue: completion progress at first and later starts, its JSON, locks,
// deletion shifts, the completion slider and the road from the last piece to the next screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/silent_wav.h"
#include "progress/LevelManager.h"
#include "views/view_test_helpers.h"

namespace {

using ::testing::ElementsAre;
using testviews::RecordingView;

// Stands in for the game screen. It journals like the other recording views and also implements
// the completion interface, so a test can count how often the level manager notifies the screen.
class FakeGameView : public RecordingView, public IMissionCompletedView {
 public:
  using RecordingView::RecordingView;
  void MissionCompleted() override { ++missionCompletedCalls; }
  int missionCompletedCalls = 0;
};

// GAME is left out on purpose: Start adds that screen by hand, because it has to be a FakeGameView
// and not a plain recording view.
const std::vector<testviews::ScreenSpec> kScreens = {
    {SPLASH, FULL, "Splash"}, {LEVEL, FULL, "Level"}, {NEXT_PUZZLE, POPUP, "NextPuzzle"}, {GAME_END, POPUP, "GameEnd"}};

// Builds the exact text expected for one mode: 80 completion flags, then 80 lock flags, with a
// comma before each entry but the first. The result is compared as a string, so key order and the
// absence of spaces matter.
std::string ModeJson(bool completed, bool locked) {
  std::string out = "{\"levelCompleted\":[";
  for (int i = 0; i < 80; ++i) out += std::string(i ? "," : "") + (completed ? "true" : "false");
  out += "],\"isLocked\":[";
  for (int i = 0; i < 80; ++i) out += std::string(i ? "," : "") + (locked ? "true" : "false");
  return out + "]}";
}

class LevelManagerTest : public testviews::ViewHubTest {
 protected:
  // The save path is shared between tests, so a file left by an earlier one would turn a first
  // start into a later one.
  void SetUp() override { engine::Files::Delete(DataManager::SaveFilePath()); }

  // A hub over a save file holding `saved` (none when timesPlayed is 0 and nothing is set).
  void Start(const GameData* saved = nullptr) {
    // The file is written by a separate DataManager before the hub is built, so it is already in
    // place whenever the hub's own manager loads it.
    if (saved) {
      DataManager writer;
      writer.gameData = *saved;
      // A failed ASSERT here returns from Start only; the calling test carries on.
      ASSERT_TRUE(writer.Save());
    }
    BuildHub(kScreens);
    // The game screen hangs under the canvas that BuildHub has just made, so this lookup must come
    // after it.
    engine::GameObject* gameObject = world->GetScene("Interface")->Root().Find("ViewCanvas")->CreateChild("Game");
    game = gameObject->AddComponent<FakeGameView>(GAME, FULL, "Game", journal);
    game->_canvasGroup = gameObject->AddComponent<engine::CanvasGroup>();
    gameObject->SetActive(false);
    // The game screen joins the registry the way the interface scene lists it at start-up.
    GameManager::view->_viewReference.push_back(game);
    byName.push_back(game);
    // Initialize runs after the game view has been added to the registry, so that view is there
    // when the view manager sets itself up.
    GameManager::view->Initialize();
    Slide();
    TakeJournal();
  }
  // Looked up through the static pointer on each call, so a test that rebuilds the world reaches
  // the new hub. A reference kept from before the rebuild must not be used afterwards.
  LevelManager& levels() { return *GameManager::level; }
  GameData& record() { return GameManager::data->gameData; }

  // Owned by its game object in the world: it is valid until the world is replaced, and Start sets
  // it again.
  FakeGameView* game = nullptr;
};

// The stored text has level 0 locked like the rest, yet IsLevelLocked(0) is false. The first level
// is therefore opened by the query, not by its saved flag.
TEST_F(LevelManagerTest, FirstStartStoresEveryLevelLockedAndNotCompletedButLevelZeroPlays) {
  Start();
  std::string expected = "{\"modesCompletion\":[";
  for (int m = 0; m < 28; ++m) expected += (m ? "," : "") + ModeJson(false, true);
  expected += "]}";
  ASSERT_TRUE(record().level_completed);
  EXPECT_EQ(*record().level_completed, expected);

  levels().CurrentMode = FANTASY;
  EXPECT_FALSE(levels().IsLevelLocked(0));
  EXPECT_TRUE(levels().IsLevelLocked(1));
  EXPECT_TRUE(levels().IsLevelLocked(79));
  EXPECT_FALSE(levels().GetLevelCompleted(0));
}

TEST_F(LevelManagerTest, LaterStartsReadTheSavedProgressBackUnchanged) {
  GameCompletionProgress progress;
  progress.modesCompletion[ANIMALS].levelCompleted[3] = true;
  progress.modesCompletion[ANIMALS].isLocked[4] = true;
  // The last level of the last of the 28 modes, which would expose an array cut short on the way
  // through the file.
  progress.modesCompletion[27].isLocked[79] = true;
  GameData saved;
  // A non-zero play count marks this as a later start, so the saved text is read instead of fresh
  // progress being made.
  saved.timesPlayed = 1;
  saved.level_completed = progress.ToJson();
  Start(&saved);

  EXPECT_EQ(levels().completionProgress, progress);
  EXPECT_EQ(record().level_completed, saved.level_completed);
  levels().CurrentMode = ANIMALS;
  EXPECT_TRUE(levels().GetLevelCompleted(3));
  EXPECT_TRUE(levels().IsLevelLocked(4));
  EXPECT_FALSE(levels().IsLevelLocked(5));
}

TEST_F(LevelManagerTest, UnreadableProgressStartsAfreshAndIsLogged) {
  // Four kinds of damage: text cut off in the middle of a value, an array at the top level, the
  // expected key missing, and a number where a boolean belongs.
  for (const char* damaged : {"{\"modesCompletion\":[{\"levelCompleted\":[tr", "[]", "{\"other\":1}",
                              "{\"modesCompletion\":[{\"levelCompleted\":[1],\"isLocked\":[]}]}"}) {
    SCOPED_TRACE(damaged);
    world = std::make_unique<engine::World>();
    // byName still points at views of the world just destroyed, so it is emptied before Start
    // fills it again.
    byName.clear();
    GameData saved;
    saved.timesPlayed = 3;
    saved.level_completed = damaged;
    // The capture has to exist before Start, since the message is logged during start-up.
    engine::LogCapture log;
    Start(&saved);
    EXPECT_TRUE(log.Contains("saved level progress is unreadable"));
    EXPECT_EQ(levels().completionProgress.modesCompletion.size(), 28u);
    levels().CurrentMode = KIDS;
    EXPECT_TRUE(levels().IsLevelLocked(2));
    // The record must hold the fresh progress too, otherwise the damaged text would be saved again
    // and fail at the next start.
    EXPECT_EQ(GameCompletionProgress::FromJson(*record().level_completed), levels().completionProgress);
  }
}

// Array lengths come from the text and are not padded to 28 modes or 80 levels. The two arrays of
// a mode may even differ in length, here two and one, so code that indexes them has to check the
// range.
TEST_F(LevelManagerTest, JsonRoundTripKeepsShorterArraysFromTheText) {
  auto read = GameCompletionProgress::FromJson(
      "{\"modesCompletion\":[{\"levelCompleted\":[true,false],\"isLocked\":[false]}]}");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->modesCompletion.size(), 1u);
  EXPECT_THAT(read->modesCompletion[0].levelCompleted, ElementsAre(true, false));
  EXPECT_EQ(read->ToJson(), "{\"modesCompletion\":[{\"levelCompleted\":[true,false],\"isLocked\":[false]}]}");
}

// After a first start every stored flag says locked, so an open level 5 can only come from the
// mode itself. MEMORY is the counterexample: it stays locked until UnlockLevel clears the flag.
TEST_F(LevelManagerTest, FourModesAreNeverLockedWhateverTheirFlags) {
  Start();
  for (EMode mode : {PHOTOS, DAILYREWARD, DIFFERENCE, BUILDER}) {
    levels().CurrentMode = mode;
    EXPECT_FALSE(levels().IsLevelLocked(5)) << "mode " << mode;
  }
  levels().CurrentMode = MEMORY;
  EXPECT_TRUE(levels().IsLevelLocked(5));
  levels().UnlockLevel(5);
  EXPECT_FALSE(levels().IsLevelLocked(5));
}

TEST_F(LevelManagerTest, DeletingALevelMovesTheLaterTicksDown) {
  Start();
  levels().CurrentMode = PHOTOS;
  // A reference into the live progress, so the manager's changes show up here without fetching the
  // array again.
  auto& completed = levels().completionProgress.modesCompletion[PHOTOS].levelCompleted;
  completed[0] = completed[2] = completed[79] = true;

  // Nothing lies above the last level, so deleting it just clears its tick and leaves 0 and 2
  // alone.
  levels().DeleteLevelProgressOfIndex(79);
  EXPECT_FALSE(completed[79]);
  EXPECT_TRUE(completed[0] && completed[2]);

  completed[79] = true;
  // With ticks at 0, 2 and 79, the tick at 0 is dropped, 2 moves to 1 and 79 to 78, and the freed
  // last slot becomes false. Two ticks remain.
  levels().DeleteLevelProgressOfIndex(0);
  EXPECT_FALSE(completed[0]);
  EXPECT_TRUE(completed[1]);
  EXPECT_FALSE(completed[2]);
  EXPECT_TRUE(completed[78]);
  EXPECT_FALSE(completed[79]);
  EXPECT_EQ(std::count(completed.begin(), completed.end(), true), 2);
  EXPECT_TRUE(levels().completionProgress.modesCompletion[PHOTOS].isLocked[0]) << "locks are not touched";
}

TEST_F(LevelManagerTest, CompletionSliderIsTheShareOfTheListedLevelsCompleted) {
  Start();
  levels().CurrentMode = SPACE;
  // The containers must be sized before SPACE is used as an index.
  levels()._modeContainers.resize(kModeCount);
  // 4 built-in pictures (levels 0..3), then the server's (levels 4 on).
  levels()._modeContainers[SPACE].LevelImages.assign(4, LevelPicture("pictures/none.png"));
  auto& completed = levels().completionProgress.modesCompletion[SPACE].levelCompleted;
  const struct {
    std::vector<int> done;
    int server;
    float value;
  } cases[] = {
      {{}, 6, 0.0f},                              // none done: empty
      {{0, 3, 5, 9}, 6, 0.4f},                    // built-in and server levels both count
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 6, 1.0f},  // all ten done: full
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 6, 0.9f},     // the last server level missing
      {{10, 11}, 6, 0.0f},                        // beyond the listed levels: not counted
      {{0, 1}, 0, 0.5f},                          // built-in pictures only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case starts from no ticks, so those of the previous case do not add to its share.
    std::fill(completed.begin(), completed.end(), false);
    for (int i : c.done) completed[i] = true;
    // The total is the 4 built-in pictures plus this count: with 6 from the server, four ticks
    // give 4 / 10 = 0.4.
    GameManager::download->texArrayLength = c.server;
    EXPECT_FLOAT_EQ(levels().GetCompletionSliderValue(), c.value);
  }
  // -1 means there is no share to show, which differs from 0, the value for a list with nothing
  // completed.
  EXPECT_FLOAT_EQ(levels().GetCompletionSliderValue(0), -1.0f);
  levels().CurrentMode = DAILYREWARD;
  EXPECT_FLOAT_EQ(levels().GetCompletionSliderValue(), -1.0f);
}

TEST_F(LevelManagerTest, LevelsOutsideTheProgressReadAsOpenAndNewAndAreNeverWritten) {
  Start();
  levels().CurrentMode = FANTASY;
  // A copy, not a reference; otherwise the comparison below would set the progress against itself.
  const GameCompletionProgress before = levels().completionProgress;
  engine::LogCapture log;
  // One past the last level, far past it, and below zero. The queries answer with defaults, and
  // the two writing calls must leave the progress as it was.
  for (int level : {80, 200, -1}) {
    EXPECT_FALSE(levels().IsLevelLocked(level));
    EXPECT_FALSE(levels().GetLevelCompleted(level));
    levels().UnlockLevel(level);
    levels().DeleteLevelProgressOfIndex(level);
  }
  EXPECT_EQ(levels().completionProgress, before);
  EXPECT_TRUE(log.Contains("level 80 is outside the progress of mode 0"));
}

TEST_F(LevelManagerTest, LoadLevelCountsTheStartAndOpensTheGameScreen) {
  Start();
  auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4), glm::vec2(0.0f));
  levels().LoadLevel(7, sprite);
  EXPECT_EQ(GameManager::Instance->gameLoadTimes, 1);
  EXPECT_EQ(levels().CurrentLevel, 7);
  EXPECT_EQ(levels().CurrentSprite, sprite);
  // The view manager needs its transition to finish before the game screen is checked as the
  // current one.
  Slide();
  EXPECT_EQ(GameManager::view->CurrentView(), game);
}

// The road from the last piece: which screen opens 2 s later, for a first and a repeated
// completion in each kind of mode.
TEST_F(LevelManagerTest, MissionCompleteLeadsToTheRewardOnlyOnTheFirstCompletionOfAPicturePackLevel) {
  struct Case {
    EMode mode;
    bool alreadyPlayed;
    const char* opens;
  };
  const Case cases[] = {{FANTASY, false, "GameEnd"},        {FANTASY, true, "NextPuzzle"},
                        {BUILDER, false, "NextPuzzle"},     {PHOTOS, false, "NextPuzzle"},
                        {DAILYREWARD, false, "NextPuzzle"}, {DIFFERENCE, false, "NextPuzzle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + (c.alreadyPlayed ? " again" : " first"));
    world = std::make_unique<engine::World>();
    byName.clear();
    Start();
    ASSERT_TRUE(engine::Audio::EnsureOpen());
    // The clip lasts 30 s, so it is still playing when IsPlaying is checked.
    auto clip = engine::AudioClip::FromMemory(testaudio::SilentWav(30.0), "complete");
    // Only slot 1 holds a clip, so finding that clip on the source proves which sound was chosen.
    GameManager::aud->sfxSound.assign(9, nullptr);
    GameManager::aud->sfxSound[1] = clip;

    levels().CurrentMode = c.mode;
    levels().LoadLevel(4, nullptr);
    Slide();
    levels().completionProgress.modesCompletion[c.mode].levelCompleted[4] = c.alreadyPlayed;
    const std::string textBefore = levels().completionProgress.ToJson();
    std::string textWhenRaised;
    // Takes the stored text at the moment of the event. Equal to textBefore, it shows that the
    // record is written first and the level ticked afterwards. The listener refers to locals of
    // this round, so the event must not be raised once the round is over.
    levels().missionCompleted.AddListener([&] { textWhenRaised = *record().level_completed; });
    TakeJournal();

    levels().MissionComplete();
    EXPECT_EQ(textWhenRaised, textBefore) << "stored before the event, without this completion";
    EXPECT_TRUE(levels().GetLevelCompleted(4));
    EXPECT_EQ(game->missionCompletedCalls, 1);
    ASSERT_EQ(GameManager::aud->asForAnySFX.size(), 1u);
    EXPECT_EQ(GameManager::aud->asForAnySFX[0]->Clip(), clip);
    EXPECT_TRUE(GameManager::aud->asForAnySFX[0]->IsPlaying());
    EXPECT_FALSE(GameManager::aud->asForAnySFX[0]->loop);

    // The checks after 19 and 21 frames stand on either side of the 2 s mark.
    Frames(19);
    EXPECT_EQ(GameManager::view->CurrentView(), game) << "nothing opens before 2 s";
    Frames(2);
    EXPECT_EQ(GameManager::view->CurrentView(), Screen(c.opens));
  }
}

// Leaving the finished puzzle before the 2 s are up: nothing opens later over the grid, and the
// reward due is credited once. Left early (the grid is current by 2 s) and late (the grid is
// still sliding in at 2 s).
TEST_F(LevelManagerTest, LeavingBeforeTheNextScreenOpensNothingAndKeepsTheCoinsDue) {
  struct Case {
    bool alreadyPlayed;
    int leaveAfterFrames;
    int credited;
  };
  // Only a first completion earns the 5 coins, whether the player leaves after 5 frames or after
  // 15.
  const Case cases[] = {{false, 5, 5}, {false, 15, 5}, {true, 5, 0}, {true, 15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.leaveAfterFrames) + (c.alreadyPlayed ? " again" : " first"));
    world = std::make_unique<engine::World>();
    byName.clear();
    Start();
    levels().CurrentMode = FANTASY;
    levels().LoadLevel(4, nullptr);
    Slide();
    levels().completionProgress.modesCompletion[FANTASY].levelCompleted[4] = c.alreadyPlayed;
    record().coins = 20;
    levels().MissionComplete();
    Frames(c.leaveAfterFrames);
    GameManager::view->LoadView(LEVEL);
    // Runs well past the 2 s, so an opening still pending would show up in the checks below.
    Frames(40);
    EXPECT_EQ(GameManager::view->CurrentView(), Screen("Level"));
    EXPECT_EQ(GameManager::view->History().size(), 1u);
    // From 20 coins a first completion must end at exactly 25; crediting twice would give 30.
    EXPECT_EQ(record().coins, 20 + c.credited);
  }
}

// No level is loaded here, so the completion lands on level 0 of the mode.
TEST_F(LevelManagerTest, CheckMissionCompleteActsOnlyWhenNoPieceIsLeft) {
  Start();
  levels().CurrentMode = KIDS;
  levels().StepCount = 1;
  levels().CheckMissionComplete();
  EXPECT_FALSE(levels().GetLevelCompleted(0));
  levels().StepCount = 0;
  levels().CheckMissionComplete();
  EXPECT_TRUE(levels().GetLevelCompleted(0));
}

TEST_F(LevelManagerTest, APauseSaveStoresTheLatestProgress) {
  Start();
  levels().CurrentMode = WINTER;
  levels().UnlockLevel(6);
  GameManager::data->OnApplicationPause(true);
  // A second DataManager reads the file back, so the check covers what reached the disk and not
  // what the hub holds in memory. Level 6 was locked by the first start, so a false flag can only
  // come from the unlock.
  DataManager reader;
  reader.Load();
  ASSERT_TRUE(reader.gameData.level_completed);
  auto stored = GameCompletionProgress::FromJson(*reader.gameData.level_completed);
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->modesCompletion[WINTER].isLocked[6]);
}

}  // namespace
