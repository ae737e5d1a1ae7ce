// Start-up of the hub: registration before initialization, the order of the managers, what
// each one sees of the others, the single hub, and accessors that end with the hub.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace {

// Starts hubs whose managers note the moment they are initialized, then checks the order, the
// reading of the save, the single hub, the life of the accessors and when screens wake. Recording
// wraps a real manager and adds a Sighting to the fixture's shared list before the real Initialize
// runs. BuildRecordingHub puts the splash and the managers on hidden objects, and showing the hub
// starts them. Tests then compare that list, the splash's own notes and the static accessors of
// GameManager.
bool AllAccessorsSet() {
  return GameManager::Instance && GameManager::view && GameManager::data && GameManager::aud && GameManager::level &&
         GameManager::download && GameManager::local && GameManager::anim && GameManager::daily &&
         GameManager::builder && GameManager::analytics;
}

// What each manager saw when its Initialize ran.
struct Sighting {
  std::string manager;
  bool allAccessorsSet;
  int timesPlayed;  // from the live save record
};

// Derives from the real manager, so the hub takes it in place of Base and the real start-up work
// still happens. It keeps only a reference to the list, which must outlive the component.
template <typename Base>
class Recording : public Base {
 public:
  Recording(std::string name, std::vector<Sighting>& log) : name(std::move(name)), log(log) {}
  void Initialize() override {
    // Noted before the real work: the data manager's own entry therefore shows the record as it
    // was before loading, and later managers show it as loaded.
    log.push_back({name, AllAccessorsSet(), GameManager::data->gameData.timesPlayed});
    Base::Initialize();
  }

 private:
  std::string name;
  std::vector<Sighting>& log;
};

// A splash screen that notes what the save record held when it was opened.
class RecordingSplash : public AView {
 public:
  EView View() const override { return SPLASH; }
  EViewType Type() const override { return FULL; }
  void OnViewLoad() override {
    opened = true;
    timesPlayedWhenOpened = GameManager::data->gameData.timesPlayed;
  }
  bool opened = false;
  // -1 means the screen was never opened, which keeps that apart from a record that holds 0.
  int timesPlayedWhenOpened = -1;
};

