// Loading a language file: the table after each kind of failure, the log line, the ready flag.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/hub_fixture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace {

// Gives each test an assets folder of its own under the system's temporary directory, so a test
// writes just the language files it needs and loads them through the same process-wide folder
// setting that LocalizationManager reads. The process id in the name keeps two test programs
// running at once out of each other's files.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets = std::filesystem::temp_directory_path() / ("pb-localization-" + std::to_string(getpid()));
    std::filesystem::create_directories(assets / "localization");
    // Read before the folder is switched; the other way round, TearDown would restore the
    // temporary folder and later tests in this process would look there.
    oldAssets = engine::Files::AssetsFolder();
    engine::Files::SetAssetsFolder(assets);
  }
  void TearDown() override {
    // The setting goes back first, so it does not name a folder that is already gone.
    engine::Files::SetAssetsFolder(oldAssets);
    std::filesystem::remove_all(assets);
  }
  // SetUp must have made the localization folder, because ofstream creates no directories. A
  // second write to the same name replaces the text. The stream is a temporary, so the file is
  // flushed and closed when the statement ends, before a test loads it.
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(assets / "localization" / name, std::ios::binary) << text;
  }

  std::filesystem::path assets;
  std::filesystem::path oldAssets;
  LocalizationManager local;
  engine::ScopedLogEcho quietLog;
};

TEST_F(LocalizationManagerTest, LoadsEveryItemAndAnswersEmptyForAbsentKeys) {
  WriteFile("english.json", R"({"items":[{"key":"play","value":"Play"},{"key":"yes","value":"Yes"}]})");
  // Checked before the load, so the true seen afterwards can come only from the load.
  EXPECT_FALSE(local.GetIsReady());

  engine::LogCapture log;
  local.LoadLocalizedText("english.json");

  EXPECT_TRUE(local.GetIsReady());
  EXPECT_EQ(local.GetLocalizedValue("play"), "Play");
  EXPECT_EQ(local.GetLocalizedValue("yes"), "Yes");
  // An absent key is answered with an empty string, so a caller cannot tell it from a key whose
  // text is empty.
  EXPECT_EQ(local.GetLocalizedValue("nextPuzzle"), "");
  EXPECT_TRUE(log.Errors().empty());
}

// One row of the failure table. A null fileText leaves the file out, while "" creates a file of no
// bytes, a different failure.
struct FailureCase {
  const char* name;
  const char* fileText;  // nullptr: no file at all
  const char* keptKey;   // a key entered before the failure, or nullptr
};

// No english.json is written here, so the fallback to English finds nothing either, and still
// exactly one error is expected per load.
TEST_F(LocalizationManagerTest, EveryFailureLogsOnceKeepsWhatWasEnteredAndBecomesReady) {
  // The invalid JSON row holds a complete "play" item but keeps no key, as the text fails to parse
  // before an item is entered. The repeated key row parses: "yes" and "now" go in, the second
  // "yes" stops the loading, and "later" is not reached.
  const FailureCase cases[] = {
      {"missing file", nullptr, nullptr},
      {"empty file", "", nullptr},
      {"invalid JSON", R"({"items":[{"key":"play","value":"Play"})", nullptr},
      {"not an object", R"(["play","Play"])", nullptr},
      {"no item list", R"({"entries":[]})", nullptr},
      {"repeated key", R"({"items":[{"key":"yes","value":"Yes"},{"key":"now","value":"Now"},
                          {"key":"yes","value":"Again"},{"key":"later","value":"Later"}]})",
       "now"},
      {"item without value", R"({"items":[{"key":"now","value":"Now"},{"key":"later"},
                                {"key":"never","value":"Never"}]})",
       "now"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the previous row, so a row with null text would find none wherever it
    // stands in the table.
    std::filesystem::remove(assets / "localization" / "test.json");
    if (c.fileText) WriteFile("test.json", c.fileText);
    // A new manager for each row; a reused one would already be ready and might still hold an
    // earlier row's texts.
    LocalizationManager fresh;

    engine::LogCapture log;
    fresh.LoadLocalizedText("test.json");

    EXPECT_TRUE(fresh.GetIsReady());
    // ASSERT rather than EXPECT, since the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Cannot find file!");
    if (c.keptKey) {
      EXPECT_NE(fresh.GetLocalizedValue(c.keptKey), "");
    }
    // Nothing at or after the failing item is entered.
    EXPECT_EQ(fresh.GetLocalizedValue("later"), "");
    EXPECT_EQ(fresh.GetLocalizedValue("never"), "");
  }
}

TEST_F(LocalizationManagerTest, RepeatedKeyKeepsTheFirstValue) {
  WriteFile("dup.json", R"({"items":[{"key":"yes","value":"Yes"},{"key":"yes","value":"Si"}]})");
  local.LoadLocalizedText("dup.json");
  EXPECT_EQ(local.GetLocalizedValue("yes"), "Yes");
}

