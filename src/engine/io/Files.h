#pragma once
// The two folders the game may touch, and the file operations on them.
//
// Data folder: the persistent, per-user writable folder (the save, the image store, the log).
//   Chosen once, in this order: SetDataFolder (the --data-dir option), the environment variable
//   PUZZLEBOX_DATA_DIR, SDL's per-user folder for the app. Relative paths given to the file
//   operations below are taken inside it; absolute paths are used as they are. A relative path
//   that would climb out of the data folder ("../x") is refused.
// Assets folder: the read-only data/ shipped with the game. Chosen in this order: the environment
//   variable PUZZLEBOX_ASSETS_DIR, data/ next to the executable, the source tree's data/.
//
// No operation throws; failures return false / nothing and write one error line to the log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  using Path = std::filesystem::path;

  // [SECTION] Folders
  static Path DataFolder();  // created on first use; absolute
  static void SetDataFolder(const Path& folder);
  static Path AssetsFolder();
  static void SetAssetsFolder(const Path& folder);
  static Path AssetPath(std::string_view relative);  // AssetsFolder() / relative
  // The absolute path of `path` (relative = inside the data folder); empty when it escapes.
  static Path Resolve(const Path& path);

  // [SECTION] Reading and writing
  static bool Exists(const Path& path);
  // Reads a whole plain file. Nothing for a missing file (no log line), and nothing, with a log
  // line, for a folder, a named pipe or device, a file larger than `maxBytes`, or a read error.
  static constexpr std::size_t kMaxReadBytes = 64u << 20;
  static std::optional<std::string> ReadText(const Path& path, std::size_t maxBytes = kMaxReadBytes);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const Path& path, std::size_t maxBytes = kMaxReadBytes);
  static std::optional<std::string> ReadAssetText(std::string_view relative);
  // Plain writes: create or truncate, then write (parent folders are created).
  static bool WriteText(const Path& path, std::string_view text);
  static bool WriteBytes(const Path& path, std::span<const std::uint8_t> bytes);
  // For files the player cares about: writes a temporary file in the same folder, flushes it to
  // the disk and renames it over `path`. Afterwards the file holds either the old or the new
  // content, never a mix, whatever happens to the process in between.
  static bool ReplaceAtomically(const Path& path, std::span<const std::uint8_t> bytes);
  static bool ReplaceAtomically(const Path& path, std::string_view text);
  // True for the name of a temporary file of ReplaceAtomically ("<name>.tmp<digits>").
  static bool IsTemporaryName(std::string_view name);
  // Deletes the temporary files that interrupted replaces left in `folder` and its sub-folders
  // (only while nothing else writes there: at start-up); returns how many went.
  static int RemoveStaleTemporaries(const Path& folder);

  // [SECTION] Folders and entries
  static bool CreateFolder(const Path& path);  // with missing parents; true if it exists after
  // Names of the entries of a folder, sorted; empty when the folder does not exist.
  static std::vector<std::string> ListFolder(const Path& path);
  static bool Move(const Path& from, const Path& to);  // replaces an existing file at `to`
  static bool Delete(const Path& path);                // a file, or a folder with its contents
  // Bytes of the regular files in a folder and all its sub-folders (links not followed); 0 for
  // a folder that does not exist, and what could be read of one that is partly unreadable.
  static std::uintmax_t FolderSize(const Path& path);
};

}  // namespace engine
