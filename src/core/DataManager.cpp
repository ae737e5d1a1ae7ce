#include "core/DataManager.h"

#include <optional>
#include <system_error>
#include <vector>

#include "core/GameManager.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

constexpr std::uintmax_t kMaxSaveFileSize = DataManager::kMaxSaveFileSize;

std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path, std::string& error) {
  auto bytes = engine::Files::ReadBytes(path, kMaxSaveFileSize);
  if (!bytes) error = "cannot read the file (see the line before)";
  return bytes;
}

// The record of a save file, or nothing with the reason in `error`.
std::optional<GameData> ReadRecord(const std::filesystem::path& path, std::string& error) {
  auto bytes = ReadSaveFile(path, error);
  if (!bytes) return std::nullopt;
  auto result = nrbf::ReadGameData(*bytes);
  error = std::move(result.error);
  return std::move(result.data);
}

// A stored number outside what the game can use reads as the nearest value it can.
void Bound(std::int32_t& value, std::int32_t low, std::int32_t high, std::int32_t fallback, const char* name) {
  if (value >= low && value <= high) return;
  const std::int32_t sound = fallback >= 0 ? fallback : value < low ? low : high;
  engine::Log::Error(std::string("Save file: ") + name + " " + std::to_string(value) + " is out of range; read as " +
                     std::to_string(sound));
  value = sound;
}

// Moves a file that could not be read to the first free "<name>.damaged-N"; returns the name
// it now has, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path target = path.string() + ".damaged-" + std::to_string(n);
    if (engine::Files::Exists(target)) continue;
    if (!engine::Files::Move(path, target)) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path DataManager::SaveFilePath() { return engine::Files::DataFolder() / kSaveFileName; }

std::filesystem::path DataManager::LastGoodSavePath() { return engine::Files::DataFolder() / kLastGoodSaveFileName; }

void DataManager::Initialize() {
  // Nothing else writes at start-up: what an interrupted replace left behind can go.
  engine::Files::RemoveStaleTemporaries(engine::Files::DataFolder());
  Load();
  InitializeGameDataValues();
  initialized = true;
}

void DataManager::Load() {
  const auto path = SaveFilePath();
  const auto lastGood = LastGoodSavePath();
  const bool hasSave = engine::Files::Exists(path);
  if (!hasSave && !engine::Files::Exists(lastGood)) return;

  std::string error;
  std::optional<GameData> loaded;
  if (hasSave) {
    loaded = ReadRecord(path, error);
    if (!loaded) {
      if (auto kept = MoveAside(path)) {
        engine::Log::Error("Save file could not be read (" + error + "); kept as " + kept->filename().string());
      } else {
        engine::Log::Error("Save file could not be read (" + error + ") nor moved aside");
      }
    }
  }
  if (!loaded && engine::Files::Exists(lastGood)) {
    std::string backupError;
    loaded = ReadRecord(lastGood, backupError);
    if (loaded)
      engine::Log::Error(std::string("Save file restored from the last good save ") + kLastGoodSaveFileName);
    else
      engine::Log::Error("The last good save could not be read either (" + backupError + ")");
  }
  if (!loaded) {
    engine::Log::Error("Starting from defaults");
    return;
  }
  gameData = std::move(*loaded);
  BoundValues(gameData);
}

void DataManager::BoundValues(GameData& data) {
  Bound(data.timesPlayed, 0, kMaxCounter, -1, "timesPlayed");
  Bound(data.dailyBonusNumber, 0, kMaxCounter, -1, "dailyBonusNumber");
  Bound(data.language, 0, kLanguageCount - 1, 0, "language");  // English
}

void DataManager::InitializeGameDataValues() {
  auto& locks = gameData.sceneBackGroundLocked;
  if (locks && !locks->empty()) return;
  locks = std::vector<bool>(kSceneBackgroundCount, true);
  (*locks)[0] = false;
}

bool DataManager::Save() {
  const auto bytes = nrbf::WriteGameData(gameData, saveLibraryName);
  if (bytes.size() > kMaxSaveFileSize) {
    // Load would refuse it; keeping the previous file loses less.
    engine::Log::Error("Save record too large (" + std::to_string(bytes.size()) +
                       " bytes); the previous save file is kept");
    return false;
  }
  // Temporary file, flushed, renamed over the old one: an interrupted save leaves the old file.
  if (!engine::Files::ReplaceAtomically(SaveFilePath(), bytes)) {
    engine::Log::Error("Save file could not be written; the previous one is kept");
    return false;
  }
  // A copy beside it, for the day the save itself cannot be read.
  if (!engine::Files::ReplaceAtomically(LastGoodSavePath(), bytes))
    engine::Log::Error("The last good save could not be written");
  return true;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveWithProgress();
}

void DataManager::OnApplicationQuit() {
  SaveWithProgress();
  savedOnClosing = initialized;
}

void DataManager::OnEnable() {
  savedOnClosing = false;
  engine::Application* app = engine::Application::Instance();
  if (!app || listenedTo) return;
  listenedTo = app;
  pauseListener = app->AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
  closingListener = app->AddClosingListener([this] { OnApplicationQuit(); });
}

void DataManager::OnDisable() {
  // The application may be gone already (a manager that outlives it).
  if (listenedTo && listenedTo == engine::Application::Instance()) {
    listenedTo->RemoveListener(pauseListener);
    listenedTo->RemoveListener(closingListener);
  }
  listenedTo = nullptr;
  if (!savedOnClosing) SaveWithProgress();
}

void DataManager::SaveWithProgress() {
  if (!initialized || !writesSave) return;
  // The one place where the managers store what they keep in memory before a pause or close
  // save.
  if (GameManager* hub = GameManager::Instance)  // a save record also works on its own, without a hub
    for (IManager* manager : hub->managers) manager->BeforeSave();
  Save();
}
