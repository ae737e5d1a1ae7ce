/*
 * Resolves game paths against a data folder and an assets folder, and reads, writes, replaces,
 * lists and deletes files there. Both folders are chosen lazily and kept in one shared state
 * behind a mutex. The file operations first pass their path through Resolve, and an empty result
 * means it was refused, so they stop. Text versions forward to the byte versions. Operations that
 * change files also tell WebStorage, in most cases even after a failure, because part of the
 * change may have happened.
 */
#include "engine/io/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <random>

#include "engine/io/WebStorage.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The mutex guards both paths. An empty path means that the folder has not been chosen yet.
struct Folders {
  std::mutex mutex;
  fs::path data;
  fs::path assets;
};

Folders& State() {
  // Built on the first call, so the state is ready even when another static object's constructor
  // asks for a folder.
  static Folders folders;
  return folders;
}

void LogFailure(std::string_view what, const fs::path& path, std::string_view why) {
  Log::Error(std::string(what) + " " + path.string() + ": " + std::string(why));
}

// Runs while DataFolder holds the lock, so it must not call DataFolder or another function that
// takes that mutex, which is not recursive.
fs::path DefaultDataFolder() {
  if (const char* web = WebStorage::PersistentFolder()) return web;
  if (const char* env = std::getenv("PUZZLEBOX_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath("PuzzleBox", "PuzzleBox")) {
    // The path copies the characters, so SDL's string can be freed before returning.
    fs::path path = pref;
    SDL_free(pref);
    return path;
  }
  return fs::temp_directory_path() / "PuzzleBox";
}

fs::path DefaultAssetsFolder() {
  if (const char* env = std::getenv("PUZZLEBOX_ASSETS_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    fs::path next = fs::path(base) / "data";
    SDL_free(base);
    std::error_code ec;
    // Only this candidate is checked for existence. The environment variable above is taken as
    // given, and the compiled-in source folder is the last resort.
    if (fs::is_directory(next, ec)) return next;
  }
  return PB_SOURCE_DATA_DIR;
}

// Writes all of `bytes` to `fd`, retrying short writes; false on error.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same part is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Callers ignore the result: if the folder could not be made, the open or rename that follows
// fails and logs the reason.
bool EnsureParent(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return !ec;
}

// A view without a copy, valid only as long as the text it was made from.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

fs::path Files::DataFolder() {
  Folders& s = State();
  std::lock_guard lock(s.mutex);
  if (s.data.empty()) {
    // Made absolute once, so a later change of the working directory does not move the data
    // folder.
    s.data = fs::absolute(DefaultDataFolder()).lexically_normal();
    std::error_code ec;
    fs::create_directories(s.data, ec);
  }
  return s.data;
}

void Files::SetDataFolder(const fs::path& folder) {
  Folders& s = State();
  std::lock_guard lock(s.mutex);
  // An empty folder resets the choice, and the next DataFolder call picks the default again.
  s.data = folder.empty() ? fs::path() : fs::absolute(folder).lexically_normal();
  if (!s.data.empty()) {
    std::error_code ec;
    fs::create_directories(s.data, ec);
  }
}

fs::path Files::AssetsFolder() {
  Folders& s = State();
  std::lock_guard lock(s.mutex);
  if (s.assets.empty()) s.assets = fs::absolute(DefaultAssetsFolder()).lexically_normal();
  return s.assets;
}

void Files::SetAssetsFolder(const fs::path& folder) {
  Folders& s = State();
  std::lock_guard lock(s.mutex);
  s.assets = folder.empty() ? fs::path() : fs::absolute(folder).lexically_normal();
}

fs::path Files::AssetPath(std::string_view relative) { return AssetsFolder() / relative; }

fs::path Files::Resolve(const fs::path& path) {
  if (path.is_absolute()) return path;
  // Normalising first folds inner steps: "a/../b" becomes "b" and is accepted, while "a/../../x"
  // becomes "../x" and is refused. Absolute paths have already returned unchanged.
  fs::path normal = path.lexically_normal();
  // "..", or anything that starts by climbing, leaves the data folder.
  if (!normal.empty() && *normal.begin() == "..") {
    Log::Error("Refused a path outside the data folder: " + path.string());
    return {};
  }
  return DataFolder() / normal;
}

bool Files::Exists(const fs::path& path) {
  fs::path full = Resolve(path);
  std::error_code ec;
  return !full.empty() && fs::exists(full, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path, std::size_t maxBytes) {
  fs::path full = Resolve(path);
  if (full.empty()) return std::nullopt;
  // Non-blocking open: a named pipe without a writer must not hold the frame loop.
  int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) LogFailure("Cannot read", full, std::strerror(errno));
    return std::nullopt;  // a missing file is an ordinary answer, not an error line
  }
  // Closes the descriptor on each way out below, including the exception path.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor and not the path, so the checks apply to the very file that is
  // read, even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    LogFailure("Cannot read", full, std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    LogFailure("Cannot read", full, S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a plain file");
    return std::nullopt;
  }
  // Refuses a large file before any memory is reserved for it. A file of exactly maxBytes is still
  // accepted.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    LogFailure("Cannot read", full, "larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  try {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        LogFailure("Cannot read", full, std::strerror(errno));
        return std::nullopt;
      }
      // Only a read of zero bytes marks the end. The size from fstat is just a hint for the
      // reservation.
      if (n == 0) return bytes;
      // The size on disk may be wrong (a file that grows, a file of the system's own).
      if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        LogFailure("Cannot read", full, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    LogFailure("Cannot read", full, "out of memory");
    return std::nullopt;
  }
}

