/*
 * Checks the log's file output: lines logged while a file is open land in it, full files move on
 * to numbered names, and closing ends the writing. The test logs far more than one file may hold,
 * closes the log and then inspects the files on disk. Analytics events are checked through a
 * capture instead, without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/Files.h"
#include "engine/log/Analytics.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a search in it finds nothing.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(LogFile, LinesReachTheFileWhichRotatesWithinItsBound) {
  fs::path folder = engine::Files::DataFolder() / "logfile";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path file = folder / engine::Log::kFileName;
  constexpr size_t maxBytes = 400;
  // The last argument is the number of rotated files kept beside the current one, so the whole log
  // stays within 3 * 400 = 1200 bytes.
  ASSERT_TRUE(engine::Log::OpenFile(file, maxBytes, 2));
  {
    engine::ScopedLogEcho quietLog;
    for (int i = 0; i < 100; ++i) engine::Log::Message("line " + std::to_string(i));
    engine::Log::Error("Cannot find file!");
  }
  // Closed before the files are measured and read, so nothing is being written to them meanwhile.
  engine::Log::CloseFile();

  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(fs::exists(fs::path(file.string() + ".1")));
  EXPECT_TRUE(fs::exists(fs::path(file.string() + ".2")));
  EXPECT_FALSE(fs::exists(fs::path(file.string() + ".3")));
  for (const char* suffix : {"", ".1", ".2"}) EXPECT_LE(fs::file_size(file.string() + suffix), maxBytes) << suffix;

  std::string current = Slurp(file), previous = Slurp(file.string() + ".1");
  EXPECT_NE(current.find("ERROR: Cannot find file!\n"), std::string::npos);
  EXPECT_EQ(previous.find("Cannot find file!"), std::string::npos);
  // The newest lines are in order across the rotation: ... .1 then the current file.
  std::string joined = previous + current;
  EXPECT_LT(joined.find("line 98\n"), joined.find("line 99\n"));
  EXPECT_EQ(Slurp(file.string() + ".2").find("line 0\n"), std::string::npos);  // the oldest dropped

  // Lines after closing do not reach the file; reopening appends.
  {
    engine::ScopedLogEcho quietLog;
    engine::Log::Message("after close");
    ASSERT_TRUE(engine::Log::OpenFile(file, maxBytes, 2));
    engine::Log::Message("reopened");
    engine::Log::CloseFile();
  }
  current = Slurp(file);
  EXPECT_EQ(current.find("after close"), std::string::npos);
  EXPECT_NE(current.find("reopened"), std::string::npos);
}

TEST(LogFile, AnalyticsEventsOnlyReachTheLog) {
  engine::ScopedLogEcho quietLog;
  engine::LogCapture capture;
  engine::Analytics::Event("mode_chosen", "JIGSAW");
  engine::Analytics::Event("game_scene");
  // An event without a value is logged as its name alone, with no trailing " = ".
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Analytics: mode_chosen = JIGSAW", "Analytics: game_scene"}));
}