// "delete" stands only in the first file, so a load that merged into the old table would still
// answer "Delete".
TEST_F(LocalizationManagerTest, SecondLoadReplacesTheFirstLanguageWhole) {
  WriteFile("english.json", R"({"items":[{"key":"play","value":"Play"},{"key":"delete","value":"Delete"}]})");
  WriteFile("french.json", R"({"items":[{"key":"play","value":"Jouer"}]})");

  local.LoadLocalizedText("english.json");
  local.LoadLocalizedText("french.json");

  EXPECT_EQ(local.GetLocalizedValue("play"), "Jouer");
  EXPECT_EQ(local.GetLocalizedValue("delete"), "");
}

// English steps in only when the table ends up empty: the cut-short French file fails to parse and
// its "Jouer" is lost, while the German file has already entered "Spielen" when its second "play"
// stops it.
TEST_F(LocalizationManagerTest, ALanguageFileThatGivesNothingFallsBackToEnglish) {
  WriteFile("english.json", R"({"items":[{"key":"play","value":"Play"}]})");
  WriteFile("french.json", R"({"items":[{"key":"play","value":"Jouer"},{"key":"now")");  // cut short
  WriteFile("deutsch.json", R"({"items":[{"key":"play","value":"Spielen"},{"key":"play","value":"x"}]})");
  std::filesystem::create_directories(assets / "localization" / "italian.json");  // a folder
  struct Case {
    const char* file;
    const char* play;
  };
  // Missing, damaged, a folder: English. A repeated key keeps what came before it.
  for (const Case& c : {Case{"russian.json", "Play"}, Case{"french.json", "Play"}, Case{"italian.json", "Play"},
                        Case{"deutsch.json", "Spielen"}}) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    // The same manager serves all four rows, so each load must also get rid of what the previous
    // one left.
    local.LoadLocalizedText(c.file);
    EXPECT_TRUE(local.GetIsReady());
    EXPECT_EQ(local.GetLocalizedValue("play"), c.play);
    EXPECT_TRUE(log.Contains("Cannot find file!"));
  }
}

TEST_F(LocalizationManagerTest, LanguageValueOutsideTheTableLoadsAsAMissingFileThenEnglish) {
  EXPECT_EQ(GetLanguageFileName(maalay), "maalay.json");
  EXPECT_EQ(GetLanguageFileName(english), "english.json");
  // One below the table, the first value past it and one far past it. Each gives an empty language
  // name, hence the bare ".json".
  for (int language : {-1, 10, 1000}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(GetLanguageFileName(language), ".json");
  }
  WriteFile("english.json", R"({"items":[{"key":"play","value":"Play"}]})");

  engine::LogCapture log;
  local.LoadLocalizedText(GetLanguageFileName(10));

  EXPECT_TRUE(local.GetIsReady());
  EXPECT_EQ(local.GetLocalizedValue("play"), "Play");  // English stands in
  // Comparing the whole list shows that the English load that follows adds no error of its own.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot find file!"});
}

}  // namespace

namespace {

TEST(LocalizationFontTest, RussianGetsTheSecondFontEveryOtherValueTheFirst) {
  testhub::ScopedHub hub;
  LocalizationManager* local = GameManager::local;
  auto latin = std::make_shared<engine::Font>("latin.ttf");
  auto cyrillic = std::make_shared<engine::Font>("cyrillic.ttf");
  // The order matters: SetFont picks by position, entry 0 for most languages and entry 1 for
  // Russian.
  local->fonts = {latin, cyrillic};

  // -1 and 10 name no language and must get the first font, not an index outside the list.
  for (int language : {0, 1, 5, 6, 7, 9, -1, 10}) {
    SCOPED_TRACE(language);
    GameManager::data->gameData.language = language;
    engine::Text label;
    local->SetFont(&label);
    EXPECT_EQ(label.font, language == russian ? cyrillic : latin);
  }

  // The saved language is read at the call: a label set before a change keeps its font until
  // SetFont is called again.
  GameManager::data->gameData.language = russian;
  engine::Text label;
  local->SetFont(&label);
  GameManager::data->gameData.language = english;
  EXPECT_EQ(label.font, cyrillic);
  local->SetFont(&label);
  EXPECT_EQ(label.font, latin);
}

TEST(LocalizationFontTest, MissingFontEntryIsLoggedAndLeavesTheLabelAlone) {
  testhub::ScopedHub hub;
  GameManager::local->fonts = {std::make_shared<engine::Font>("latin.ttf")};
  // Russian asks for entry 1, but the list holds only entry 0.
  GameManager::data->gameData.language = russian;
  engine::Text label;
  engine::ScopedLogEcho quietLog;
  // One capture spans both calls, and one error is expected in total, so the missing font and the
  // null label may not both log.
  engine::LogCapture log;
  GameManager::local->SetFont(&label);
  GameManager::local->SetFont(nullptr);
  EXPECT_EQ(label.font, nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
