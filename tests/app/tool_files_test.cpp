// puzzlebox-tool save and cut with files that are missing, of the wrong kind or in the way, run
// as the real program from a working folder apart from the data folder: each refusal names the
// file and exits with 1 (2 for a wrong command line), and relative paths are the working
// folder's, never the data folder's.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string said;  // standard output and error together
};

class ToolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(work);
    fs::create_directories(work / "folder");
    fs::create_directories(work / "jammed" / "pieces.json");  // a folder where the tool writes a file
    ASSERT_TRUE(engine::Files::WriteText(work / "damaged.dat", "garbage"));
    ASSERT_TRUE(engine::Files::WriteText(work / "in.json", "{\"coins\": 3}"));
    ASSERT_TRUE(engine::Files::WriteText(work / "blocker", ""));  // a file where the tool makes a folder
    auto picture = engine::Texture::Create(300, 280);
    ASSERT_TRUE(engine::ImageCodec::SavePng(*picture, (work / "p.png").string()));
  }
  void TearDown() override { fs::remove_all(work); }

  // Runs puzzlebox-tool (built next to the test program) inside the working folder.
  ToolRun Tool(const std::string& args) const {
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "puzzlebox-tool";
    ToolRun result{-1, {}};
    FILE* pipe = popen(("cd '" + work.string() + "' && '" + tool.string() + "' " + args + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.said.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  const fs::path work = engine::Files::DataFolder() / "tool-files" / "work";
};

TEST_F(ToolFiles, RefusalsNameTheFileAndExitWithTheirCode) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"save show missing.dat", 1, "puzzlebox-tool save: cannot read missing.dat"},
      {"save show folder", 1, "puzzlebox-tool save: cannot read folder"},
      {"save show damaged.dat", 1, "puzzlebox-tool save: damaged.dat holds no readable save"},
      {"save write missing.json out.dat", 1, "puzzlebox-tool save: cannot read missing.json"},
      {"save write folder out.dat", 1, "puzzlebox-tool save: cannot read folder"},
      {"save write in.json folder", 1, "puzzlebox-tool save: cannot write folder"},
      {"save show", 2, "usage: puzzlebox-tool save"},
      {"cut missing.png --difficulty 1 --out c", 1, "cut: cannot read missing.png"},
      {"cut folder --difficulty 1 --out c", 1, "cut: cannot read folder"},
      {"cut p.png --difficulty 0 --out blocker", 1, "cut: cannot write piece_0x0.png in blocker"},
      {"cut p.png --difficulty 0 --out jammed", 1, "cut: cannot write pieces.json in jammed"},
      {"cut p.png --out c", 2, "usage: puzzlebox-tool cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.said.find(c.says), std::string::npos) << run.said;
  }
  EXPECT_FALSE(fs::exists(work / "out.dat"));
  EXPECT_FALSE(fs::exists(work / "c"));
}

TEST_F(ToolFiles, RelativePathsAreTheWorkingFolders) {
  ASSERT_EQ(Tool("save write in.json out.dat").status, 0);
  EXPECT_TRUE(fs::exists(work / "out.dat"));
  const ToolRun shown = Tool("save show out.dat");
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.said.find("\"coins\": 3"), std::string::npos) << shown.said;

  ASSERT_EQ(Tool("cut p.png --difficulty 0 --out pieces").status, 0);
  EXPECT_TRUE(fs::exists(work / "pieces" / "pieces.json"));
  EXPECT_TRUE(fs::exists(work / "pieces" / "piece_0x0.png"));
  EXPECT_FALSE(fs::exists(engine::Files::DataFolder() / "out.dat"));
  EXPECT_FALSE(fs::exists(engine::Files::DataFolder() / "pieces"));
}

}  // namespace
