/*
 * Plays a single picture as a jigsaw without the menus, in a frame loop of its own. The picture
 * becomes a sprite and is loaded as a level through the level manager; from then on each turn of
 * the loop reads the puzzle's state, takes any screenshot due, injects at most one pointer event
 * and draws a frame. The piece helpers work in screen pixels, so autoplay goes through the same
 * pointer input as a player's finger.
 */
#include "app/JigsawPlay.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Catalogues.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/PlayRun.h"
#include "app/layouts/Palette.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/PointerInput.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PieceMover.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"

namespace app {
namespace {

constexpr int kPictureWidth = 650, kPictureHeight = 600;
constexpr int kDragFrames = 12;             // frames of one autoplay drag
constexpr float kCompleteShotDelay = 1.0f;  // seconds after the last snap: the final picture is up
// 36000 frames, which at the fixed headless step of 1/60 s is ten minutes of play; it ends a run
// that never completes.
constexpr int kHeadlessFrameCap = 60 * 600;

// An absent difficulty stays empty rather than 0, so the run keeps the saved one.
struct Options {
  std::string file;
  std::optional<int> difficulty;
  bool autoplay = false;
  bool headless = false;
  std::string screenshotDir;
  long frames = -1;  // stop after this many frames (-1: no limit)
};

Options Read(const CommandLine& line) {
  Options o;
  o.file = line.Text("--jigsaw");
  if (line.Has("--difficulty")) o.difficulty = line.Count("--difficulty", 0);
  o.autoplay = line.Has("--autoplay");
  o.headless = line.Has("--headless");
  o.screenshotDir = line.Text("--screenshot-dir");
  o.frames = line.Count("--frames", -1);
  return o;
}

// Falls back to the first level of the first mode that has any, and does not look further if that
// sprite is missing; the result is then null. Both sources end at 650 × 600.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& file, const std::vector<ModeContainer>& modes) {
  std::shared_ptr<engine::Texture> picture;
  if (!file.empty()) picture = engine::ImageCodec::LoadFile(file, {.width = kPictureWidth, .height = kPictureHeight});
  if (!picture) {
    if (!file.empty()) engine::Log::Error("Jigsaw: cannot read " + file + "; playing a built-in picture");
    for (const ModeContainer& mode : modes) {
      if (mode.LevelImages.empty()) continue;
      if (auto sprite = mode.LevelImages.front().GetSprite()) picture = sprite->texture();
      break;
    }
  }
  if (!picture) return nullptr;
  return DownloadManager::CompressTexture(picture, kPictureWidth, kPictureHeight);
}

}  // namespace

namespace {

// The piece's local origin is its cell's top left corner, hence the negative y. At 100 pixels per
// unit, a 650 × 600 picture in 5 columns and 4 rows has cells of 130 × 150, gripped at (65, −75).
PieceOnScreen OnScreen(const PuzzleGenerator_Runtime& generator, PieceMover* mover) {
  const float unitsPerPixel = 100.0f / static_cast<float>(generator.pixelsPerUnit);
  const float cellW = static_cast<float>(generator.image->Width()) / generator.cols * unitsPerPixel;
  const float cellH = static_cast<float>(generator.image->Height()) / generator.rows * unitsPerPixel;
  PieceOnScreen piece;
  piece.mover = mover;
  piece.grip = mover->rectTransform->LocalPointToScreenPoint({cellW * 0.5f, -cellH * 0.5f});
  const glm::vec4 home = mover->gameObject()->Parent()->Rect().WorldMatrix() * glm::vec4(mover->tileSetPos, 0, 1);
  // The grip moves by the same shift as the pivot: with the pivot at (300, 200), its home at (500,
  // 260) and the grip at (340, 170), the finger must end at (540, 230).
  piece.home = piece.grip + glm::vec2(home) - glm::vec2(mover->rectTransform->WorldPosition());
  return piece;
}

}  // namespace

// Follows the child order, which is the drawing order. The result is empty until the puzzle object
// and its image exist.
std::vector<PieceOnScreen> LoosePieces(const PuzzleGenerator_Runtime& generator) {
  std::vector<PieceOnScreen> pieces;
  if (!generator.puzzleRect || !generator.image) return pieces;
  for (std::size_t i = 0; i < generator.puzzleRect->ChildCount(); ++i) {
    auto* mover = generator.puzzleRect->Child(i)->GetComponent<PieceMover>();
    if (mover && !mover->isFixed) pieces.push_back(OnScreen(generator, mover));
  }
  return pieces;
}

// The last child lies over its siblings, so a press at its grip lands on it and not on a piece
// covering it.
std::optional<PieceOnScreen> FrontLoosePiece(const PuzzleGenerator_Runtime& generator) {
  std::vector<PieceOnScreen> pieces = LoosePieces(generator);
  if (pieces.empty()) return std::nullopt;
  return pieces.back();
}

