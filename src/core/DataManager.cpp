#include "core/DataManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/nrbf/GameDataFormat.h"
#include "engine/log/Log.h"

namespace {

// A save file is a few kilobytes; anything far larger is not ours and is not read into memory.
constexpr std::uintmax_t kMaxSaveFileSize = 16 * 1024 * 1024;

// [SECTION] File access (kept here so the save goes through one small set of calls)

std::filesystem::path DataFolder() {
  if (const char* dir = std::getenv("PUZZLEBOX_DATA_DIR"); dir && *dir) return dir;
  return std::filesystem::current_path();
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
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
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return bytes;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Temporary file in the same folder, flushed to the disk, renamed over the old file.
bool ReplaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                 std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(written ? errno : savedErrno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Moves a file that could not be read to the first free "<name>.damaged-N"; returns the name
// it now has, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path target = path.string() + ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path DataManager::SaveFilePath() { return DataFolder() / kSaveFileName; }

void DataManager::Initialize() {
  Load();
  InitializeGameDataValues();
}

void DataManager::Load() {
  const auto path = SaveFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;

  std::string error;
  std::optional<GameData> loaded;
  if (auto bytes = ReadFile(path, error)) {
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
  std::string error;
  if (!ReplaceFile(SaveFilePath(), bytes, error)) {
    engine::Log::Error("Save file could not be written: " + error);
    return false;
  }
  return true;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveWithProgress();
}

void DataManager::OnDisable() { SaveWithProgress(); }

void DataManager::SaveWithProgress() {
  // TODO(level progress): call GameManager::level->ConvertLevelDataToJson() here once the
  // level manager exists, so the current completion progress is in `level_completed`.
  Save();
}