std::optional<std::string> Files::ReadText(const fs::path& path, std::size_t maxBytes) {
  auto bytes = ReadBytes(path, maxBytes);
  if (!bytes) return std::nullopt;
  // The bytes are taken as they are: no line-end or encoding conversion, and zero bytes stay in
  // the string.
  return std::string(bytes->begin(), bytes->end());
}

// AssetPath is absolute, so Resolve leaves it alone and does not place it in the data folder.
std::optional<std::string> Files::ReadAssetText(std::string_view relative) { return ReadText(AssetPath(relative)); }

bool Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::path full = Resolve(path);
  if (full.empty()) return false;
  EnsureParent(full);
  // The old content is gone from this point, so a failed write can leave a short file. Use
  // ReplaceAtomically where that matters.
  int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogFailure("Cannot write", full, std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  // Saved at once, because close may overwrite errno. The value is used only when a step failed.
  int err = errno;
  // Some file systems report a write error only at close, so a failed close counts as a failed
  // write.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) LogFailure("Cannot write", full, std::strerror(err));
  WebStorage::MarkChanged();
  return ok;
}

bool Files::WriteText(const fs::path& path, std::string_view text) { return WriteBytes(path, AsBytes(text)); }

bool Files::ReplaceAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::path full = Resolve(path);
  if (full.empty()) return false;
  EnsureParent(full);
  // The temporary file sits in the same folder, so the rename never crosses file systems.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  fs::path temp = full;
  // At most nine digits after ".tmp", the form that IsTemporaryName recognises. Another suffix
  // here would leave files that the start-up cleaning does not find.
  temp += ".tmp" + std::to_string(random() % 1000000000);
  // O_EXCL makes the open fail if the name already exists, so two writers never share one
  // temporary file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogFailure("Cannot write", temp, std::strerror(errno));
    return false;
  }
  // The content must reach the disk before the rename. Otherwise a power cut could leave the new
  // name pointing at incomplete data.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // Rename swaps the name in one step, so a reader opening the path gets the whole old file or the
  // whole new one.
  if (ok && std::rename(temp.c_str(), full.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    LogFailure("Cannot replace", full, std::strerror(err));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(full.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported: the new content is already in place under its name.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  WebStorage::MarkChanged();
  WebStorage::Flush();
  return true;
}

bool Files::ReplaceAtomically(const fs::path& path, std::string_view text) {
  return ReplaceAtomically(path, AsBytes(text));
}

bool Files::IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(".tmp");
  // Rejects a name without the mark, with nothing before it, or with no digits after it. For
  // "save.tmp42" the mark is at 4 and the digits start at 8; "save.tmp" ends there and is refused.
  if (mark == std::string_view::npos || mark == 0 || mark + 4 == name.size()) return false;
  for (char c : name.substr(mark + 4))
    if (c < '0' || c > '9') return false;
  return true;
}

int Files::RemoveStaleTemporaries(const fs::path& folder) {
  fs::path full = Resolve(folder);
  if (full.empty()) return 0;
  int removed = 0;
  std::error_code ec;
  // Links are not followed: only the game's own folders are cleaned.
  for (fs::recursive_directory_iterator it(full, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    // Each entry has its own error codes, because `ec` is the loop's condition and an error in it
    // would end the walk.
    std::error_code kind;
    // is_regular_file looks through a link at its target, so links need the second test.
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    std::error_code gone;
    // False without an error means the file was already gone, which is neither counted nor logged.
    if (fs::remove(it->path(), gone))
      ++removed;
    else if (gone)
      LogFailure("Cannot delete", it->path(), gone.message());
  }
  if (removed > 0)
    Log::Message("Removed " + std::to_string(removed) + " unfinished temporary files in " + full.string());
  return removed;
}

bool Files::CreateFolder(const fs::path& path) {
  fs::path full = Resolve(path);
  if (full.empty()) return false;
  std::error_code ec;
  if (fs::create_directories(full, ec)) WebStorage::MarkChanged();
  // This test decides the result: create_directories also returns false for a folder that already
  // existed, which is a success here.
  if (fs::is_directory(full, ec)) return true;
  LogFailure("Cannot create folder", full, ec ? ec.message() : "not a folder");
  return false;
}

std::vector<std::string> Files::ListFolder(const fs::path& path) {
  std::vector<std::string> names;
  fs::path full = Resolve(path);
  if (full.empty()) return names;
  std::error_code ec;
  for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // The order in which a file system lists its entries is unspecified, so sorting makes the result
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::Move(const fs::path& from, const fs::path& to) {
  fs::path source = Resolve(from), target = Resolve(to);
  if (source.empty() || target.empty()) return false;
  EnsureParent(target);
  std::error_code ec;
  // Rename does not copy, so a move to another file system fails and the source stays where it
  // was.
  fs::rename(source, target, ec);
  if (ec) LogFailure("Cannot move", source, ec.message());
  WebStorage::MarkChanged();
  return !ec;
}

bool Files::Delete(const fs::path& path) {
  fs::path full = Resolve(path);
  if (full.empty()) return false;
  std::error_code ec;
  // remove_all reports no error for a path that does not exist, so deleting a missing file returns
  // true.
  fs::remove_all(full, ec);
  if (ec) LogFailure("Cannot delete", full, ec.message());
  WebStorage::MarkChanged();
  return !ec;
}

std::uintmax_t Files::FolderSize(const fs::path& path) {
  fs::path full = Resolve(path);
  std::error_code ec;
  if (full.empty() || !fs::is_directory(full, ec)) return 0;
  std::uintmax_t total = 0;
  for (fs::recursive_directory_iterator it(full, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_regular_file(entryError) && !it->is_symlink(entryError)) {
      const std::uintmax_t size = it->file_size(entryError);
      // An entry whose size cannot be read is left out of the sum, and the walk goes on.
      if (!entryError) total += size;
    }
  }
  return total;
}

}  // namespace engine