class HubStartupTest : public ::testing::Test {
 protected:
  // A file left by an earlier run would change the play counts that the tests expect.
  void SetUp() override { engine::Files::Delete(DataManager::SaveFilePath()); }
  void TearDown() override {
    // The world goes first, since its data manager saves on the way out and would write the file
    // again after a delete.
    world.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  // A hub object carrying a recording version of every manager, built hidden and then shown,
  // the way the interface scene builds it.
  GameManager* BuildRecordingHub() {
    engine::GameObject& root = world->CreateScene("Interface").Root();
    engine::GameObject* splashObject = root.CreateChild("Splash");
    splashObject->SetActive(false);  // the screens wake after the hub starts
    splash = splashObject->AddComponent<RecordingSplash>();
    engine::GameObject* hub = root.CreateChild("GameManager");
    hub->SetActive(false);
    // Set while the hub is hidden, because the view manager opens the splash from this list as
    // soon as it initializes.
    hub->AddComponent<Recording<ViewManager>>("ViewManager", seen)->_viewReference = {splash};
    hub->AddComponent<Recording<DataManager>>("DataManager", seen);
    hub->AddComponent<Recording<AudioManager>>("AudioManager", seen);
    hub->AddComponent<Recording<LevelManager>>("LevelManager", seen);
    hub->AddComponent<Recording<DownloadManager>>("DownloadManager", seen);
    hub->AddComponent<Recording<LocalizationManager>>("LocalizationManager", seen);
    hub->AddComponent<Recording<AnimationManager>>("AnimationManager", seen);
    hub->AddComponent<Recording<DailyBonusManager>>("DailyBonusManager", seen);
    hub->AddComponent<Recording<SceneBuilderManager>>("SceneBuilderManager", seen);
    hub->AddComponent<Recording<AnalyticsManager>>("AnalyticsManager", seen);
    auto* game = hub->AddComponent<GameManager>();
    // Nothing on the hub has started until here; this call runs the whole start-up before it
    // returns, so callers can read the results at once.
    hub->SetActive(true);
    return game;
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::ScopedLogEcho quietLog;
  // The recorders refer to this list, so TearDown resets the world while the list still exists.
  std::vector<Sighting> seen;
  RecordingSplash* splash = nullptr;
};

TEST_F(HubStartupTest, InitializesInTheFixedOrderWithEveryAccessorAlreadySet) {
  GameManager* game = BuildRecordingHub();

  std::vector<std::string> order;
  for (const Sighting& s : seen) order.push_back(s.manager);
  EXPECT_EQ(order, (std::vector<std::string>{"ViewManager", "DataManager", "AudioManager", "LevelManager",
                                             "DownloadManager", "LocalizationManager", "AnimationManager",
                                             "DailyBonusManager", "SceneBuilderManager", "AnalyticsManager"}));
  for (const Sighting& s : seen) EXPECT_TRUE(s.allAccessorsSet) << s.manager;

  ASSERT_EQ(GameManager::Instance.get(), game);
  // The ten managers in the order they initialize, followed by the hub itself as the last entry.
  const std::vector<IManager*> expected = {GameManager::view,
                                           GameManager::data,
                                           GameManager::aud,
                                           GameManager::level,
                                           GameManager::download,
                                           GameManager::local,
                                           GameManager::anim,
                                           GameManager::daily,
                                           GameManager::builder,
                                           GameManager::analytics,
                                           game};
  EXPECT_EQ(game->managers, expected);
  EXPECT_TRUE(GameManager::analytics->IsStarted());
}

TEST_F(HubStartupTest, SaveIsReadAfterTheSplashAndBeforeTheLevelManager) {
  // This data manager belongs to no hub and serves only to write a save file with a count of 7 for
  // the hub to find.
  DataManager writer;
  writer.gameData.timesPlayed = 7;
  ASSERT_TRUE(writer.Save());

  BuildRecordingHub();

  // Guards the fixed positions read below: entry 0 is the view manager and entry 3 the level
  // manager.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[0].manager, "ViewManager");
  EXPECT_TRUE(splash->opened);
  // The view manager initializes first and opens the splash, one step before the data manager
  // reads the file, so the splash sees the default 0 and not 7.
  EXPECT_EQ(splash->timesPlayedWhenOpened, 0) << "the splash screen opens before the save is read";
  EXPECT_EQ(seen[3].manager, "LevelManager");
  EXPECT_EQ(seen[3].timesPlayed, 7) << "the level manager sees the loaded record";
}

TEST_F(HubStartupTest, ASecondHubIsDestroyedAndTheFirstStays) {
  GameManager* first = BuildRecordingHub();
  DataManager* firstData = GameManager::data;
  // Emptied so that an entry found later can only come from a second initialization.
  seen.clear();

  engine::GameObject* other = world->GetScene("Interface")->Root().CreateChild("SecondHub");
  // The object is already shown, so the second GameManager wakes as soon as it is added.
  other->AddComponent<GameManager>();
  // The extra hub's object is looked for only after a frame has run, when its destruction has
  // taken effect.
  world->Step(0.02f);

  EXPECT_TRUE(seen.empty()) << "no manager initialized twice";
  EXPECT_EQ(GameManager::Instance.get(), first);
  EXPECT_EQ(GameManager::data.get(), firstData);
  EXPECT_EQ(world->FindObject("SecondHub", true), nullptr);
}

TEST_F(HubStartupTest, AccessorsEndWithTheHubSoAnotherCanBeBuilt) {
  BuildRecordingHub();
  ASSERT_TRUE(AllAccessorsSet());

  world.reset();
  // Joined with "or", so a single accessor that outlives the world fails the check.
  EXPECT_FALSE(GameManager::Instance || GameManager::view || GameManager::data || GameManager::aud ||
               GameManager::level || GameManager::download || GameManager::local || GameManager::anim ||
               GameManager::daily || GameManager::builder || GameManager::analytics);

  world = std::make_unique<engine::World>();
  seen.clear();
  GameManager* again = BuildRecordingHub();
  EXPECT_EQ(GameManager::Instance.get(), again);
  // Ten fresh entries show that the second hub initialized its managers again and did not reuse
  // old ones.
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(HubStartupTest, AScreenShownBeforeTheHubStartsIsLoggedAndFailsTheTestItHappensIn) {
  engine::GameObject& root = world->CreateScene("Interface").Root();
  auto* early = root.CreateChild("Early")->AddComponent<RecordingSplash>();  // shown, so awake at once
  engine::GameObject* hub = root.CreateChild("GameManager");
  hub->SetActive(false);
  // The list names a screen that is already awake, which is the mistake this test provokes.
  hub->AddComponent<ViewManager>()->_viewReference = {early};
  hub->AddComponent<DataManager>()->writesSave = false;
  hub->AddComponent<GameManager>();

  engine::LogCapture log;
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(&failures);
    // The failure is raised inside this call. The reporter around it collects the failure, so it
    // does not count against this test; the scope ends right after, so later checks report
    // normally.
    hub->SetActive(true);
  }
  // Checked first because the message of entry 0 is read next.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(),
              ::testing::HasSubstr("the screen \"Early\" woke before the hub started"));
  EXPECT_TRUE(log.Contains("the screen \"Early\" woke before the hub started"));
}

TEST_F(HubStartupTest, StartingOverScreensBuiltHiddenWakesThemOnlyAfterTheHub) {
  engine::GameObject& root = world->CreateScene("Interface").Root();
  engine::GameObject* screens = root.CreateChild("ViewCanvas");
  // A child of a hidden parent does not wake, so the splash below stays asleep although it is not
  // hidden itself.
  screens->SetActive(false);
  auto* first = screens->CreateChild("Splash")->AddComponent<RecordingSplash>();
  engine::GameObject* hub = root.CreateChild("GameManager");
  hub->SetActive(false);
  hub->AddComponent<ViewManager>()->_viewReference = {first};
  hub->AddComponent<DataManager>()->writesSave = false;
  GameManager* game = hub->AddComponent<GameManager>();

  engine::LogCapture log;
  // Receives the parent of the screens and shows both it and the hub, with the hub started first;
  // the test shows neither of them itself.
  game->StartOver(*screens);
  EXPECT_FALSE(log.Contains("woke before the hub started"));
  EXPECT_TRUE(first->opened) << "the view manager opens the first screen";
  EXPECT_TRUE(first->gameObject()->ActiveInHierarchy());
  // The value has changed from -1 to 0, so the screen could reach the data manager when it was
  // opened.
  EXPECT_EQ(first->timesPlayedWhenOpened, 0) << "read through the accessors from its first call";
}

TEST_F(HubStartupTest, AHubWithoutItsManagersLogsAndStillFillsEveryAccessor) {
  engine::LogCapture log;
  engine::GameObject* hub = world->CreateScene("Interface").Root().CreateChild("GameManager");
  // The hub object is never hidden here, so the hub starts during this call, with no manager
  // beside it.
  GameManager* game = hub->AddComponent<GameManager>();

  EXPECT_TRUE(AllAccessorsSet());
  // Ten managers and the hub itself, as in a complete hub.
  EXPECT_EQ(game->managers.size(), 11u);
  // One error for each of the ten missing managers.
  EXPECT_EQ(log.Errors().size(), 10u);
  // The replacement is added to the hub object itself, and only once.
  EXPECT_EQ(hub->GetComponents<DataManager>().size(), 1u);
}

}  // namespace
