/*
 * Cuts a picture into interlocking pieces, lays them out over the hint image and either scatters
 * them or puts a half-done board back. InitializePuzzleGeneration picks the grid and checks any
 * record in resumeFrom against the picture; CreatePuzzleFromImage then fills puzzleGrid with
 * shapes and textures, and CreateImages turns these into scene objects with a PieceMover each.
 * Both puzzleGrid and pieces are in row order from the top left, index r * cols + c, and board
 * records rely on that. Snaps come back through PieceFixed, which stores the board or, once it is
 * finished, clears its record. Pausing or closing the application stores it too.
 */
#include "jigsaw/PuzzleGenerator_Runtime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "jigsaw/PieceMover.h"
#include "progress/LevelManager.h"

namespace {

// Gives 0 to 999, so an unseeded cut comes from one of a thousand seeds.
int MillisecondOfNow() {
  using namespace std::chrono;
  return static_cast<int>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000);
}

// The upper bound of Range is exclusive, so it draws -1 or 0, which becomes -1 (socket) or 1
// (knob) and never a flat side.
int RandomSide() { return engine::Random::Range(-1, 1) * 2 + 1; }

}  // namespace

// Returns columns in x and rows in y: difficulty 0 is 2 by 3, difficulty 3 is 5 by 5. A value
// outside 0 to 7 gets the largest grid.
glm::ivec2 PuzzleGenerator_Runtime::GridForDifficulty(std::int32_t difficulty) {
  static constexpr int kCols[] = {2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr int kRows[] = {3, 3, 4, 5, 6, 7, 8, 9};
  if (difficulty < 0 || difficulty > 7) return {9, 9};
  return {kCols[difficulty], kRows[difficulty]};
}

void PuzzleGenerator_Runtime::Awake() { SetScreenSize(); }

void PuzzleGenerator_Runtime::OnEnable() {
  // The cutter also runs without a hub: the cut tool and its benchmark cut pictures on their own.
  if (LevelManager* levels = GameManager::level)
    missionListener = levels->missionCompleted.AddListener([this] { OnMissionCompleted(); });
  // The listenedTo check keeps a second enable from registering the same listeners twice.
  if (engine::Application* app = engine::Application::Instance(); app && !listenedTo) {
    listenedTo = app;
    pauseListener = app->AddPauseListener([this](bool paused) {
      if (paused) KeepBoard();
    });
    closingListener = app->AddClosingListener([this] { KeepBoard(); });
  }
}

void PuzzleGenerator_Runtime::OnDisable() {
  // No hub for the cut tool's boards (see OnEnable).
  if (LevelManager* levels = GameManager::level; levels && missionListener)
    levels->missionCompleted.RemoveListener(missionListener);
  missionListener = 0;
  // The application may be gone already (a scene that outlives it).
  if (listenedTo && listenedTo == engine::Application::Instance()) {
    listenedTo->RemoveListener(pauseListener);
    listenedTo->RemoveListener(closingListener);
  }
  // Cleared so that the next OnEnable registers with the application again.
  listenedTo = nullptr;
}

void PuzzleGenerator_Runtime::OnDestroy() {
  // No hub for the cut tool's boards (see OnEnable).
  if (LevelManager* levels = GameManager::level; levels && levels->PuzzleGenerator == this)
    levels->PuzzleGenerator = nullptr;
}

// Falls in a straight line as the screen gets wider: an aspect of 1.5 gives 1, 2.0 gives about
// 0.62 and 2.8 gives 0. The result is not clamped here, so a portrait screen goes above 1. The max
// avoids a division by zero height.
float PuzzleGenerator_Runtime::ScreenBlend(int width, int height) {
  return (2.8f - static_cast<float>(width) / static_cast<float>(std::max(height, 1))) / 1.3f;
}

void PuzzleGenerator_Runtime::SetScreenSize() {
  if (!_canvasScaler) return;
  const glm::ivec2 screen = engine::Screen::Size();
  _canvasScaler->matchWidthOrHeight = ScreenBlend(screen.x, screen.y);
  // Lay the scene out at once: the scatter reads world positions before the first drawing.
  _canvasScaler->ApplyScaler(glm::vec2(screen));
}

void PuzzleGenerator_Runtime::InitializePuzzleGeneration() {
  boardDifficulty = GameManager::data->gameData.difficulty;
  glm::ivec2 grid = GridForDifficulty(boardDifficulty);
  if (resumeFrom) {
    // A record brings its own difficulty and grid, because its side and piece lists only fit the
    // grid they were made with, whatever difficulty is set now.
    boardDifficulty = resumeFrom->difficulty;
    grid = {resumeFrom->cols, resumeFrom->rows};
  }
  cols = grid.x;
  rows = grid.y;
  boardDone = false;
  LevelManager& levels = *GameManager::level;
  // The full count is set first; PlaceAsRecorded later takes one off for each piece already home.
  levels.StepCount = cols * rows;
  // Mode and level are copied here so that storing or clearing the record later still concerns
  // this board, even if LevelManager has moved on to another level.
  boardMode = levels.CurrentMode;
  boardLevel = levels.CurrentLevel;
  imageToCut = spriteToCut ? spriteToCut->texture() : nullptr;
  if (!imageToCut || !subElement) {
    engine::Log::Error("PuzzleGenerator: no picture or knob template to cut");
    return;
  }
  pictureFingerprint = BoardRecord::Fingerprint(*imageToCut);
  if (resumeFrom && resumeFrom->picture != pictureFingerprint) {
    engine::Log::Error("PuzzleGenerator: the kept board is of another picture; cutting afresh");
    resumeFrom.reset();
    // Starts over to take the grid from the current difficulty. The record is gone by then, so
    // this repeats at most once.
    return InitializePuzzleGeneration();
  }
  if (resumeFrom)
    engine::Log::Message("PuzzleGenerator: the half-done board of mode " + std::to_string(boardMode) + " level " +
                         std::to_string(boardLevel) + " is put back (" + std::to_string(resumeFrom->Loose()) +
                         " pieces loose)");
  CreatePuzzleFromImage(imageToCut);
}

void PuzzleGenerator_Runtime::CreatePuzzleFromImage(std::shared_ptr<engine::Texture> _image) {
  image = std::move(_image);
  // The sides and the scatter spots draw from the same generator, so a seedOverride of 0 or more
  // repeats both for the same picture, grid and spots.
  engine::Random::Seed(static_cast<std::uint32_t>(seedOverride >= 0 ? seedOverride : MillisecondOfNow()));
  pixelsPerUnit = std::clamp(pixelsPerUnit, 10, 1024);
  const int W = subElement->Width();
  // Keeps the cell between two and four knob widths; with a knob 100 wide that is 200 to 400 mask
  // pixels. PuzzleElement needs the knob to be no wider than the cell.
  elementBaseSize = std::clamp(elementBaseSize, 2 * W, 4 * W);
  cols = std::clamp(cols, 2, 35);
  rows = std::clamp(rows, 2, 35);
  // The clamps above may have changed the grid, and a record for another grid would be indexed
  // wrongly, so it is dropped.
  if (resumeFrom && (resumeFrom->cols != cols || resumeFrom->rows != rows)) resumeFrom.reset();
  puzzleGrid.clear();
  puzzleGrid.reserve(static_cast<std::size_t>(rows * cols));
  GeneratePuzzlePieces(cols, rows, *subElement, elementBaseSize, *image);
  CreateImages();
}

// Turns an RGBA8 block a quarter turn; the result is _height wide and _width high. Turned
// counterclockwise, the last source row, the knob's tip, lands in column 0 and so points left,
// while row 0, its base, lands in the last column. A source whose size does not match gives an
// empty vector.
std::vector<std::uint8_t> PuzzleGenerator_Runtime::Rotate90(const std::vector<std::uint8_t>& _source, int _width,
                                                            int _height, bool _clockwise) {
  std::vector<std::uint8_t> result(static_cast<std::size_t>(_width) * _height * 4);
  if (result.size() != _source.size()) return {};
  for (int i = 0; i < _height; ++i) {
    for (int j = 0; j < _width; ++j) {
      // Counterclockwise: (j, i) → column height−1−i, row j. Clockwise: column i, row width−1−j.
      const int column = _clockwise ? i : _height - 1 - i;
      const int row = _clockwise ? _width - 1 - j : j;
      std::memcpy(&result[(static_cast<std::size_t>(row) * _height + column) * 4],
                  &_source[(static_cast<std::size_t>(i) * _width + j) * 4], 4);
    }
  }
  return result;
}

// Walks the grid from the top left, so the neighbours above and to the left already exist. Each
// piece takes its top and left sides as the opposites of theirs and only chooses its bottom and
// right, which makes every shared edge a knob against a socket. Sides on the border are flat.
void PuzzleGenerator_Runtime::GeneratePuzzlePieces(std::int32_t _cols, std::int32_t _rows,
                                                   const engine::Texture& _subElement, std::int32_t _elementBaseSize,
                                                   const engine::Texture& _image) {
  const int W = _subElement.Width(), H = _subElement.Height();
  const std::vector<std::uint8_t> topPixels(_subElement.Data(), _subElement.Data() + _subElement.SizeBytes());
  const std::vector<std::uint8_t> leftPixels = Rotate90(topPixels, W, H, false);
  const float B = static_cast<float>(_elementBaseSize);
  // Picture pixels per mask pixel: a picture 1200 wide in 4 columns with a cell of 200 gives 1200
  // / 4 / 200 = 1.5.
  const glm::vec2 ratio{static_cast<float>(_image.Width()) / _cols / B,
                        static_cast<float>(_image.Height()) / _rows / B};
  // A piece's shape depends on its four sides only: a piece with the sides of an earlier one
  // copies that one's mask instead of building it again (index by sides, 3^4 kinds).
  std::array<int, 81> sameSides;
  // -1 marks a combination of sides that no piece has had yet.
  sameSides.fill(-1);
  puzzleGrid.reserve(puzzleGrid.size() + static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_cols));
  for (int r = 0; r < _rows; ++r) {
    for (int c = 0; c < _cols; ++c) {
      const int top = r == 0 ? 0 : -puzzleGrid[static_cast<std::size_t>((r - 1) * _cols + c)].bottom;
      const int left = c == 0 ? 0 : -puzzleGrid[static_cast<std::size_t>(r * _cols + c - 1)].right;
      // A board put back keeps its cut; its sides were checked to close when it was read.
      const auto kept = static_cast<std::size_t>(r * _cols + c);
      const bool recorded = resumeFrom && resumeFrom->cols == _cols && resumeFrom->rows == _rows;
      const int bottom = recorded ? resumeFrom->bottoms[kept] : r == _rows - 1 ? 0 : RandomSide();
      const int right = recorded ? resumeFrom->rights[kept] : c == _cols - 1 ? 0 : RandomSide();
      // Reads the four sides as base 3 digits after shifting each to 0..2: top 0, left 1, bottom
      // -1, right 1 become 1, 2, 0, 2, which is index 47.
      int& earlier = sameSides[static_cast<std::size_t>((((top + 1) * 3 + left + 1) * 3 + bottom + 1) * 3 + right + 1)];
      // puzzleGrid has room for every piece, so copying from it never moves it.
      PuzzleElement& piece = earlier >= 0 ? puzzleGrid.emplace_back(puzzleGrid[static_cast<std::size_t>(earlier)])
                                          : puzzleGrid.emplace_back(top, left, bottom, right, _elementBaseSize,
                                                                    _subElement, topPixels, leftPixels);
      if (earlier < 0) earlier = static_cast<int>(puzzleGrid.size()) - 1;
      // A copied piece still holds the earlier one's texture until this gives it its own part of
      // the picture.
      piece.texture = ExtractFromImage(_image, piece, c, r, _elementBaseSize, ratio);
      // Puts the pivot on the cell's top-left corner, not the texture's, so that pieces can be
      // placed by cell whatever their knobs. With a ratio of 1.5, a cell of 200 and a left knob of
      // 50, the texture is 375 wide and the pivot x is 75 / 375 = 0.2.
      piece.pivot = {ratio.x * piece.pixelOffset.x / static_cast<float>(piece.texture->Width()),
                     1.0f - ratio.y * piece.pixelOffset.y / static_cast<float>(piece.texture->Height())};
    }
  }
}

