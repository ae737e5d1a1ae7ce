// puzzlebox-tool cut, run as the real program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "engine/gfx/ImageCodec.h"
#include "jigsaw_fixture.h"

namespace {

namespace fs = std::filesystem;

// Looks for the tool in the directory of the running test binary, so the working directory does
// not matter. The arguments go through a shell, which is why callers quote paths with Arg. Returns
// the exit code, or -1 when the process did not exit normally.
int Tool(const std::string& args) {
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "puzzlebox-tool";
  const int status = std::system(("'" + tool.string() + "' " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Parsing with exceptions off turns a missing or malformed file into a discarded value, so the
// caller's is_object check fails instead of the test throwing.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

class CutTool : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // 651 does not divide by the 9 columns of difficulty 7 (72.33 pixels each), so the cut has to
    // cope with fractional cells.
    ASSERT_TRUE(engine::ImageCodec::SavePng(*testjigsaw::CodedPicture(651, 600), (folder / "p.png").string()));
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Arg(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
  const fs::path folder = DataManager::SaveFilePath().parent_path() / "cut-tool-test";
};

TEST_F(CutTool, WritesEveryPieceAndTheSameCutForTheSameSeed) {
  ASSERT_EQ(Tool("cut " + Arg("p.png") + " --difficulty 7 --seed 3 --out " + Arg("a")), 0);
  ASSERT_EQ(Tool("cut " + Arg("p.png") + " --difficulty 7 --seed 3 --out " + Arg("b")), 0);
  const nlohmann::json a = ReadJson(folder / "a" / "pieces.json"), b = ReadJson(folder / "b" / "pieces.json");
  ASSERT_TRUE(a.is_object());
  // Only the piece lists are compared, not the bytes of the PNG files.
  EXPECT_EQ(a["pieces"], b["pieces"]);
  EXPECT_EQ(a["cols"], 9);
  EXPECT_EQ(a["rows"], 9);
  ASSERT_EQ(a["pieces"].size(), 81u);
  for (const auto& piece : a["pieces"]) {
    auto picture = engine::ImageCodec::LoadFile((folder / "a" / (piece["name"].get<std::string>() + ".png")).string());
    ASSERT_TRUE(picture) << piece["name"];
    EXPECT_EQ(picture->Width(), piece["width"]);
    EXPECT_EQ(picture->Height(), piece["height"]);
    // Rows and columns count from 0, so row 0 and column 8 lie on the picture's border, where a
    // side is flat (0).
    if (piece["row"] == 0) {
      EXPECT_EQ(piece["top"], 0);
    }
    if (piece["column"] == 8) {
      EXPECT_EQ(piece["right"], 0);
    }
  }
}

TEST_F(CutTool, RefusesBadArgumentsAndUnreadablePictures) {
  // Bad arguments exit with 2, an unreadable picture with 1.
  EXPECT_EQ(Tool("cut " + Arg("p.png") + " --out " + Arg("c")), 2);  // no difficulty
  EXPECT_EQ(Tool("cut " + Arg("p.png") + " --difficulty x --out " + Arg("c")), 2);
  EXPECT_EQ(Tool("cut " + Arg("p.png") + " --difficulty 1 --seed -4 --out " + Arg("c")), 2);
  EXPECT_EQ(Tool("cut " + Arg("missing.png") + " --difficulty 1 --out " + Arg("c")), 1);
  // All four runs share the output folder, so one check covers them.
  EXPECT_FALSE(fs::exists(folder / "c" / "pieces.json"));
}

}  // namespace
