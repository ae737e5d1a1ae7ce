// The command line: one table of options, refused as a whole when anything is off; and the
// one-picture player, which honours --frames and never writes the player's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/JigsawPlay.h"
#include "core/DataManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

using Value = app::Option::Value;

// A small table with one option of each value kind, so the parser's rules are tested apart from
// the game's own options.
constexpr app::Option kOptions[] = {
    {"--headless", Value::None, "", "no window"},   {"--size", Value::Size, "WxH", "screen size"},
    {"--frames", Value::Count, "N", "frames"},      {"--data-dir", Value::Text, "DIR", "data folder"},
    {"--pair", Value::Pair, "A B", "two pictures"},
};

// Puts a program name in front, since the parser expects a full argument list as main receives it.
// The list is taken by value because it is changed, and it is gone on return, so the parsed line
// must not keep pointers into it.
std::optional<app::CommandLine> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "puzzlebox");
  return app::CommandLine::Parse(static_cast<int>(args.size()), args.data(), kOptions, error);
}

// Values may follow as the next word or after "=". A reader's second argument is its fallback: 7
// comes back for the absent "--missing", while 30 from the line wins over -1.
TEST(CommandLineTest, ValidLinesAreReadInEitherForm) {
  std::string error;
  auto line = Parse({"--headless", "--size", "1440x1080", "--frames=30", "--data-dir", "/x y/z"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->Has("--headless"));
  EXPECT_EQ(line->Size("--size", {1, 1}), glm::ivec2(1440, 1080));
  EXPECT_EQ(line->Count("--frames", -1), 30);
  EXPECT_EQ(line->Text("--data-dir"), "/x y/z");
  EXPECT_EQ(line->Count("--missing", 7), 7);
  auto pair = Parse({"--pair", "a.png", "b.png", "--headless"}, error);
  ASSERT_TRUE(pair) << error;
  // The two values are stored as one text with a line break between them. The option takes exactly
  // two words, so the "--headless" after them is still read as an option.
  EXPECT_EQ(pair->Text("--pair"), "a.png\nb.png");
  EXPECT_TRUE(pair->Has("--headless"));
  auto empty = Parse({}, error);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->Has("--headless"));
  // An empty line is valid, and the size then comes from the fallback.
  EXPECT_EQ(empty->Size("--size", {1280, 720}), glm::ivec2(1280, 720));
}

// Each case pairs a line with the exact message. A value that starts with a dash, such as "-3", is
// still taken as the value and then refused, not read as an option. Sides run from 1 to 16384, and
// 99999999999, too big for a 32-bit integer, must be refused rather than wrapped. An option with
// two values accepts no "=" form.
TEST(CommandLineTest, UnknownOrMalformedOptionsRefuseTheLine) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--spotty"}, "unknown option --spotty"},
      {{"-h"}, "unknown option -h"},
      {{"picture.png"}, "unexpected word picture.png"},
      {{"--frames"}, "option --frames needs a whole number"},
      {{"--frames", "ten"}, "option --frames needs a whole number, not \"ten\""},
      {{"--frames", "-3"}, "option --frames needs a whole number, not \"-3\""},
      {{"--frames", "12x"}, "option --frames needs a whole number, not \"12x\""},
      {{"--size", "1280"}, "option --size needs a size such as 1280x720 (at most 16384 a side), not \"1280\""},
      {{"--size", "0x720"}, "option --size needs a size such as 1280x720 (at most 16384 a side), not \"0x720\""},
      {{"--size=axb"}, "option --size needs a size such as 1280x720 (at most 16384 a side), not \"axb\""},
      {{"--size", "16385x720"},
       "option --size needs a size such as 1280x720 (at most 16384 a side), not \"16385x720\""},
      {{"--size", "1280x720x2"},
       "option --size needs a size such as 1280x720 (at most 16384 a side), not \"1280x720x2\""},
      {{"--size", "99999999999x1"},
       "option --size needs a size such as 1280x720 (at most 16384 a side), not \"99999999999x1\""},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--data-dir="}, "option --data-dir needs a value, not \"\""},
      {{"--headless", "--headless"}, "option --headless given twice"},
      {{"--pair", "a.png"}, "option --pair needs two values"},
      {{"--pair=a.png", "b.png"}, "option --pair needs two values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(Parse(c.args, error));
    // The whole text is compared, so rewording a message in the parser means changing the table
    // above.
    EXPECT_EQ(error, c.error);
  }
  const std::string usage = app::CommandLine::Usage("puzzlebox", kOptions);
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins.
  EXPECT_EQ(usage.rfind("usage: puzzlebox [options]\n", 0), 0u);
  for (const app::Option& option : kOptions) EXPECT_NE(usage.find(option.name), std::string::npos) << option.name;
  EXPECT_NE(usage.find("--size WxH"), std::string::npos);
}

