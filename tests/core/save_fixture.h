#pragma once
// Shared pieces of the save tests: a record with every member away from its default, and a
// fixture that gives each test an empty save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/DataManager.h"
#include "core/GameData.h"

namespace save_test {

inline GameData SampleRecord() {
  GameData data;
  data.sound_state = false;
  data.music_state = false;
  data.age_group = 2;
  data.difficulty = 3;
  data.level_completed = R"({"modes":[[1,0,1]]})";
  data.timesPlayed = 41;
  data.coins = -7;
  data.dailyBonusTime = "12/23/2026 09:15:00";
  data.dailyBonusNumber = 5;
  data.showRateUs = false;
  data.showWelcome = false;
  data.dinoPeiceRecieved = 0x7FFFFFFF;
  data.language = 9;
  data.inHouseAdNumber = -2147483647 - 1;
  data.inHouseFileId = "";
  data.inHouseAdURL = std::nullopt;
  data.isInHouseAdClicked = true;
  data.sceneBackGroundLocked = std::vector<bool>{false, true, false, true, true};
  return data;
}

class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

  static std::filesystem::path SavePath() { return DataManager::SaveFilePath(); }

  // Every file of the save folder whose name starts with the save's name.
  static std::vector<std::filesystem::path> SaveFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SavePath().parent_path()))
      if (entry.path().filename().string().starts_with(DataManager::kSaveFileName)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  static void Clear() {
    std::filesystem::create_directories(SavePath().parent_path());
    for (const auto& file : SaveFiles()) std::filesystem::remove(file);
    std::filesystem::remove(DataManager::LastGoodSavePath());
  }
};

}  // namespace save_test
