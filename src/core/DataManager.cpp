#include "core/DataManager.h"

#include <optional>
#include <system_error>
#include <vector>

#include "core/GameManager.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "progress/LevelManager.h"

namespace {

constexpr std::uintmax_t kMaxSaveFileSize = DataManager::kMaxSaveFileSize;

std::optional<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path,
                                                      std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (size > kMaxSaveFileSize) {
    error = "file too large (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  auto bytes = engine::Files::ReadBytes(path);
  if (!bytes) error = "cannot read the file";
  return bytes;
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

std::filesystem::path DataManager::SaveFilePath() {
  return engine::Files::DataFolder() / kSaveFileName;
}

void DataManager::Initialize() {
  Load();
  InitializeGameDataValues();
  initialized = true;
}

void DataManager::Load() {
  const auto path = SaveFilePath();
  if (!engine::Files::Exists(path)) return;

  std::string error;
  std::optional<GameData> loaded;
  if (auto bytes = ReadSaveFile(path, error)) {
    auto result = nrbf::ReadGameData(*bytes);
    loaded = std::move(result.data);
    error = std::move(result.error);
  }
  if (loaded) {
    gameData = std::move(*loaded);
    return;
  }
  if (auto kept = MoveAside(path)) {
    engine::Log::Error("Save file could not be read (" + error + "); kept as " +
                       kept->filename().string() + ", starting from defaults");
  } else {
    engine::Log::Error("Save file could not be read (" + error +
                       ") nor moved aside; starting from defaults");
  }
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
  // The one place where the level manager stores the current completion progress before a
  // pause or close save.
  if (LevelManager* levels = GameManager::level) levels->ConvertLevelDataToJson();
  Save();
}