std::shared_ptr<engine::Texture> PuzzleGenerator_Runtime::ExtractFromImage(const engine::Texture& _image,
                                                                           const PuzzleElement& _puzzlElement,
                                                                           std::int32_t _x, std::int32_t _y,
                                                                           std::int32_t _elementBaseSize,
                                                                           glm::vec2 _elementSizeRatio) const {
  const float rx = _elementSizeRatio.x, ry = _elementSizeRatio.y;
  const float B = static_cast<float>(_elementBaseSize);
  const int imageW = _image.Width(), imageH = _image.Height();
  int x0 = static_cast<int>(rx * (static_cast<float>(_x) * B - _puzzlElement.pixelOffset.x));
  // Rows are stored from the bottom while _y counts from the top, hence the subtraction. With a
  // height of 900, a ratio of 1.5 and a cell of 200, the top row starts at 900 - 300 = 600, or at
  // 525 when a bottom knob of 50 hangs below it.
  int y0 = static_cast<int>(static_cast<float>(imageH) - ry * B * static_cast<float>(_y + 1) -
                            ry * _puzzlElement.pixelOffset.height);
  int w = static_cast<int>(rx * static_cast<float>(_puzzlElement.maskWidth));
  int h = static_cast<int>(ry * static_cast<float>(_puzzlElement.maskHeight));
  // Float rounding may push the block a pixel past an edge of the picture: keep it inside.
  w = std::clamp(w, 1, imageW);
  h = std::clamp(h, 1, imageH);
  // The sizes are clamped before the corner, so imageW - w cannot be negative here.
  x0 = std::clamp(x0, 0, imageW - w);
  y0 = std::clamp(y0, 0, imageH - h);
  // ApplyMask writes every pixel of the piece.
  auto piece = engine::Texture::CreateUninitialized(w, h);
  const std::size_t stride = static_cast<std::size_t>(imageW) * 4;
  _puzzlElement.ApplyMask(_image.Data() + static_cast<std::size_t>(y0) * stride + static_cast<std::size_t>(x0) * 4,
                          *piece, stride);
  return piece;
}