// The game's own table: every option it reads at start-up, each refused when malformed.
TEST(CommandLineTest, TheGameReadsEveryOptionOfItsTableWithChecks) {
  // The size cases sit on the limits: 1x1 and 16384x16384 pass, while one more pixel on a side, a
  // capital X, a missing side or a leading space is refused. "1e3" is no whole number here,
  // although it would be a valid floating-point one.
  const struct {
    std::vector<const char*> args;
    bool accepted;
  } cases[] = {
      {{"--headless", "--size", "2560x1080", "--frames", "5", "--screenshot", "a.png", "--trace"}, true},
      {{"--data-dir=/tmp/x", "--content-server", "http://127.0.0.1:1", "--promotion-server=http://b"}, true},
      {{"--jigsaw", "p.png", "--difficulty", "2", "--autoplay", "--screenshot-dir", "shots"}, true},
      {{"--spot", "a.png", "b.png", "--autoplay"}, true},
      {{"--size", "16384x16384"}, true},
      {{"--size", "1x1"}, true},
      {{"--size", "1280X720"}, false},
      {{"--size", "-1280x720"}, false},
      {{"--size", "1280x"}, false},
      {{"--size", "x720"}, false},
      {{"--size", " 1280x720"}, false},
      {{"--size", "16384x16385"}, false},
      {{"--frames", "1e3"}, false},
      {{"--difficulty", ""}, false},
      {{"--spot", "a.png"}, false},
      {{"--fullscreen"}, false},
      {{"--trace=1"}, false},
  };
  for (const auto& c : cases) {
    // The failure trace shows the whole line, since this table has no message of its own to tell
    // the cases apart.
    std::string joined;
    for (const char* arg : c.args) joined += std::string(arg) + " ";
    SCOPED_TRACE(joined);
    // The case is const, so the program name goes into a copy.
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "puzzlebox");
    std::string error;
    auto line = app::CommandLine::Parse(static_cast<int>(args.size()), args.data(), app::GameOptions(), error);
    EXPECT_EQ(line.has_value(), c.accepted) << error;
    // Checks both directions: an accepted line leaves the error empty, and a refused one must
    // explain itself.
    EXPECT_EQ(error.empty(), c.accepted) << error;
  }
  std::string error;
  const char* args[] = {"puzzlebox", "--size=800x600", "--frames", "12"};
  auto line = app::CommandLine::Parse(4, args, app::GameOptions(), error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->Size("--size", {1, 1}), glm::ivec2(800, 600));
  EXPECT_EQ(line->Count("--frames", -1), 12);
}

// A run of the one-picture player in a data folder that holds a save: it plays the frames asked
// for, logs no error, and leaves the save byte for byte; in an empty folder it makes none.
TEST(CommandLineTest, TheJigsawPlayerHonoursFramesAndNeverWritesTheSave) {
  // The data folder is a setting of the whole process, so the old one is kept here and put back at
  // the end for the tests that follow.
  const std::filesystem::path kept = engine::Files::DataFolder();
  for (bool withSave : {true, false}) {
    SCOPED_TRACE(withSave ? "a save there" : "no save");
    // A folder of this process alone: test runs side by side must not share it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("puzzlebox-jigsaw-save-test-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left, so the "no save"
    // round starts without one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Files::SetDataFolder(folder);
    std::string before;
    if (withSave) {
      DataManager writer;
      // Values that stand out: the run below uses difficulty 1 against the saved 3, so storing its
      // own choice would change the bytes.
      writer.gameData.coins = 77;
      writer.gameData.difficulty = 3;
      ASSERT_TRUE(writer.Save());
      before = engine::Files::ReadText(DataManager::SaveFilePath()).value_or("");
      ASSERT_FALSE(before.empty());
    }
    std::string error;
    const char* args[] = {"puzzlebox", "--jigsaw", "no-such-picture.png", "--headless",
                          "--size",    "640x360",  "--difficulty",        "1",
                          "--frames",  "200"};
    // Only the options this run uses. The count 10 passed below is the length of args, program
    // name included, and must change with it.
    const app::Option options[] = {{"--jigsaw", Value::Text, "FILE", ""},
                                   {"--headless", Value::None, "", ""},
                                   {"--size", Value::Size, "WxH", ""},
                                   {"--difficulty", Value::Count, "N", ""},
                                   {"--frames", Value::Count, "N", ""}};
    auto line = app::CommandLine::Parse(10, args, options, error);
    ASSERT_TRUE(line) << error;
    // Started before the run, so that errors from its start-up are collected too.
    engine::LogCapture log;
    std::string printed;
    {
      // Keeps log output off the console for the length of the block, while the captured output is
      // checked for the frame count.
      engine::ScopedLogEcho quiet(false);
      testing::internal::CaptureStdout();
      // An expectation, not an assertion: a failed assertion would leave the function before the
      // capture of the output is ended.
      EXPECT_EQ(app::RunJigsawPlay(*line), 0);
      printed = testing::internal::GetCapturedStdout();
    }
    // The line break closes the number, so 2000 frames would not pass as 200.
    EXPECT_NE(printed.find("frames drawn: 200\n"), std::string::npos) << printed;
    std::vector<std::string> errors = log.Errors();
    // The only errors are about the unreadable picture (a built-in one is played instead).
    EXPECT_FALSE(errors.empty());
    // The missing file is deliberate: every error has to name it, so a message about anything
    // else, such as the save, fails the test.
    for (const std::string& line : errors) EXPECT_NE(line.find("no-such-picture.png"), std::string::npos) << line;
    if (withSave) {
      EXPECT_EQ(engine::Files::ReadText(DataManager::SaveFilePath()).value_or(""), before);
    } else {
      // Without a save at the start, even writing default values would show up as a new file.
      EXPECT_FALSE(std::filesystem::exists(DataManager::SaveFilePath()));
    }
    std::filesystem::remove_all(folder);
  }
  engine::Files::SetDataFolder(kept);
}

}  // namespace
