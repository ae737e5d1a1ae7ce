// Opening the level grid of a picture pack whose 80 pictures are all in the image store (no
// network), through the real interface scene on a headless 1920 × 1080 screen: the mode
// button is tapped on the menu, the grid opens and fills, then every page is turned to and
// back. Each frame (update, draw and the software rasterizer's work) is timed on the wall
// clock.
//
//   worst frame    the longest frame from the tap through three seconds of opening and filling
//                  and the turns to every page and back
//   typical frame  the median frame of the full grid standing still afterwards
//   memory growth  resident size at the end minus resident size just before the tap (first pass)
//
// The sequence runs PASSES times, each in a fresh interface, and every frame counts at its
// quickest over the passes, so that the figures are the grid's own on a busy machine.
// The pictures are the shipped mode pictures (650 × 600 PNG) copied in turn into the store.
// Usage: bench_level_grid [PICTURES [PASSES]]   (default 80 3); GRID_SHOT=DIR saves two screenshots
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/HubCalls.h"
#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "resident.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/ModeView.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr EMode kMode = ANIMALS;

long ResidentKiB() { return std::max(0L, bench::ResidentKiB()); }

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The shipped pictures of the picture packs, copied in turn as pictures 1..count of the mode.
bool FillStore(int count) {
  std::vector<fs::path> shipped;
  for (const auto& entry : fs::recursive_directory_iterator(engine::Files::AssetPath("pictures/modes")))
    if (entry.path().extension() == ".png") shipped.push_back(entry.path());
  std::sort(shipped.begin(), shipped.end());
  if (shipped.empty()) return false;
  const fs::path folder = DownloadManager::ModeFolder(kMode);
  fs::create_directories(folder);
  for (int n = 1; n <= count; ++n)
    fs::copy_file(shipped[(n - 1) % shipped.size()], folder / (std::to_string(n) + ".png"));
  std::ofstream(folder / "0.txt") << count;
  return true;
}

class Run {
 public:
  Run() {
    engine::DeviceServices::SetCurrent(&device);
    engine::Log::SetEchoToStderr(false);
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");
    ui = std::make_unique<app::Interface>(harness->world(), settings, glm::ivec2{1920, 1080});
  }
  ~Run() {
    ui.reset();
    harness.reset();
    engine::DeviceServices::SetCurrent(nullptr);
  }

  // One frame, timed.
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    harness->Frames(1);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (std::getenv("GRID_TRACE")) std::fprintf(stderr, "frame %d %.1f ms\n", frames, ms);
    ++frames;
    return ms;
  }
  int frames = 0;
  void Seconds(float seconds) { harness->Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  template <typename T>
  T* Current() const {
    return dynamic_cast<T*>(GameManager::view->CurrentView());
  }

  engine::ScriptedDeviceServices device;
  std::unique_ptr<engine::Harness> harness = std::make_unique<engine::Harness>(1920, 1080, kFrame);
  std::unique_ptr<app::Interface> ui;
};

// Every level the grid can show is shown, and each on the current page shows a picture.
bool Full(const LevelView& grid, int levels) {
  int shown = 0;
  const int first = grid.currentPage * grid.levelsPerPage;
  for (int k = 0; k < static_cast<int>(grid._levelButtons.size()); ++k) {
    const LevelUI* level = grid._levelButtons[k];
    if (!level->gameObject()->ActiveSelf()) continue;
    ++shown;
    if (k >= first && k < first + grid.levelsPerPage && !level->_icon->texture) return false;
  }
  return shown == std::min<int>(levels, static_cast<int>(grid._levelButtons.size()));
}

// One pass: the frame times in a fixed sequence (tap, opening and filling, page turns, the
// full grid standing still), the resident growth and the frames the first page took to fill.
struct Pass {
  std::vector<double> frames;
  std::size_t stillFrom = 0;  // the standing-still frames start here
  long growthKiB = 0;
  int tapToFull = -1;
  bool opened = false;
};