// Builds the piece objects at their home places first and only then scatters or restores them,
// because both of those read the home position from where the piece stands.
void PuzzleGenerator_Runtime::CreateImages() {
  if (!parentPuzzle || !image) {
    engine::Log::Error("PuzzleGenerator: no puzzle parent or picture to lay out");
    return;
  }
  const float P = static_cast<float>(pixelsPerUnit);
  puzzleRect =
      parentPuzzle->CreateChild("Puzzle_" + imageName + "_" + std::to_string(cols) + "x" + std::to_string(rows));
  puzzleRect->Rect().sizeDelta = {0.0f, 0.0f};

  // imageToCut is unset when CreatePuzzleFromImage is called directly, so the picture being cut
  // stands in for it.
  auto whole = engine::Sprite::Create(imageToCut ? imageToCut : image, {0.5f, 0.5f}, P);
  if (hintImage) {
    hintImage->sprite = whole;
    hintImage->SetNativeSize();
  }
  if (finalImage) {
    finalImage->sprite = whole;
    finalImage->SetNativeSize();
  }

  // Size of a cell in canvas units, at 100 / P units per pixel: a picture 1200 wide in 4 columns
  // gives 300 when P is 100 and 150 when P is 200.
  const float cellW = static_cast<float>(image->Width()) / static_cast<float>(cols) / P * 100.0f;
  const float cellH = static_cast<float>(image->Height()) / static_cast<float>(rows) / P * 100.0f;
  pieces.clear();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const PuzzleElement& element = puzzleGrid[static_cast<std::size_t>(r * cols + c)];
      engine::GameObject* piece = puzzleRect->CreateChild("piece_" + std::to_string(c) + "x" + std::to_string(r));
      engine::RectTransform& rect = piece->Rect();
      rect.pivot = element.pivot;
      auto* mover = piece->AddComponent<PieceMover>();
      mover->SetEnabled(false);
      auto* picture = piece->AddComponent<engine::Image>();
      picture->sprite = engine::Sprite::Create(element.texture, element.pivot, P);
      picture->SetNativeSize();
      picture->alphaHitTestMinimumThreshold = kPieceHitAlpha;
      rect.anchoredPosition = {cellW * static_cast<float>(c), -(cellH * static_cast<float>(r))};
      mover->AddEffects();
      mover->onFixed = [this] { PieceFixed(); };
      // Sibling order changes as pieces are picked up and snapped; this list keeps the cutting
      // order, which is what a record's piece index refers to.
      pieces.push_back(mover);
    }
  }
  puzzleRect->Rect().SetLocalPosition({0.0f, 0.0f});
  puzzleRect->Rect().localScale = {1.0f, 1.0f, 1.0f};
  // Must come before the pieces are restored, since that tests their places on the screen, which
  // depend on where the parent lies.
  SetWholePuzzleOverHint();
  if (resumeFrom)
    PlaceAsRecorded(*resumeFrom);
  else
    StoreSetPositionOfEachPiece(puzzleRect);
}

