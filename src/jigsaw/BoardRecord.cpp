/*
 * Keeps half-done jigsaw boards in one JSON file, at most one per mode and level, newest first.
 * Each change reads the whole list, edits it and writes it back through WriteAll. Whatever is read
 * passes FromObject, which accepts a board only if its grid, sides and pieces agree. A fingerprint
 * of the picture ties a board to the pixels it was cut from, so Find and Has can tell when the
 * level now has another picture.
 */
#include "jigsaw/BoardRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

using nlohmann::json;

// These limits also bound the arrays of a board: at most 35 * 35 = 1225 entries each.
constexpr int kSmallestGrid = 2, kLargestGrid = 35;
// A file of kMaxBoards boards of the largest grid stays well below this.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// Positions further out than this many picture sizes are not ours.
constexpr float kFarthest = 100.0f;

std::string Where(const BoardRecord& board) {
  return "mode " + std::to_string(board.mode) + " level " + std::to_string(board.level);
}

// FromObject reads these same keys; a key renamed on one side only makes every saved board
// unreadable.
json ToObject(const BoardRecord& board) {
  json pieces = json::array();
  for (const BoardRecord::Piece& piece : board.pieces)
    pieces.push_back({{"index", piece.index}, {"home", piece.home}, {"x", piece.at.x}, {"y", piece.at.y}});
  return {{"mode", board.mode},       {"level", board.level},   {"difficulty", board.difficulty},
          {"cols", board.cols},       {"rows", board.rows},     {"picture", board.picture},
          {"bottoms", board.bottoms}, {"rights", board.rights}, {"pieces", std::move(pieces)}};
}

// Accepts only JSON integers, so 2.0 or "2" fails. The range is tested on the 64-bit value before
// the cast: 3000000000 is refused instead of being cut down to a wrong 32-bit number. `out` is
// untouched on failure.
template <typename T>
bool ReadInt(const json& object, const char* key, T& out) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return false;
  const auto value = found->get<std::int64_t>();
  if (value < -1'000'000'000 || value > 1'000'000'000) return false;
  out = static_cast<T>(value);
  return true;
}

// Reads one side value per piece, each -1, 0 or 1. On failure `out` may hold the first few values,
// so the caller must discard the board, as FromObject does.
bool ReadSides(const json& object, const char* key, std::size_t count, std::vector<std::int8_t>& out) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_array() || found->size() != count) return false;
  out.clear();
  for (const json& side : *found) {
    if (!side.is_number_integer()) return false;
    const auto value = side.get<std::int64_t>();
    if (value < -1 || value > 1) return false;
    out.push_back(static_cast<std::int8_t>(value));
  }
  return true;
}

// All or nothing: the first value that is missing, of the wrong type or out of range drops the
// whole board. The grid size is checked before it is used, since the expected lengths and the
// indexes below depend on it.
std::optional<BoardRecord> FromObject(const json& object) {
  if (!object.is_object()) return std::nullopt;
  BoardRecord board;
  if (!ReadInt(object, "mode", board.mode) || !ReadInt(object, "level", board.level) ||
      !ReadInt(object, "difficulty", board.difficulty) || !ReadInt(object, "cols", board.cols) ||
      !ReadInt(object, "rows", board.rows))
    return std::nullopt;
  if (board.cols < kSmallestGrid || board.cols > kLargestGrid || board.rows < kSmallestGrid ||
      board.rows > kLargestGrid)
    return std::nullopt;
  auto picture = object.find("picture");
  if (picture == object.end() || !picture->is_string() || picture->get_ref<const std::string&>().empty())
    return std::nullopt;
  board.picture = picture->get<std::string>();
  // Cannot overflow, because both factors were limited above.
  const auto count = static_cast<std::size_t>(board.cols * board.rows);
  if (!ReadSides(object, "bottoms", count, board.bottoms) || !ReadSides(object, "rights", count, board.rights))
    return std::nullopt;
  // Flat exactly on the border, a knob or a socket on every inner side.
  for (int r = 0; r < board.rows; ++r) {
    for (int c = 0; c < board.cols; ++c) {
      const auto i = static_cast<std::size_t>(r * board.cols + c);
      // Pieces are numbered row by row. In a grid of 3 columns and 2 rows, piece 4 is row 1,
      // column 1: its bottom must be flat, as row 1 is the last, and its right must not be, as
      // column 2 follows.
      if ((board.bottoms[i] == 0) != (r == board.rows - 1)) return std::nullopt;
      if ((board.rights[i] == 0) != (c == board.cols - 1)) return std::nullopt;
    }
  }
  auto pieces = object.find("pieces");
  if (pieces == object.end() || !pieces->is_array() || pieces->size() != count) return std::nullopt;
  // Exactly `count` entries with no index twice means that each piece of the grid is present once.
  // Their order in the file is free and is kept.
  std::vector<bool> seen(count, false);
  for (const json& entry : *pieces) {
    if (!entry.is_object()) return std::nullopt;
    BoardRecord::Piece piece;
    if (!ReadInt(entry, "index", piece.index) || piece.index < 0 || static_cast<std::size_t>(piece.index) >= count ||
        seen[static_cast<std::size_t>(piece.index)])
      return std::nullopt;
    seen[static_cast<std::size_t>(piece.index)] = true;
    auto home = entry.find("home");
    auto x = entry.find("x");
    auto y = entry.find("y");
    if (home == entry.end() || !home->is_boolean() || x == entry.end() || !x->is_number() || y == entry.end() ||
        !y->is_number())
      return std::nullopt;
    piece.home = home->get<bool>();
    piece.at = {x->get<float>(), y->get<float>()};
    // Tested after the conversion to float, so a number that becomes infinite there is refused
    // too.
    if (!std::isfinite(piece.at.x) || !std::isfinite(piece.at.y) || std::abs(piece.at.x) > kFarthest ||
        std::abs(piece.at.y) > kFarthest)
      return std::nullopt;
    board.pieces.push_back(piece);
  }
  return board;
}

