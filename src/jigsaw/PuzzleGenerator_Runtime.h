#pragma once
// Cuts the level's picture into a grid of shaped pieces, lays them out over a faint copy of the
// picture (the hint), records each piece's home and scatters the pieces; shows the whole
// picture on top once the puzzle is complete. Lives in the jigsaw scene ("Game").
//
// One generation: InitializePuzzleGeneration (grid from the saved difficulty, StepCount) →
// CreatePuzzleFromImage (re-seed, limits stored back) → GeneratePuzzlePieces (sides, masks,
// piece pictures, pivots) → CreateImages (piece objects under "Puzzle_…", laid over the hint,
// then scattered: 1 s delay, 0.5 s move, and only then draggable).
//
// A level left half done is kept (BoardRecord): at each snap, when the app is paused or closed
// and when the game screen unloads the scene. A generation with `resumeFrom` set cuts the kept
// side pattern instead of a random one and lays the pieces where they were, draggable at once;
// the board is forgotten when the puzzle is finished.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Behaviour.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw/PuzzleElement.h"

class PieceMover;
namespace engine {
class Application;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class PuzzleGenerator_Runtime : public engine::Behaviour {
 public:
  static constexpr float kScatterDelay = 1.0f;     // seconds before the pieces fly apart
  static constexpr float kScatterDuration = 0.5f;  // seconds of the flight
  static constexpr float kFinalImageDelay = 0.7f;  // seconds from completion to the whole picture
  // A piece takes the pointer where it is drawn at least this opaque, so a finger on a gap
  // between knobs reaches the piece beneath.
  static constexpr float kPieceHitAlpha = 0.5f;

  // [SECTION] Generation settings (scene data)
  std::shared_ptr<engine::Texture> subElement;  // knob template, W × H, alpha = knob
  std::int32_t elementBaseSize = 200;           // B, limited to 2W … 4W at each generation
  std::int32_t pixelsPerUnit = 100;             // limited to 10 … 1024 at each generation

  // [SECTION] Scene references (scene data)
  engine::Canvas* _canvasScaler = nullptr;
  engine::GameObject* parentPuzzle = nullptr;
  engine::Image* hintImage = nullptr;
  engine::Image* finalImage = nullptr;  // starts disabled
  engine::RectTransform* hintRect = nullptr;
  std::vector<engine::RectTransform*> sufflePos;

  // [SECTION] The running puzzle
  std::int32_t cols = 2, rows = 2;
  std::vector<PuzzleElement> puzzleGrid;  // row-major, row 0 = top: index = row × cols + column
  std::shared_ptr<engine::Texture> image;
  std::shared_ptr<engine::Texture> imageToCut;
  std::shared_ptr<engine::Sprite> spriteToCut;  // set by the game screen before each generation
  engine::GameObject* puzzleRect = nullptr;     // "Puzzle_…", parent of every piece
  std::string imageName = "picture";            // goes into the puzzle object's name
  // ≥ 0: seed the shared generator with this instead of the clock's millisecond (tools, tests).
  std::int32_t seedOverride = -1;
  // The board to put back instead of a new cut (set when the scene is built); its grid wins
  // over the difficulty's.
  std::optional<BoardRecord> resumeFrom;

  engine::GameObject* puzzleParent() const { return parentPuzzle; }
  const std::shared_ptr<engine::Texture>& GetSourceImage() const { return image; }

  // Grid of the difficulty table; any value outside 0 … 7 plays as 7.
  static glm::ivec2 GridForDifficulty(std::int32_t difficulty);

  void InitializePuzzleGeneration();
  void CreatePuzzleFromImage(std::shared_ptr<engine::Texture> _image);
  void GeneratePuzzlePieces(std::int32_t _cols, std::int32_t _rows, const engine::Texture& _subElement,
                            std::int32_t _elementBaseSize, const engine::Texture& _image);
  // One piece picture; its block is kept inside the picture whatever the rounding gives.
  std::shared_ptr<engine::Texture> ExtractFromImage(const engine::Texture& _image, const PuzzleElement& _puzzlElement,
                                                    std::int32_t _x, std::int32_t _y, std::int32_t _elementBaseSize,
                                                    glm::vec2 _elementSizeRatio) const;
  // A quarter turn of RGBA8 pixels; counterclockwise (y up) when !_clockwise.
  static std::vector<std::uint8_t> Rotate90(const std::vector<std::uint8_t>& _source, int _width, int _height,
                                            bool _clockwise);

  void CreateImages();
  void SetWholePuzzleOverHint();
  // Homes are stored, then every piece flies to a spot dealt from `sufflePos`: spots are drawn
  // at random among those not dealt yet, and only once all are taken does a spot take a second.
  void StoreSetPositionOfEachPiece(engine::GameObject* puzzlePieceParent);

  // The board kept for the level being opened (LevelManager's mode, level and picture), when
  // one is kept and this run keeps boards; a kept board that no longer fits is dropped.
  static std::optional<BoardRecord> KeptBoard();
  // The board as it lies now; nothing before a cut.
  std::optional<BoardRecord> CaptureBoard() const;
  // Writes the board when it is under way (a piece home, some loose); false when nothing was
  // written.
  bool KeepBoard();
  // Forgets the level's kept board.
  void ForgetBoard();

  void OnMissionCompleted();
  void EnableFinalImage();
  void SetScreenSize();
  static float ScreenBlend(int width, int height);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Homes stored, then every piece laid where `resumeFrom` says, in its drawing order; a loose
  // piece that would lie off this screen goes to the nearest free scatter spot.
  void PlaceAsRecorded(const BoardRecord& board);
  void PieceFixed();
  glm::vec2 PictureUnits() const;

  int missionListener = 0;
  int pauseListener = 0;
  int closingListener = 0;
  engine::Application* listenedTo = nullptr;
  std::vector<PieceMover*> pieces;  // grid order
  std::string pictureFingerprint;
  std::int32_t boardMode = 0, boardLevel = 0, boardDifficulty = 0;
  bool boardDone = false;
};