void PuzzleGenerator_Runtime::SetWholePuzzleOverHint() {
  if (!puzzleRect || !hintRect) return;
  const glm::vec2 hint = hintRect->anchoredPosition;
  const glm::vec2 size = hintRect->Size();
  // Moves the origin from the hint's centre to its top-left corner, as the cells run right and
  // down from there: a hint at (0, 0) of 1200 by 900 gives (-600, 450). This counts on the hint's
  // pivot being at its centre.
  puzzleRect->Rect().anchoredPosition = {hint.x - size.x * 0.5f, hint.y + size.y * 0.5f};
}

void PuzzleGenerator_Runtime::StoreSetPositionOfEachPiece(engine::GameObject* puzzlePieceParent) {
  if (!puzzlePieceParent) return;
  std::vector<engine::RectTransform*> freeSpots;
  for (std::size_t i = 0; i < puzzlePieceParent->ChildCount(); ++i) {
    engine::GameObject* piece = puzzlePieceParent->Child(i);
    auto* mover = piece->GetComponent<PieceMover>();
    if (!mover) continue;
    // The home has to be read before the flight below moves the piece.
    mover->tileSetPos = piece->Rect().anchoredPosition;
    if (sufflePos.empty()) {
      // Without scatter spots the piece stays where it was cut and can be pressed at once.
      mover->SetEnabled(true);
      continue;
    }
    // Each spot takes one piece until every spot has one, so that no two pieces land on the
    // same spot while free spots remain.
    if (freeSpots.empty()) freeSpots = sufflePos;
    // The upper bound is exclusive, so the draw is a valid index. With 12 pieces and 8 spots, the
    // first 8 pieces get different spots, then the list is refilled for the other 4.
    const int drawn = engine::Random::Range(0, static_cast<int>(freeSpots.size()));
    engine::RectTransform* spot = freeSpots[static_cast<std::size_t>(drawn)];
    freeSpots.erase(freeSpots.begin() + drawn);
    engine::Tweens::Move(piece, spot->WorldPosition(), kScatterDuration)->SetDelay(kScatterDelay).OnComplete([mover] {
      mover->SetEnabled(true);
    });
  }
}