// An empty list is stored as no file at all, and that case returns true. Otherwise the file is
// replaced as a whole, and false means the write failed and was logged.
bool WriteAll(const std::vector<BoardRecord>& boards) {
  const engine::Files::Path path = BoardRecord::kFileName;
  if (boards.empty()) {
    if (engine::Files::Exists(path)) engine::Files::Delete(path);
    return true;
  }
  json list = json::array();
  for (const BoardRecord& board : boards) list.push_back(ToObject(board));
  const json file = {{"version", BoardRecord::kVersion}, {"boards", std::move(list)}};
  if (engine::Files::ReplaceAtomically(path, file.dump())) return true;
  engine::Log::Error("Jigsaw: the half-done boards could not be written");
  return false;
}

bool SameLevel(const BoardRecord& board, std::int32_t mode, std::int32_t level) {
  return board.mode == mode && board.level == level;
}

}  // namespace

// Counts the pieces that are not yet home.
int BoardRecord::Loose() const {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.home; }));
}

std::string BoardRecord::ToJson() const { return ToObject(*this).dump(); }

std::optional<BoardRecord> BoardRecord::FromJson(const std::string& text) {
  // The last argument turns off exceptions: bad text gives a discarded value, which is tested
  // next.
  const json object = json::parse(text, nullptr, false);
  if (object.is_discarded()) return std::nullopt;
  return FromObject(object);
}

// Size plus a 64-bit FNV-1a hash of the pixel bytes; a 640 by 480 picture gives "640x480:" and 16
// hex digits. The text is saved with each board, so any change to how it is built makes Find drop
// the boards saved before.
std::string BoardRecord::Fingerprint(const engine::Texture& picture) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const std::uint8_t* bytes = picture.Data();
  for (std::size_t i = 0; i < picture.SizeBytes(); ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  // Sixteen digits, padded with zeros, and the closing null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + ":" + hex;
}

// A missing file is simply an empty list. A file that cannot be read, is larger than the limit or
// lacks a list of boards is deleted, so the error is not met again on the next read. A single
// damaged board costs only itself: it is skipped and the others are kept.
std::vector<BoardRecord> BoardRecords::ReadAll() {
  const engine::Files::Path path = BoardRecord::kFileName;
  std::optional<std::string> text = engine::Files::ReadText(path, kMaxFileBytes);
  if (!text) {
    if (engine::Files::Exists(path)) {
      engine::Log::Error("Jigsaw: the half-done boards cannot be read; they are dropped");
      engine::Files::Delete(path);
    }
    return {};
  }
  const json file = json::parse(*text, nullptr, false);
  // A lookup by key is made only on an object; for other values the end iterator stands in and the
  // test below rejects the file.
  auto boards = file.is_object() ? file.find("boards") : file.end();
  if (file.is_discarded() || !file.is_object() || boards == file.end() || !boards->is_array()) {
    engine::Log::Error("Jigsaw: the half-done boards are damaged; they are dropped");
    engine::Files::Delete(path);
    return {};
  }
  std::vector<BoardRecord> read;
  for (const json& entry : *boards) {
    if (auto board = FromObject(entry)) {
      // The first board of a level wins. Store puts the newest in front, so a later duplicate
      // would be the older one.
      if (std::none_of(read.begin(), read.end(),
                       [&](const BoardRecord& b) { return SameLevel(b, board->mode, board->level); }))
        read.push_back(std::move(*board));
    } else {
      engine::Log::Error("Jigsaw: a damaged half-done board is dropped");
    }
    if (read.size() >= BoardRecord::kMaxBoards) break;
  }
  return read;
}

