#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

// Gives each test a fresh data folder and restores the previous one afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Files::DataFolder();
    folder = previous / ("files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    Files::SetDataFolder(folder);
  }
  void TearDown() override {
    Files::SetDataFolder(previous);
    fs::remove_all(folder);
  }
  fs::path previous, folder;
};

}  // namespace

TEST_F(FilesTest, RelativePathsLiveInTheDataFolderAndRoundTrip) {
  ASSERT_TRUE(Files::WriteText("JigsawImages/ /0.txt", "12"));  // a folder named by one space
  EXPECT_TRUE(fs::exists(folder / "JigsawImages" / " " / "0.txt"));
  EXPECT_EQ(Files::ReadText("JigsawImages/ /0.txt"), "12");
  EXPECT_EQ(Files::ReadText(folder / "JigsawImages/ /0.txt"), "12");  // absolute works the same

  std::vector<std::uint8_t> bytes{0, 255, 10, 13, 0};
  ASSERT_TRUE(Files::WriteBytes("b.bin", bytes));
  EXPECT_EQ(Files::ReadBytes("b.bin"), bytes);
  ASSERT_TRUE(Files::WriteText("b.bin", ""));  // truncates
  EXPECT_EQ(Files::ReadBytes("b.bin")->size(), 0u);

  EXPECT_FALSE(Files::Exists("missing.txt"));
  EXPECT_EQ(Files::ReadText("missing.txt"), std::nullopt);
}

TEST_F(FilesTest, PathsClimbingOutOfTheDataFolderAreRefused) {
  {
    engine::ScopedLogEcho quietLog;
    engine::LogCapture log;
    for (const char* path : {"../outside.txt", "a/../../outside.txt", ".."}) {
      SCOPED_TRACE(path);
      EXPECT_FALSE(Files::WriteText(path, "x"));
      EXPECT_FALSE(Files::ReplaceAtomically(path, "x"));
      EXPECT_EQ(Files::ReadText(path), std::nullopt);
      EXPECT_FALSE(Files::Delete(path));
    }
  }
  EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.txt"));
  EXPECT_TRUE(fs::exists(folder));
  EXPECT_TRUE(Files::WriteText("a/../inside.txt", "x"));  // stays inside: allowed
  EXPECT_TRUE(fs::exists(folder / "inside.txt"));
}

TEST_F(FilesTest, FoldersListMoveAndDelete) {
  ASSERT_TRUE(Files::CreateFolder("store/picture"));
  EXPECT_TRUE(Files::CreateFolder("store/picture"));  // already there is fine
  Files::WriteText("store/b.png", "b");
  Files::WriteText("store/a.png", "a");
  EXPECT_EQ(Files::ListFolder("store"), (std::vector<std::string>{"a.png", "b.png", "picture"}));
  EXPECT_TRUE(Files::ListFolder("nowhere").empty());

  ASSERT_TRUE(Files::Move("store/a.png", "store/picture/1.png"));
  ASSERT_TRUE(Files::Move("store/b.png", "store/picture/1.png"));  // replaces
  EXPECT_EQ(Files::ReadText("store/picture/1.png"), "b");
  EXPECT_FALSE(Files::Exists("store/a.png"));

  ASSERT_TRUE(Files::Delete("store"));  // with its contents
  EXPECT_FALSE(Files::Exists("store"));
  EXPECT_TRUE(Files::Delete("store"));  // deleting what is gone is not a failure
}

TEST_F(FilesTest, DataFolderOverrides) {
  // An explicit folder (the command line's "--data-dir") is made and used.
  fs::path chosen = folder / "from-option";
  Files::SetDataFolder(chosen);
  EXPECT_EQ(Files::DataFolder(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));

  // Without an explicit folder the environment decides.
  std::string savedEnv = std::getenv("PUZZLEBOX_DATA_DIR");
  setenv("PUZZLEBOX_DATA_DIR", (folder / "from-env").c_str(), 1);
  Files::SetDataFolder({});
  EXPECT_EQ(Files::DataFolder(), folder / "from-env");
  setenv("PUZZLEBOX_DATA_DIR", savedEnv.c_str(), 1);
}

TEST_F(FilesTest, AssetsFolderHoldsTheShippedData) {
  fs::path saved = Files::AssetsFolder();
  EXPECT_TRUE(saved.is_absolute());
  Files::SetAssetsFolder(folder / "assets");
  Files::WriteText(folder / "assets/localization/English.json", "{}");
  EXPECT_EQ(Files::ReadAssetText("localization/English.json"), "{}");
  Files::SetAssetsFolder(saved);
}

// A child process replaces a large file again and again and is killed at an arbitrary moment
// while its temporary file exists; the file must then hold one whole version, never a mix.
TEST_F(FilesTest, AtomicReplaceSurvivesAKilledWriter) {
  constexpr size_t size = 4 << 20;
  const std::string oldText(size, 'A');
  ASSERT_TRUE(Files::ReplaceAtomically("savedGame.dat", oldText));
  int removed = 0;
  for (int round = 0; round < 3; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string next(size, round % 2 ? 'C' : 'B');
      for (;;) Files::ReplaceAtomically("savedGame.dat", next);
    }
    // Wait until a temporary file shows the child is in the middle of a write.
    bool seen = false;
    while (!seen) {
      for (const auto& name : Files::ListFolder(""))
        if (name.find(".tmp") != std::string::npos) seen = true;
      if (!seen) usleep(200);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The killed writer's leftovers go at the next start, and nothing else does.
    Files::WriteText("notes.tmp.txt", "mine");
    removed += Files::RemoveStaleTemporaries("");
    for (const auto& name : Files::ListFolder("")) EXPECT_FALSE(Files::IsTemporaryName(name)) << name;
    EXPECT_TRUE(Files::Exists("notes.tmp.txt"));

    auto text = Files::ReadText("savedGame.dat");
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), size);
    const char first = (*text)[0];
    EXPECT_TRUE(first == 'A' || first == 'B' || first == 'C');
    EXPECT_EQ(std::count(text->begin(), text->end(), first), static_cast<long>(size)) << "mixed content";
  }
  EXPECT_GE(removed, 1);  // a kill while the temporary existed (the rename may still have won)
}

// Reads that cannot succeed answer "nothing" with a line in the log, and never throw nor block.
TEST_F(FilesTest, ReadsThatFailNeverThrowNorBlock) {
  ASSERT_TRUE(Files::CreateFolder("a-folder"));
  ASSERT_EQ(mkfifo((folder / "a-pipe").c_str(), 0644), 0);
  fs::create_symlink("/proc/self/mem", folder / "an-io-error");  // reading it at 0 gives EIO
  {
    std::ofstream big(folder / "too-big", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(Files::kMaxReadBytes));  // sparse: costs no disk
    big.put('x');
  }
  for (const char* name : {"a-folder", "a-pipe", "an-io-error", "too-big"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    EXPECT_EQ(Files::ReadBytes(name), std::nullopt);
    EXPECT_EQ(Files::ReadText(name), std::nullopt);
    EXPECT_TRUE(log.Contains("Cannot read")) << ::testing::PrintToString(log.Lines());
  }
  ASSERT_TRUE(Files::WriteText("small", "12345"));
  EXPECT_EQ(Files::ReadText("small", 5), "12345");
  EXPECT_EQ(Files::ReadText("small", 4), std::nullopt);
  engine::LogCapture quiet;
  EXPECT_EQ(Files::ReadBytes("missing"), std::nullopt);
  EXPECT_TRUE(quiet.Lines().empty());
}