// [SECTION] Half-done boards

glm::vec2 PuzzleGenerator_Runtime::PictureUnits() const {
  // Callers divide by this value, so without a picture it is 1 and not 0.
  if (!image) return {1.0f, 1.0f};
  const float P = static_cast<float>(pixelsPerUnit);
  return {static_cast<float>(image->Width()) / P * 100.0f, static_cast<float>(image->Height()) / P * 100.0f};
}

// Looks up the record of the level now selected in LevelManager, not of the board on the table, so
// it can be asked before anything is cut.
std::optional<BoardRecord> PuzzleGenerator_Runtime::KeptBoard() {
  LevelManager* levels = GameManager::level;
  if (!levels->CurrentSprite || !levels->CurrentSprite->texture()) return std::nullopt;
  if (!GameManager::data->writesSave) return std::nullopt;
  std::optional<BoardRecord> board =
      BoardRecords::Find(levels->CurrentMode, levels->CurrentLevel, *levels->CurrentSprite->texture());
  // With no loose piece left there would be nothing to snap, and only a snap completes the puzzle,
  // so such a board could never be finished.
  if (board && board->Loose() == 0) {
    engine::Log::Error("PuzzleGenerator: a kept board with every piece home is dropped");
    BoardRecords::Clear(board->mode, board->level);
    return std::nullopt;
  }
  return board;
}

