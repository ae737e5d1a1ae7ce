#pragma once
// Owns the live GameData and its file, "savedGame.dat" in the data folder.
//
// Start-up (Initialize) reads the file once; afterwards the rest of the game changes
// `gameData` in place and nothing is written until the app is paused or closed. A file that
// exists but holds no readable GameData is never overwritten: it is moved aside (kept next to
// the save, with a log line) and the game goes on from the last good save, or the defaults. Saves replace the file
// atomically, so an interrupted save leaves the previous file whole.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Application;
}

class DataManager : public engine::Behaviour, public IManager {
 public:
  static constexpr const char* kSaveFileName = "savedGame.dat";
  // A save file is a few kilobytes; a far larger file is not ours and is not read into memory,
  // and no record larger than this is written.
  static constexpr std::uintmax_t kMaxSaveFileSize = 4 * 1024 * 1024;
  // Every successful save is copied here too; a save that cannot be read (or is gone) is
  // restored from it before the defaults are used.
  static constexpr const char* kLastGoodSaveFileName = "savedGame.last-good.dat";
  // Counters read from a file stop here (room left to count on); the ten languages.
  static constexpr std::int32_t kMaxCounter = 1'000'000'000;
  static constexpr std::int32_t kLanguageCount = 10;

  GameData gameData;

  // Name of the code library recorded in the file ("<name>, Version=0.0.0.0, ..."). A setting:
  // app code sets it from data/settings.json ("saveLibraryName") before start-up.
  std::string saveLibraryName = "Assembly-CSharp";
  // False where a run plays without keeping anything (the one-picture player): the record is
  // read as usual but no pause or close writes it.
  bool writesSave = true;

  // Load(), then InitializeGameDataValues().
  void Initialize() override;

  // Reads the save file into `gameData` when it exists; one that cannot be read is moved aside
  // and the last good save is read instead; with neither, the record is kept as it is.
  void Load();

  // Gives a record without background locks (null or empty) the 20 fresh ones: the first
  // background free, the other 19 locked. Locks that are present are kept as they are.
  void InitializeGameDataValues();

  // Writes `gameData` unchanged over the save file; false (and an error line) on failure.
  bool Save();

  // App lifecycle: sent to the background, closing (the application's "closing" event, or the
  // manager disabled). Each stores the current completion progress into `level_completed`
  // first, then saves. While active, the manager hears the running application's pause and
  // closing events itself. A manager whose Initialize never ran (a second hub, a start-up
  // that did not get that far) holds no loaded record and saves nothing, so it cannot
  // replace the player's file with the defaults.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  void OnEnable() override;
  void OnDisable() override;

  static std::filesystem::path SaveFilePath();
  static std::filesystem::path LastGoodSavePath();
  // Values the game cannot use read as the nearest one it can (a line in the log each):
  // timesPlayed and dailyBonusNumber within 0..kMaxCounter, a language outside the ten English.
  static void BoundValues(GameData& data);

  static constexpr int kSceneBackgroundCount = 20;

 private:
  void SaveWithProgress();

  bool initialized = false;     // true once Initialize has run
  bool savedOnClosing = false;  // the app's closing save is done: the teardown adds none
  engine::Application* listenedTo = nullptr;
  int pauseListener = 0;
  int closingListener = 0;
};
