// DataManager and GameData: start-up with and without a file, the background locks, saving
// and loading the whole record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <limits>

#include "core/DataManager.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/app/Harness.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "save_fixture.h"

namespace {

using save_test::SampleRecord;
using save_test::SaveFolder;

// Twenty entries with just the first one open (false). It is the value Initialize is expected to
// put in place of a null or empty lock list.
std::vector<bool> FreshLocks() {
  std::vector<bool> locks(20, true);
  locks[0] = false;
  return locks;
}

using DataManagerTest = SaveFolder;

TEST_F(DataManagerTest, FirstStartWithoutFileUsesDefaultsAndWritesNothing) {
  DataManager manager;
  manager.Initialize();

  const GameData& data = manager.gameData;
  EXPECT_TRUE(data.sound_state);
  EXPECT_TRUE(data.music_state);
  EXPECT_TRUE(data.showRateUs);
  EXPECT_TRUE(data.showWelcome);
  EXPECT_FALSE(data.isInHouseAdClicked);
  EXPECT_EQ(data.coins, 0);
  EXPECT_EQ(data.timesPlayed, 0);
  EXPECT_EQ(data.language, 0);
  EXPECT_FALSE(data.level_completed.has_value());
  EXPECT_FALSE(data.dailyBonusTime.has_value());
  EXPECT_FALSE(data.inHouseFileId.has_value());
  EXPECT_FALSE(data.inHouseAdURL.has_value());
  EXPECT_EQ(data.sceneBackGroundLocked, FreshLocks());
  // The list takes in each name that begins with the save's name, so a temporary or set-aside file
  // would fail this check as well.
  EXPECT_TRUE(SaveFiles().empty());
}

// A stored list that has entries is kept as it is: three flags are not padded to twenty, and an
// all-locked list does not get its first entry opened. Just null and the empty list are replaced.
TEST_F(DataManagerTest, BackgroundLocksAreFilledOnlyWhenNullOrEmpty) {
  struct Case {
    const char* name;
    std::optional<std::vector<bool>> stored;
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {"null", std::nullopt, FreshLocks()},
      {"empty", std::vector<bool>{}, FreshLocks()},
      {"three, all locked", std::vector<bool>{true, true, true}, {true, true, true}},
      {"twenty, all open", std::vector<bool>(20, false), std::vector<bool>(20, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameData stored;
    stored.sceneBackGroundLocked = c.stored;
    // The writer never runs Initialize, so null and empty lists reach the file unfilled and the
    // filling seen below is the reader's work.
    DataManager writer;
    writer.gameData = stored;
    ASSERT_TRUE(writer.Save());

    DataManager reader;
    reader.Initialize();
    EXPECT_EQ(reader.gameData.sceneBackGroundLocked, c.expected);
  }
}

TEST_F(DataManagerTest, SaveThenLoadKeepsEveryMember) {
  DataManager writer;
  writer.gameData = SampleRecord();
  ASSERT_TRUE(writer.Save());

  DataManager reader;
  // Load is called on its own, so the comparison sees what came from the file, without the other
  // start-up steps of Initialize.
  reader.Load();
  EXPECT_EQ(reader.gameData, SampleRecord());
  // null and "" stay apart
  EXPECT_EQ(reader.gameData.inHouseFileId, std::optional<std::string>(""));
  EXPECT_EQ(reader.gameData.inHouseAdURL, std::nullopt);
}

TEST_F(DataManagerTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  DataManager manager;
  manager.gameData.coins = 10;
  ASSERT_TRUE(manager.Save());
  manager.gameData.coins = 15;
  ASSERT_TRUE(manager.Save());

  // Save also leaves a last good copy, but its path falls outside what SaveFiles lists, so the
  // save itself must be the single entry here.
  EXPECT_EQ(SaveFiles(), std::vector{SavePath()});
  DataManager reader;
  reader.Load();
  EXPECT_EQ(reader.gameData.coins, 15);
}

// Reads the coins back through a fresh manager, so the answer comes from disk and not from the
// manager under test. Load can rename an unusable file, so calling this is not always a pure read.
std::int32_t StoredCoins() {
  DataManager reader;
  reader.Load();
  return reader.gameData.coins;
}

TEST_F(DataManagerTest, RecordTooLargeToLoadAgainIsNotWritten) {
  DataManager manager;
  manager.gameData.coins = 8;
  ASSERT_TRUE(manager.Save());
  manager.gameData.coins = 9;
  // The text alone is as long as the size limit, so the record around it pushes the file past the
  // limit and Save has to refuse.
  manager.gameData.level_completed = std::string(DataManager::kMaxSaveFileSize, '1');
  engine::LogCapture log;
  EXPECT_FALSE(manager.Save());
  EXPECT_TRUE(log.Contains("previous save file is kept"));
  // Memory holds 9 but the file still gives 8: the refused save did not touch the earlier one.
  EXPECT_EQ(StoredCoins(), 8);
}

TEST_F(DataManagerTest, PauseAndCloseSaveButResumeDoesNot) {
  engine::World world;
  engine::GameObject* hub = world.CreateScene("Interface").Root().CreateChild("Hub");
  auto* manager = hub->AddComponent<DataManager>();
  // Needed before the events below: a manager that has not started ignores pause and destruction,
  // as ManagerThatNeverStartedLeavesTheFileAlone shows.
  manager->Initialize();
  manager->gameData.coins = 3;
  manager->OnApplicationPause(false);
  EXPECT_TRUE(SaveFiles().empty());
  manager->OnApplicationPause(true);
  EXPECT_EQ(StoredCoins(), 3);

  manager->gameData.coins = 4;
  engine::Destroy(hub);  // the app closing: the hub's behaviours are disabled
  world.Step(0.016f);
  EXPECT_EQ(StoredCoins(), 4);
}

// Checks that the application's own pause and closing notifications reach the manager, where the
// test above calls the handler directly.
TEST_F(DataManagerTest, RunningApplicationsPauseAndClosingEventsSave) {
  engine::Harness h(64, 64);
  engine::GameObject* hub = h.world().CreateScene("Interface").Root().CreateChild("Hub");
  auto* manager = hub->AddComponent<DataManager>();
  manager->Initialize();
  manager->gameData.coins = 3;
  h.app().NotifyPaused(true);
  EXPECT_EQ(StoredCoins(), 3);
  manager->gameData.coins = 4;
  h.app().NotifyPaused(false);  // back from the background: nothing read or written
  EXPECT_EQ(StoredCoins(), 3);
  EXPECT_EQ(manager->gameData.coins, 4);
  h.app().NotifyClosing();
  EXPECT_EQ(StoredCoins(), 4);

  // Hidden and shown again, the manager still saves when it is next disabled.
  hub->SetActive(false);
  hub->SetActive(true);
  // The first hiding could store no more than 4, so finding 5 in the file proves that the second
  // disabling saved again.
  manager->gameData.coins = 5;
  hub->SetActive(false);
  EXPECT_EQ(StoredCoins(), 5);
}

TEST_F(DataManagerTest, ManagerThatNeverStartedLeavesTheFileAlone) {
  DataManager player;
  player.gameData.coins = 50;
  // An explicit Save works without Initialize; it is the saving on pause and on disable that waits
  // for start-up.
  ASSERT_TRUE(player.Save());

  // A second hub is destroyed before start-up: its manager holds only the defaults.
  engine::World world;
  engine::GameObject* hub = world.CreateScene("Interface").Root().CreateChild("Hub");
  auto* manager = hub->AddComponent<DataManager>();
  manager->OnApplicationPause(true);
  engine::Destroy(hub);
  world.Step(0.016f);
  // Had the unstarted manager saved on either event, its default of 0 coins would have replaced
  // the 50.
  EXPECT_EQ(StoredCoins(), 50);
}

TEST_F(DataManagerTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
  {
    // The enclosing block closes the stream, so the text is on disk before Initialize looks for
    // it.
    std::ofstream out(SavePath(), std::ios::binary);
    out << "not a save file";
  }
  engine::LogCapture log;
  DataManager manager;
  manager.gameData.coins = 99;  // what Load leaves alone when the file is not usable
  manager.Initialize();

  EXPECT_EQ(manager.gameData.coins, 99);
  // The locks are filled even though nothing was loaded, so that step of Initialize does not
  // depend on a usable file.
  EXPECT_EQ(manager.gameData.sceneBackGroundLocked, FreshLocks());
  EXPECT_TRUE(log.Contains("kept as savedGame.dat.damaged-1"));

  // The next save writes a new file next to the kept one, never over it.
  ASSERT_TRUE(manager.Save());
  const auto files = SaveFiles();
  ASSERT_EQ(files.size(), 2u);
  // The list is sorted and the plain save name is a prefix of the damaged one, so index 0 is the
  // new save and index 1 the kept file.
  std::ifstream kept(files[1], std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "not a save file");
}

TEST_F(DataManagerTest, SecondDamagedFileDoesNotReplaceTheFirst) {
  for (const char* text : {"first", "second"}) {
    std::ofstream(SavePath(), std::ios::binary) << text;
    DataManager manager;
    // Load alone moves the file aside and writes no new one, so the next round starts with the
    // save's name free and has to pick a new number: damaged-1, then damaged-2.
    manager.Load();
  }
  const auto files = SaveFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename(), "savedGame.dat.damaged-1");
  EXPECT_EQ(files[1].filename(), "savedGame.dat.damaged-2");
}

// The save is unreadable in each of these ways; the last good copy beside it is used, the
// unreadable one is still kept aside, and without a copy the defaults stand.
TEST_F(DataManagerTest, AnUnreadableSaveIsRestoredFromTheLastGoodOne) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  // Each entry breaks reading differently. The folder has a child, so it can't be removed as if it
  // were empty; a plain blocking open of the pipe would wait for a writer; the link opens, but
  // reading from its start fails.
  const Case cases[] = {
      {"damaged", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << "not a save"; }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); }},
      {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"an I/O error", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/proc/self/mem", p); }},
      {"gone", [](const std::filesystem::path&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all is needed because plain remove throws on a folder that is not empty. For a link
    // it deletes the link, not its target.
    for (const auto& file : SaveFiles()) std::filesystem::remove_all(file);
    for (bool withCopy : {true, false}) {
      SCOPED_TRACE(withCopy ? "with a last good save" : "without");
      // SaveFiles does not list the copy, so it has to be deleted separately or the round without
      // one would still find it.
      std::filesystem::remove(DataManager::LastGoodSavePath());
      if (withCopy) {
        DataManager earlier;
        earlier.gameData.coins = 17;
        ASSERT_TRUE(earlier.Save());
        EXPECT_TRUE(std::filesystem::exists(DataManager::LastGoodSavePath()));
      }
      std::filesystem::remove_all(SavePath());
      c.make(SavePath());
      engine::LogCapture log;
      DataManager manager;
      manager.Initialize();
      EXPECT_EQ(manager.gameData.coins, withCopy ? 17 : 0);
      EXPECT_EQ(log.Contains("restored from the last good save"), withCopy);
      if (std::string(c.name) != "gone") {
        // symlink_status looks at the link itself, where a plain exists would follow it. The path
        // must be empty even after a restore: the copy's values go into memory, and no new save is
        // written yet.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SavePath())));
        EXPECT_TRUE(log.Contains("kept as savedGame.dat.damaged-")) << ::testing::PrintToString(log.Lines());
      }
      // The fixture's own clean-up uses plain remove, which would throw on the kept folder, so the
      // leftovers go here.
      for (const auto& file : SaveFiles()) std::filesystem::remove_all(file);
    }
  }
}

// The two counters are clamped to 0..kMaxCounter, so -5 reads as 0. The language is not clamped: 9
// is kept, but 10 and -1 both fall back to 0.
TEST_F(DataManagerTest, OutOfRangeValuesReadAsTheNearestSoundOne) {
  struct Case {
    std::int32_t timesPlayed, dailyBonusNumber, language;
    std::int32_t wantTimes, wantDaily, wantLanguage;
  };
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  for (const Case& c : {Case{top, top, 10, DataManager::kMaxCounter, DataManager::kMaxCounter, 0},
                        Case{-1, bottom, -1, 0, 0, 0}, Case{bottom, -5, top, 0, 0, 0}, Case{41, 5, 9, 41, 5, 9}}) {
    SCOPED_TRACE(::testing::Message() << c.timesPlayed << " " << c.dailyBonusNumber << " " << c.language);
    DataManager writer;
    writer.gameData.timesPlayed = c.timesPlayed;
    writer.gameData.dailyBonusNumber = c.dailyBonusNumber;
    writer.gameData.language = c.language;
    writer.gameData.coins = 12;
    ASSERT_TRUE(writer.Save());
    // Capturing starts after Save, so the warning looked for below can come just from loading. The
    // odd values were written as they stood.
    engine::LogCapture log;
    DataManager reader;
    reader.Load();
    EXPECT_EQ(reader.gameData.timesPlayed, c.wantTimes);
    EXPECT_EQ(reader.gameData.dailyBonusNumber, c.wantDaily);
    EXPECT_EQ(reader.gameData.language, c.wantLanguage);
    EXPECT_EQ(reader.gameData.coins, 12);
    // Testing timesPlayed is enough: in the one case where it is in range, the other two values
    // are too.
    EXPECT_EQ(log.Contains("out of range"), c.wantTimes != c.timesPlayed);
    // What the game does next with them stays defined (UBSan aborts on an overflow).
    reader.gameData.timesPlayed += 1;
    reader.gameData.dailyBonusNumber += 1;
  }
}

TEST_F(DataManagerTest, StartUpRemovesWhatInterruptedSavesLeft) {
  ASSERT_TRUE(engine::Files::WriteText(SavePath().string() + ".tmp123456", "half"));
  ASSERT_TRUE(engine::Files::WriteText("JigsawImages/kids/3.png.tmp42", "half"));
  // A finished image beside its temporary shows that the sweep goes by the .tmp ending with digits
  // and leaves the rest of the folder.
  ASSERT_TRUE(engine::Files::WriteText("JigsawImages/kids/3.png", "kept"));
  DataManager manager;
  manager.Initialize();
  EXPECT_FALSE(engine::Files::Exists(SavePath().string() + ".tmp123456"));
  EXPECT_FALSE(engine::Files::Exists("JigsawImages/kids/3.png.tmp42"));
  EXPECT_TRUE(engine::Files::Exists("JigsawImages/kids/3.png"));
  // The fixture clears just the save files, so the images are removed here.
  engine::Files::Delete("JigsawImages");
}

TEST(GameDataTest, CreditCoinsAddsAndSpendsAndStopsAtTheLimits) {
  struct Case {
    std::int32_t start, value, expected;
  };
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // Spending may take the balance below zero (3 - 5 = -2). Sums beyond the 32-bit range stop at
  // its ends: kMax - 1 + 5 gives kMax instead of wrapping.
  const Case cases[] = {
      {0, 10, 10}, {10, 5, 15}, {15, -15, 0}, {3, -5, -2}, {kMax - 1, 5, kMax}, {kMin + 1, -5, kMin},
  };
  for (const auto& c : cases) {
    GameData data;
    data.coins = c.start;
    data.credit_coins(c.value);
    EXPECT_EQ(data.coins, c.expected) << c.start << " + " << c.value;
  }
}

}  // namespace