// Returns nothing unless every piece is found, so a partly built or partly removed board is never
// recorded.
std::optional<BoardRecord> PuzzleGenerator_Runtime::CaptureBoard() const {
  if (!puzzleRect || pieces.empty() || static_cast<int>(pieces.size()) != cols * rows) return std::nullopt;
  BoardRecord board;
  board.mode = boardMode;
  board.level = boardLevel;
  board.difficulty = boardDifficulty;
  board.cols = cols;
  board.rows = rows;
  board.picture = pictureFingerprint;
  for (const PuzzleElement& element : puzzleGrid) {
    board.bottoms.push_back(static_cast<std::int8_t>(element.bottom));
    board.rights.push_back(static_cast<std::int8_t>(element.right));
  }
  const glm::vec2 units = PictureUnits();
  // Goes through the children in sibling order, so the record also keeps which piece lies over
  // which.
  for (std::size_t i = 0; i < puzzleRect->ChildCount(); ++i) {
    auto* mover = puzzleRect->Child(i)->GetComponent<PieceMover>();
    auto found = std::find(pieces.begin(), pieces.end(), mover);
    if (!mover || found == pieces.end()) continue;
    // Positions are stored as fractions of the picture's size, so they do not depend on
    // pixelsPerUnit.
    board.pieces.push_back({static_cast<std::int32_t>(found - pieces.begin()), mover->isFixed,
                            mover->rectTransform->anchoredPosition / units});
  }
  if (board.pieces.size() != pieces.size()) return std::nullopt;
  return board;
}

// Returns true only if the record was stored. A board of 12 pieces qualifies with 1 to 11 of them
// loose.
bool PuzzleGenerator_Runtime::KeepBoard() {
  // A board cut without a hub (see OnEnable) is kept as the game's would be.
  if (boardDone || (GameManager::data && !GameManager::data->writesSave)) return false;
  std::optional<BoardRecord> board = CaptureBoard();
  // A board with nothing home yet is not under way; one with nothing loose is finished.
  if (!board || board->Loose() == 0 || board->Loose() == static_cast<int>(board->pieces.size())) return false;
  return BoardRecords::Store(*board);
}

void PuzzleGenerator_Runtime::ForgetBoard() {
  if (!GameManager::data->writesSave) return;
  BoardRecords::Clear(boardMode, boardLevel);
}

void PuzzleGenerator_Runtime::PieceFixed() {
  if (boardDone) return;
  const LevelManager* levels = GameManager::level;
  if (levels && levels->StepCount <= 0) {  // no hub for a board cut on its own (see OnEnable)
    // Set before the record is cleared and left set, so that a later pause or closing does not
    // store the finished board again.
    boardDone = true;
    ForgetBoard();
    return;
  }
  KeepBoard();
}

