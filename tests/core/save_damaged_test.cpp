// Damaged save files: cut short, random, bit-flipped. The reader must refuse them (or read a
// record, where the damage happens to leave a valid stream), never crash or over-allocate; the
// data manager keeps the file aside and starts from the defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/DataManager.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/log/Log.h"
#include "save_fixture.h"

namespace {

std::vector<std::uint8_t> RealSave() {
  DataManager manager;
  manager.gameData = save_test::SampleRecord();
  manager.gameData.dailyBonusTime = manager.gameData.level_completed;  // a reference too
  return nrbf::WriteGameData(manager.gameData, manager.saveLibraryName);
}

void ExpectConsistent(const nrbf::GameDataReadResult& result) {
  EXPECT_NE(result.data.has_value(), !result.error.empty());
}

TEST(SaveDamagedTest, EveryTruncationOfARealSaveIsRefused) {
  const auto save = RealSave();
  ASSERT_TRUE(nrbf::ReadGameData(save).data);
  for (std::size_t length = 0; length < save.size(); ++length) {
    const auto result = nrbf::ReadGameData(std::span(save).first(length));
    EXPECT_FALSE(result.data) << "cut at " << length;
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(SaveDamagedTest, RandomAndFlippedBytesNeverCrash) {
  std::mt19937 random(20261223);
  const auto save = RealSave();
  // Every byte of a real save replaced by a few values: lengths, ids and record types turn into
  // whatever the damage made of them.
  for (std::size_t at = 0; at < save.size(); ++at) {
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, static_cast<int>(random() % 256)}) {
      auto damaged = save;
      damaged[at] = static_cast<std::uint8_t>(value);
      ExpectConsistent(nrbf::ReadGameData(damaged));
    }
  }
  // Random tails after a valid header and library record.
  const std::size_t prefix = 22 + nrbf::LibraryFullName("Assembly-CSharp").size();
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::uint8_t> bytes(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(prefix));
    bytes.resize(prefix + random() % 300);
    for (std::size_t k = prefix; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(random() % 24);
    ExpectConsistent(nrbf::ReadGameData(bytes));
  }
}

using SaveDamagedFileTest = save_test::SaveFolder;

TEST_F(SaveDamagedFileTest, UnusableFileIsKeptAsideAndDefaultsAreUsed) {
  const auto save = RealSave();
  std::vector<std::uint8_t> otherClass = save;
  const std::string name = "Derazu_Rezidi.GameData";
  auto at = std::search(otherClass.begin(), otherClass.end(), name.begin(), name.end());
  *(at + 14) = 'X';  // Derazu_Rezidi.XameData
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(512);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut in half", {save.begin(), save.begin() + static_cast<std::ptrdiff_t>(save.size() / 2)}},
      {"last byte missing", {save.begin(), save.end() - 1}},
      {"random bytes", noise},
      {"another class", otherClass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : SaveFiles()) std::filesystem::remove(file);
    std::ofstream(SavePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));

    engine::LogCapture log;
    DataManager manager;
    manager.Initialize();
    EXPECT_EQ(manager.gameData.coins, 0);
    EXPECT_TRUE(manager.gameData.sound_state);
    EXPECT_TRUE(log.Contains("kept as savedGame.dat.damaged-1")) << ::testing::PrintToString(log.Lines());

    const auto files = SaveFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "savedGame.dat.damaged-1");
    std::ifstream kept(files[0], std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(kept), {}), c.bytes);
  }
}

}  // namespace
