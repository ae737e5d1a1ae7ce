#pragma once
// A half-done jigsaw kept on the device, so that a level left in the middle (the app paused,
// closed or killed, or the child gone back to the grid) opens again as it was left.
//
// The records live in "jigsaw_resume.json" in the data folder, apart from the save: one board
// per level (mode and level number), the most recent first, at most kMaxBoards. A board holds
// the grid, the side pattern of the cut, the picture's fingerprint, and every piece in drawing
// order with whether it is home and where it lies. Positions are kept relative to the picture
// on the board (its top-left corner is (0, 0), its width and height are 1, y up), so they mean
// the same on a screen of another shape.
//
// The file is replaced atomically at each write. A file or board that cannot be read is dropped
// with a log line; so is a board whose picture is no longer the level's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Texture;
}

struct BoardRecord {
  static constexpr const char* kFileName = "jigsaw_resume.json";
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxBoards = 24;

  struct Piece {
    std::int32_t index = 0;    // in the grid: row × cols + column
    bool home = false;         // snapped into its cell
    glm::vec2 at{0.0f, 0.0f};  // its pivot (the cell's top-left corner), relative to the picture
  };

  std::int32_t mode = 0;
  std::int32_t level = 0;
  std::int32_t difficulty = 0;
  std::int32_t cols = 0, rows = 0;
  std::string picture;  // Fingerprint() of the picture that was cut
  // The bottom and right side of every piece in grid order (−1 socket, 0 flat, +1 knob); the
  // top and left sides follow from the neighbours.
  std::vector<std::int8_t> bottoms, rights;
  std::vector<Piece> pieces;  // every piece once, back to front

  // Pieces still to place.
  int Loose() const;

  // The JSON text of one board, and a board read back from it: nothing for a board that does
  // not describe a whole cut (a grid outside 2 … 35, sides that do not close, a piece missing,
  // twice or out of range, a position that is not a finite number).
  std::string ToJson() const;
  static std::optional<BoardRecord> FromJson(const std::string& text);

  // "<width>x<height>:<64-bit FNV-1a of the pixels, hex>".
  static std::string Fingerprint(const engine::Texture& picture);
};

// The records file.
class BoardRecords {
 public:
  // The board kept for the level, nothing when there is none. A board kept for another picture
  // than `picture` is dropped (removed from the file, with a log line).
  static std::optional<BoardRecord> Find(std::int32_t mode, std::int32_t level, const engine::Texture& picture);
  // Whether a board is kept for the level (the grid's badge) and, when `picture` is given, cut
  // from that picture: a level whose picture changed (a photo deleted before it moves the next
  // one down) shows none.
  static bool Has(std::int32_t mode, std::int32_t level, const std::shared_ptr<engine::Texture>& picture = nullptr);
  // Keeps `board` in place of the level's previous one; false (logged) when the file could not
  // be written.
  static bool Store(const BoardRecord& board);
  // Forgets the level's board (finished or played afresh).
  static void Clear(std::int32_t mode, std::int32_t level);
  // A stored picture was deleted and the later ones moved down: its board goes, and the boards of
  // the later levels of the mode move down with their pictures.
  static void PictureDeleted(std::int32_t mode, std::int32_t level);
  // Forgets every board (the progress was reset).
  static void ClearAll();

  // Every readable board of the file; an unreadable file is removed with a log line, an
  // unreadable board is skipped (and so dropped at the next write) with one.
  static std::vector<BoardRecord> ReadAll();
};