Pass RunPass(int levels) {
  Pass pass;
  Run run;
  run.Seconds(6.5f);  // the splash, then the landing page
  GameManager::view->LoadView(MODE);
  run.Seconds(1.5f);
  for (int i = 0; i < 3 && !run.Current<ModeView>(); ++i) {  // the first visit's pop-ups
    GameManager::view->RemovePopUpView(true);
    run.Seconds(1.0f);
  }
  auto* menu = run.Current<ModeView>();
  if (!menu) return pass;
  run.Seconds(2.0f);
  const long before = ResidentKiB();
  const glm::vec2 at = Centre(menu->_modeButtons[kMode].button->gameObject());
  run.harness->Press(at);
  pass.frames.push_back(run.Frame());
  run.harness->Release(at);
  // The grid slides in and fills: three seconds.
  LevelView* grid = nullptr;
  for (int frame = 0; frame < 180; ++frame) {
    pass.frames.push_back(run.Frame());
    grid = run.Current<LevelView>();
    if (pass.tapToFull < 0 && grid && Full(*grid, levels)) pass.tapToFull = frame + 1;
    // GRID_SHOT=DIR keeps a picture of the grid as it fills and once it is full.
    if (const char* shots = std::getenv("GRID_SHOT"); shots && (frame == 49 || frame == 179))
      run.harness->SaveScreenshot(std::string(shots) + "/grid-" + std::to_string(frame) + ".png");
  }
  if (!grid) return pass;
  pass.opened = true;
  // Every page, and back to the first.
  for (engine::Button* arrow : {grid->_nextPageButton, grid->_previousPageButton}) {
    for (int turn = 0; turn < 5; ++turn) {
      const glm::vec2 arrowAt = Centre(arrow->gameObject());
      run.harness->Press(arrowAt);
      pass.frames.push_back(run.Frame());
      run.harness->Release(arrowAt);
      for (int frame = 0; frame < 30; ++frame) pass.frames.push_back(run.Frame());
    }
  }
  pass.stillFrom = pass.frames.size();
  for (int frame = 0; frame < 120; ++frame) pass.frames.push_back(run.Frame());
  pass.growthKiB = ResidentKiB() - before;
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  GameManager::calls = app::GameHubCalls();
  const int pictures = argc > 1 ? std::atoi(argv[1]) : DownloadManager::kTextureSlots;
  const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::string pattern = (fs::temp_directory_path() / "puzzlebox-bench-grid-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  engine::Files::SetDataFolder(folder);
  if (!FillStore(pictures)) {
    std::printf("no shipped pictures to fill the store with\n");
    return 1;
  }
  // Level count: the mode's shipped pictures come first, the stored ones after them.
  int levels = pictures;
  for (const auto& entry : fs::directory_iterator(engine::Files::AssetPath("pictures/modes/animals")))
    levels += entry.path().extension() == ".png";

  std::vector<Pass> runs;
  for (int k = 0; k < passes; ++k) {
    fs::remove(folder / "savedGame.dat");
    runs.push_back(RunPass(levels));
    if (!runs.back().opened || runs.back().frames.size() != runs.front().frames.size()) {
      std::printf("the level grid did not open\n");
      return 1;
    }
  }
  fs::remove_all(folder);

  // Each frame of the sequence at its quickest over the passes: another program's burst on a
  // shared machine lands on one pass's frame, a cost of the grid's own on every pass's.
  std::vector<double> quickest = runs.front().frames;
  for (const Pass& pass : runs)
    for (std::size_t i = 0; i < quickest.size(); ++i) quickest[i] = std::min(quickest[i], pass.frames[i]);
  const std::size_t stillFrom = runs.front().stillFrom;
  std::vector<double> still(quickest.begin() + static_cast<std::ptrdiff_t>(stillFrom), quickest.end());
  std::sort(still.begin(), still.end());
  const double typical = still[still.size() / 2];
  const auto worstAt = std::max_element(quickest.begin(), quickest.begin() + static_cast<std::ptrdiff_t>(stillFrom));
  const bool full = runs.front().tapToFull >= 0;
  std::printf("grid open: worst frame / typical frame = %.2f, memory growth %.0f MB\n", *worstAt / typical,
              runs.front().growthKiB * 1024.0 / 1e6);
  std::printf(
      "  worst frame %.1f ms (frame %d after the tap), typical frame %.1f ms; first page full %d frames after "
      "the tap%s; %d pictures stored, %d levels; %d passes\n",
      *worstAt, static_cast<int>(worstAt - quickest.begin()), typical, runs.front().tapToFull, full ? "" : " (never)",
      pictures, levels, passes);
  return full ? 0 : 1;
}
