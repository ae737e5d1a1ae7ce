// puzzlebox-tool save show / write, run as the real program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/nrbf/GameDataFormat.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;

// status is the tool's exit code, or -1 when the pipe could not be opened or the tool did not exit
// normally. out holds only what it wrote to standard output.
struct Output {
  int status;
  std::string out;
};

// Runs puzzlebox-tool (built next to the test program) with standard output captured.
Output Tool(const std::string& args) {
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "puzzlebox-tool";
  Output result{};
  // The shell sees args exactly as given, so callers quote the paths inside it. Error messages go
  // to /dev/null and cannot mix with the JSON that the tests parse.
  FILE* pipe = popen(("'" + tool.string() + "' " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return {-1, {}};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an interrupted run may have left, since the tests rely on out.dat not existing
    // beforehand.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
  }
  void TearDown() override { fs::remove_all(Folder()); }
  static fs::path Folder() { return DataManager::SaveFilePath().parent_path() / "tool-test"; }
  fs::path File(const std::string& name) { return Folder() / name; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool starts.
  void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
  }
};

TEST_F(SaveToolTest, WriteThenShowGivesTheRecordBack) {
  const nlohmann::ordered_json input = {
      {"coins", 12},
      {"level_completed", "héllo"},
      {"dailyBonusTime", nullptr},
      {"language", -2147483648LL},
      {"sceneBackGroundLocked", {false, true, true}},
      {"showWelcome", false},
  };
  Write(File("in.json"), input.dump());
  ASSERT_EQ(Tool("save write " + Quoted(File("in.json")) + " " + Quoted(File("out.dat"))).status, 0);

  // The file is a real save: the reader sees what the JSON said, defaults elsewhere.
  std::ifstream in(File("out.dat"), std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  const auto read = nrbf::ReadGameData(bytes);
  ASSERT_TRUE(read.data) << read.error;
  GameData expected;
  expected.coins = 12;
  expected.level_completed = "héllo";
  // 2147483648 does not fit an int, so the lowest value is built as -2147483647 - 1.
  expected.language = -2147483647 - 1;
  expected.sceneBackGroundLocked = std::vector<bool>{false, true, true};
  expected.showWelcome = false;
  EXPECT_EQ(*read.data, expected);

  const Output shown = Tool("save show " + Quoted(File("out.dat")));
  ASSERT_EQ(shown.status, 0);
  const auto json = nlohmann::ordered_json::parse(shown.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  std::vector<std::string> names;
  for (const auto& field : nrbf::GameDataFields()) names.push_back(field.name);
  // Compares order as well as content: show prints each field of the format, in the format's
  // order, including those that the input left out.
  EXPECT_EQ(keys, names);
  EXPECT_EQ(json["coins"], 12);
  EXPECT_EQ(json["level_completed"], "héllo");
  EXPECT_TRUE(json["dailyBonusTime"].is_null());
  // This key was not in the input, so the null is the record's default.
  EXPECT_TRUE(json["inHouseAdURL"].is_null());
  EXPECT_EQ(json["sceneBackGroundLocked"], nlohmann::json({false, true, true}));
}

TEST_F(SaveToolTest, BadInputIsRefusedWithoutWritingAFile) {
  // Among these, 2147483648 is one above the largest 32-bit int, coinz is a key the format does
  // not have, and [1] puts a number where a bool belongs.
  const char* inputs[] = {
      "{\"coins\": 1.5}",         "{\"coins\": 2147483648}",          "{\"coinz\": 1}", "{\"sound_state\": 1}",
      "{\"level_completed\": 3}", "{\"sceneBackGroundLocked\": [1]}", "[1, 2]",         "{not json",
  };
  for (const char* text : inputs) {
    SCOPED_TRACE(text);
    Write(File("in.json"), text);
    EXPECT_EQ(Tool("save write " + Quoted(File("in.json")) + " " + Quoted(File("out.dat"))).status, 1);
    // Every earlier input must also have left no file, so one found here was written for this
    // input.
    EXPECT_FALSE(fs::exists(File("out.dat")));
  }
  Write(File("damaged.dat"), "garbage");
  EXPECT_EQ(Tool("save show " + Quoted(File("damaged.dat"))).status, 1);
  EXPECT_EQ(Tool("save show " + Quoted(File("missing.dat"))).status, 1);
  // A missing argument exits with 2, which sets it apart from the 1 given for a file that cannot
  // be read as a save.
  EXPECT_EQ(Tool("save show").status, 2);
}

}  // namespace