// Returns a copy of the level's board, but only if it was cut from this very picture. A mismatch
// is permanent: the board is removed from the file as well, so this lookup can write to disk.
std::optional<BoardRecord> BoardRecords::Find(std::int32_t mode, std::int32_t level, const engine::Texture& picture) {
  std::vector<BoardRecord> boards = ReadAll();
  auto found =
      std::find_if(boards.begin(), boards.end(), [&](const BoardRecord& b) { return SameLevel(b, mode, level); });
  if (found == boards.end()) return std::nullopt;
  if (found->picture != BoardRecord::Fingerprint(picture)) {
    engine::Log::Message("Jigsaw: the half-done board of " + Where(*found) +
                         " was cut from another picture; it is dropped and the level starts afresh");
    boards.erase(found);
    WriteAll(boards);
    return std::nullopt;
  }
  return *found;
}

// A null picture asks only whether the level has a board. With a picture the fingerprint must
// match too, but unlike Find a mismatch just answers false and leaves the board stored.
bool BoardRecords::Has(std::int32_t mode, std::int32_t level, const std::shared_ptr<engine::Texture>& picture) {
  // The grid asks for every thumbnail: the boards are read again only when the file changed,
  // and a thumbnail's fingerprint is taken once.
  struct Seen {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    std::vector<BoardRecord> boards;
  };
  struct Printed {
    std::weak_ptr<engine::Texture> picture;
    std::string fingerprint;
  };
  static std::optional<Seen> seen;
  static std::vector<Printed> printed;
  std::error_code error;
  const engine::Files::Path path = engine::Files::Resolve(BoardRecord::kFileName);
  if (!std::filesystem::is_regular_file(path, error)) {
    seen.reset();
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const auto written = std::filesystem::last_write_time(path, error);
  // Size and time were taken before the read, so a change made in between shows as a difference on
  // the next call.
  if (error || !seen || seen->size != size || seen->written != written) seen = Seen{size, written, ReadAll()};
  auto board = std::find_if(seen->boards.begin(), seen->boards.end(),
                            [&](const BoardRecord& b) { return SameLevel(b, mode, level); });
  if (board == seen->boards.end()) return false;
  if (!picture) return true;
  // The weak pointers do not keep thumbnails alive; entries whose picture is gone are removed
  // here, so the list does not grow without end.
  std::erase_if(printed, [](const Printed& p) { return p.picture.expired(); });
  auto known =
      std::find_if(printed.begin(), printed.end(), [&](const Printed& p) { return p.picture.lock() == picture; });
  if (known == printed.end()) known = printed.insert(printed.end(), {picture, BoardRecord::Fingerprint(*picture)});
  return known->fingerprint == board->picture;
}

// Replaces the level's earlier board, if there is one, and puts the new one in front. When the
// list is then too long, the cut falls on the boards at the back, which were stored longest ago.
// The result is that of the write.
bool BoardRecords::Store(const BoardRecord& board) {
  std::vector<BoardRecord> boards = ReadAll();
  std::erase_if(boards, [&](const BoardRecord& b) { return SameLevel(b, board.mode, board.level); });
  boards.insert(boards.begin(), board);
  if (boards.size() > BoardRecord::kMaxBoards) boards.resize(BoardRecord::kMaxBoards);
  return WriteAll(boards);
}

void BoardRecords::Clear(std::int32_t mode, std::int32_t level) {
  std::vector<BoardRecord> boards = ReadAll();
  const std::size_t before = boards.size();
  std::erase_if(boards, [&](const BoardRecord& b) { return SameLevel(b, mode, level); });
  // The file is rewritten only if a board was really removed.
  if (boards.size() != before) WriteAll(boards);
}

// Follows a level list that closes its gap when a picture is deleted. If level 2 goes, its board
// is erased and the boards of levels 3 and 5 become those of 2 and 4. Erasing must come first, or
// the board moved from 3 to 2 would share its level with the deleted one. Other modes are not
// touched.
void BoardRecords::PictureDeleted(std::int32_t mode, std::int32_t level) {
  std::vector<BoardRecord> boards = ReadAll();
  const std::size_t before = boards.size();
  std::erase_if(boards, [&](const BoardRecord& b) { return SameLevel(b, mode, level); });
  bool moved = false;
  for (BoardRecord& board : boards)
    if (board.mode == mode && board.level > level) {
      --board.level;
      moved = true;
    }
  if (moved || boards.size() != before) WriteAll(boards);
}

// Removes the file without reading it, so this works on a damaged one too.
void BoardRecords::ClearAll() {
  if (engine::Files::Exists(BoardRecord::kFileName)) engine::Files::Delete(BoardRecord::kFileName);
}