// Expects freshly laid out pieces still at home, and StepCount at the full count. Loose pieces
// return to their recorded places, and those no longer wholly on the screen are moved to scatter
// spots in a second pass, once it is known which spots are held.
void PuzzleGenerator_Runtime::PlaceAsRecorded(const BoardRecord& board) {
  const glm::vec2 units = PictureUnits();
  const glm::vec2 screen = glm::vec2(engine::Screen::Size());
  const glm::vec2 cell = units / glm::vec2(static_cast<float>(cols), static_cast<float>(rows));
  LevelManager* levels = GameManager::level;
  std::vector<engine::RectTransform*> offScreen;
  std::vector<glm::vec2> taken;  // world positions of the loose pieces that keep their place
  for (const BoardRecord::Piece& kept : board.pieces) {
    PieceMover* mover = pieces[static_cast<std::size_t>(kept.index)];
    engine::RectTransform& rect = mover->gameObject()->Rect();
    mover->tileSetPos = rect.anchoredPosition;
    // Moving each piece to the front in the order of the record rebuilds the recorded stacking.
    mover->gameObject()->SetAsLastSibling();
    mover->SetEnabled(true);
    if (kept.home) {
      // Set directly and not through CheckForCorrectBoardPosition, which would play the snap sound
      // and call onFixed for each piece.
      mover->isFixed = true;
      levels->StepCount -= 1;
      continue;
    }
    rect.anchoredPosition = kept.at * units;
    // Local (0, 0) is the pivot, the cell's top-left corner, and the second point is its
    // bottom-right corner. Knobs are left out, so they may stick out over the screen's edge.
    const glm::vec2 a = rect.LocalPointToScreenPoint({0.0f, 0.0f});
    const glm::vec2 b = rect.LocalPointToScreenPoint({cell.x, -cell.y});
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    if (low.x >= 0.0f && low.y >= 0.0f && high.x <= screen.x && high.y <= screen.y)
      taken.push_back(glm::vec2(rect.WorldPosition()));
    else
      offScreen.push_back(&rect);
  }
  // On a screen of another shape a piece may lie off it: it goes to the nearest scatter spot
  // that no piece holds (any spot when every one is held).
  if (sufflePos.empty() || offScreen.empty()) return;
  const glm::vec2 c0 = pieces.front()->gameObject()->Rect().LocalPointToScreenPoint({0.0f, 0.0f});
  const glm::vec2 c1 = pieces.front()->gameObject()->Rect().LocalPointToScreenPoint({cell.x, -cell.y});
  // Half the shorter side of a cell on the screen: a cell of 120 by 90 pixels makes a spot count
  // as held when a piece lies less than 45 from it.
  const float apart = 0.5f * std::min(std::abs(c1.x - c0.x), std::abs(c1.y - c0.y));
  std::vector<engine::RectTransform*> freeSpots;
  for (engine::RectTransform* spot : sufflePos) {
    const glm::vec2 at = glm::vec2(spot->WorldPosition());
    if (std::none_of(taken.begin(), taken.end(), [&](glm::vec2 p) { return glm::distance(p, at) < apart; }))
      freeSpots.push_back(spot);
  }
  for (engine::RectTransform* rect : offScreen) {
    // Refilled when every spot is held or used up, so pieces may then share a spot.
    if (freeSpots.empty()) freeSpots = sufflePos;
    const glm::vec2 from = glm::vec2(rect->WorldPosition());
    auto nearest =
        std::min_element(freeSpots.begin(), freeSpots.end(), [&](engine::RectTransform* x, engine::RectTransform* y) {
          return glm::distance(glm::vec2(x->WorldPosition()), from) <
                 glm::distance(glm::vec2(y->WorldPosition()), from);
        });
    rect->SetWorldPosition((*nearest)->WorldPosition());
    // Taken off the list so that the next piece gets another spot while any remain.
    freeSpots.erase(nearest);
  }
}

void PuzzleGenerator_Runtime::OnMissionCompleted() {
  Invoke([this] { EnableFinalImage(); }, kFinalImageDelay, "EnableFinalImage");
}

void PuzzleGenerator_Runtime::EnableFinalImage() {
  if (!finalImage) return;
  finalImage->SetEnabled(true);
  finalImage->gameObject()->SetActive(true);
  // Brought to the front so that it draws over its siblings.
  finalImage->gameObject()->SetAsLastSibling();
}
