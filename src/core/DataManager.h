#pragma once
// Owns the live GameData and its file, "savedGame.dat" in the data folder.
//
// Start-up (Initialize) reads the file once; afterwards the rest of the game changes
// `gameData` in place and nothing is written until the app is paused or closed. A file that
// exists but holds no readable GameData is never overwritten: it is moved aside (kept next to
// the save, with a log line) and the game goes on from the defaults. Saves replace the file
// atomically, so an interrupted save leaves the previous file whole.
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class DataManager : public engine::Behaviour, public IManager {
 public:
  static constexpr const char* kSaveFileName = "savedGame.dat";

  GameData gameData;

  // Name of the code library recorded in the file ("<name>, Version=0.0.0.0, ..."). A setting:
  // app code sets it from data/settings.json ("saveLibraryName") before start-up.
  std::string saveLibraryName = "Assembly-CSharp";

  // Load(), then InitializeGameDataValues().
  void Initialize() override;

  // Reads the save file into `gameData` when it exists; otherwise keeps the record as it is.
  void Load();

  // Gives a record without background locks (null or empty) the 20 fresh ones: the first
  // background free, the other 19 locked. Locks that are present are kept as they are.
  void InitializeGameDataValues();

  // Writes `gameData` unchanged over the save file; false (and an error line) on failure.
  bool Save();

  // App lifecycle: sent to the background / closing. Both store the current completion
  // progress into `level_completed` first, then save. A manager whose Initialize never ran
  // (a second hub, a start-up that did not get that far) holds no loaded record and saves
  // nothing, so it cannot replace the player's file with the defaults.
  void OnApplicationPause(bool paused);
  void OnDisable() override;

  static std::filesystem::path SaveFilePath();

  static constexpr int kSceneBackgroundCount = 20;

 private:
  void SaveWithProgress();

  bool initialized = false;  // true once Initialize has run
};
