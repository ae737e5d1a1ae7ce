#include "app/SpotPlay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Catalogues.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"
#include "app/SpotScene.h"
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
#include "jigsaw/GameView.h"
#include "progress/LevelManager.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/Differentiator.h"

namespace app {
namespace {

constexpr int kTapFrames = 20;              // frames between two autoplay taps
constexpr float kCompleteShotDelay = 1.0f;  // seconds after the last find: the bounce is over
constexpr int kHeadlessFrameCap = 60 * 120;

struct Options {
  std::string first, second;
  bool autoplay = false;
  bool headless = false;
  std::string screenshotDir;
};

Options Read(const CommandLine& line) {
  Options o;
  const std::string pair = line.Text("--spot");  // "A\nB"
  const std::size_t cut = pair.find('\n');
  if (cut != std::string::npos) {
    o.first = pair.substr(0, cut);
    o.second = pair.substr(cut + 1);
  }
  o.autoplay = line.Has("--autoplay");
  o.headless = line.Has("--headless");
  o.screenshotDir = line.Text("--screenshot-dir");
  return o;
}

DifferenceImages* FindBoard(engine::World& world) {
  engine::Scene* scene = world.GetScene(GameView::kSpotScene);
  if (!scene) return nullptr;
  auto boards = scene->Root().GetComponentsInChildren<DifferenceImages>();
  return boards.empty() ? nullptr : boards.front();
}

}  // namespace

int RunSpotPlay(const CommandLine& line) {
  const Options options = Read(line);
  if (options.first.empty() || options.second.empty()) {
    std::fprintf(stderr, "usage: puzzlebox --spot A.png B.png [--autoplay] [--headless] [--screenshot-dir DIR]\n");
    return 2;
  }
  // Files named on the command line are the user's, from the working folder (a relative path
  // would be read inside the data folder).
  auto first = engine::ImageCodec::LoadFile(std::filesystem::absolute(options.first).string());
  auto second = engine::ImageCodec::LoadFile(std::filesystem::absolute(options.second).string());
  if (!first || !second) {
    engine::Log::Error("Spot: cannot read " + (first ? options.second : options.first));
    return 1;
  }
  if (first->Width() != second->Width() || first->Height() != second->Height()) {
    engine::Log::Error("Spot: the two pictures are not of the same size");
    return 1;
  }

  engine::Application app(PlayWindowOptions(line));
  if (!app.IsReady()) return 1;
  app.clearColor = kSky;

  // The pair is the only level: a server pair after no shipped ones, at the shipped pairs' size.
  const glm::ivec2 size = SpotSceneSettings{.pairs = LoadPicturePairs()}.PairSize();
  RegisterSpotScene(app.world(), SpotSceneSettings{});

  BuildPlayInterface(app.world(), app.ScreenSize());
  // The run plays; it does not change the player's record.
  const GameData kept = GameManager::data->gameData;

  DownloadManager& download = *GameManager::download;
  download.texArray[0] = DownloadManager::CompressTexture(first, size.x, size.y);
  download.texArrayDifference[0] = DownloadManager::CompressTexture(second, size.x, size.y);
  download.texArrayLength = 1;
  download.allFetched = true;
  GameManager::level->CurrentMode = DIFFERENCE;
  GameManager::level->LoadLevel(0, engine::Sprite::Create(download.texArray[0], glm::vec2(0.0f, 0.0f)));

  const auto started = std::chrono::steady_clock::now();
  auto last = started;
  long frames = 0;
  std::size_t total = 0;
  bool started_shot = false;
  std::vector<glm::vec2> taps;  // screen points still to tap
  int wait = 0;
  double finishedAt = -1.0;
  engine::PointerInput& input = app.input();
  while (!app.QuitRequested()) {
    float frameTime = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    if (!options.headless) frameTime = std::chrono::duration<float>(now - last).count();
    last = now;
    input.SetScreenSize(app.ScreenSize());

    DifferenceImages* board = FindBoard(app.world());
    if (board && board->Differentiator() && !started_shot) {
      started_shot = true;
      const auto pending = board->Differentiator()->PendingRegions();
      total = pending.size();
      for (const auto& region : pending) taps.push_back(board->PictureToScreen(1, region.tapX, region.tapY));
      SavePlayShot(app, options.screenshotDir, "start.png");
      if (total == 0) break;
    }
    if (board && options.autoplay && !taps.empty() && ++wait >= kTapFrames) {
      wait = 0;
      input.PointerDown(0, taps.front());
      input.PointerUp(0, taps.front());
      taps.erase(taps.begin());
    }
    if (board && board->levelFinished && finishedAt < 0.0) finishedAt = engine::Time::Now();
    if (finishedAt >= 0.0 && engine::Time::Now() - finishedAt >= kCompleteShotDelay) {
      SavePlayShot(app, options.screenshotDir, "complete.png");
      if (options.autoplay || options.headless) break;
      finishedAt = 1e300;  // shot taken; play on until the window closes
    }
    if (options.autoplay && board && taps.empty() && !board->levelFinished && wait > 4 * kTapFrames) break;
    if (options.autoplay && taps.empty()) ++wait;
    if (options.headless && frames >= kHeadlessFrameCap) break;
    app.PacedFrame(frameTime);  // a window at the display's rate; headless as fast as it goes
    ++frames;
  }
  DifferenceImages* board = FindBoard(app.world());
  const std::size_t found = board && board->Differentiator() ? board->Differentiator()->circle.size() : 0;
  // The closing save writes the live progress too: the level just finished is not recorded.
  GameManager::data->gameData = kept;
  GameManager::level->ConvertLevelDataFromJson();
  app.NotifyClosing();
  std::printf("found %zu of %zu differences\n", found, total);
  return total > 0 && found == total ? 0 : 1;
}

}  // namespace app