// A puzzle without children counts as not ready. Fixed pieces are passed over, so the answer is
// also true once all are home.
bool AllDraggable(const PuzzleGenerator_Runtime& generator) {
  if (!generator.puzzleRect || generator.puzzleRect->ChildCount() == 0) return false;
  for (PieceMover* mover : generator.puzzleRect->GetComponentsInChildren<PieceMover>(true))
    if (!mover->isFixed && !mover->IsActiveAndEnabled()) return false;
  return true;
}

int RunJigsawPlay(const CommandLine& line) {
  const Options options = Read(line);
  engine::Application app(PlayWindowOptions(line));
  if (!app.IsReady()) return 1;
  app.clearColor = kSky;

  GameSceneSettings settings;
  settings.pictureName = options.file.empty() ? "picture" : std::filesystem::path(options.file).stem().string();
  RegisterGameScene(app.world(), settings);
  // The managers exist only after this call; the lines below reach them through GameManager.
  BuildPlayInterface(app.world(), app.ScreenSize());
  // The run plays; it never writes the player's record (in whatever data folder), and the
  // finished picture stays on screen: this interface has no reward and no picker.
  GameManager::data->writesSave = false;
  GameManager::level->_opensNextView = false;
  // Must come before LoadLevel, because the board is built for the difficulty held in the game
  // data.
  if (options.difficulty) GameManager::data->gameData.difficulty = *options.difficulty;

  auto picture = LoadPicture(options.file, GameManager::level->_modeContainers);
  if (!picture) {
    engine::Log::Error("Jigsaw: no picture to play");
    return 1;
  }
  GameManager::level->CurrentMode = PHOTOS;
  GameManager::level->LoadLevel(0, engine::Sprite::Create(picture, glm::vec2(0.0f, 0.0f)));

  const auto started = std::chrono::steady_clock::now();
  auto last = started;
  long frames = 0;
  bool scatteredShot = false, halfwayShot = false;
  int totalPieces = 0;
  // Negative while pieces are left, then the time at which the last one was seen to be home.
  double completedAt = -1.0;
  std::optional<PieceOnScreen> dragging;
  int dragFrame = 0;
  engine::PointerInput& input = app.input();
  while (!app.QuitRequested()) {
    float frameTime = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    // Headless frames keep the fixed 1/60 s step, so game time does not depend on the machine's
    // speed.
    if (!options.headless) frameTime = std::chrono::duration<float>(now - last).count();
    last = now;
    input.SetScreenSize(app.ScreenSize());

    PuzzleGenerator_Runtime* generator = GameManager::level->PuzzleGenerator;
    const int left = GameManager::level->StepCount;
    if (generator && AllDraggable(*generator) && completedAt < 0.0) {
      if (!scatteredShot) {
        scatteredShot = true;
        totalPieces = left;
        SavePlayShot(app, options.screenshotDir, "scattered.png");
      }
      // Halves round down: of 9 pieces, the shot waits until 4 are left.
      if (!halfwayShot && left <= totalPieces / 2) {
        halfwayShot = true;
        SavePlayShot(app, options.screenshotDir, "halfway.png");
      }
      if (options.autoplay) {
        // One piece takes 14 frames: a press, 12 moves and a release. On move 3, t is 3/12, a
        // quarter of the way; on move 12 it is 1, so the piece is home before the finger lifts.
        if (!dragging) {
          dragging = FrontLoosePiece(*generator);
          dragFrame = 0;
          if (dragging) input.PointerDown(0, dragging->grip);
        } else if (++dragFrame <= kDragFrames) {
          const float t = static_cast<float>(dragFrame) / kDragFrames;
          input.PointerMove(0, dragging->grip + (dragging->home - dragging->grip) * t);
        } else {
          input.PointerUp(0, dragging->home);
          dragging.reset();
        }
      }
    }
    // The count may be 0 before the puzzle is ready, so completion counts only after the scatter
    // was seen to end.
    if (scatteredShot && left <= 0 && completedAt < 0.0) completedAt = engine::Time::Now();
    if (completedAt >= 0.0 && engine::Time::Now() - completedAt >= kCompleteShotDelay) {
      SavePlayShot(app, options.screenshotDir, "complete.png");
      if (options.autoplay || options.headless) break;
      // The huge value keeps the delay test from passing again, yet still counts as completed for
      // the exit code.
      completedAt = 1e300;  // shot taken; play on until the window closes
    }
    // The limits are tested before drawing, so --frames 100 draws exactly 100 frames and --frames
    // 0 none.
    if (options.headless && frames >= kHeadlessFrameCap) break;
    if (options.frames >= 0 && frames >= options.frames) break;
    app.PacedFrame(frameTime);  // a window at the display's rate; headless as fast as it goes
    ++frames;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  app.NotifyClosing();

  // On Linux ru_maxrss is in kilobytes, so 204800 prints as 200.0 MB.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("frames drawn: %ld\nwall time: %.2f s\npeak memory: %.1f MB\n", frames, wall,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  // Only an autoplay run that stopped before completion fails here; a player may close the window
  // at any point and still get 0.
  return completedAt >= 0.0 || !options.autoplay ? 0 : 1;
}

}  // namespace app
