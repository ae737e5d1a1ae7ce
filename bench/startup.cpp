// Start-up: the time from starting the game's process to its first frame drawn, against the
// same for a bare SDL + GLES2 program (a window of the game's size, one clear, present and a
// pixel read back), both on SDL's headless "offscreen" screen with the "opengles2" renderer and
// both timed from the fork of a new process to the line "First frame drawn" on its stderr.
// Goal: at most 2.5. The ratio is of the fastest runs of each (the ones a busy machine disturbed
// least; the medians are printed too). Also prints the game's resident memory at its first frame and its peak
// through the splash (the run lasts 400 frames of 1/60 s, past the splash's 5 s).
// Usage: bench_startup [path to puzzlebox] [runs]   (default: the puzzlebox next to this, 9)
#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "resident.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kMarker = "First frame drawn";

// The bare program: what any SDL + GLES2 game does before its first frame.
int BareFirstFrame() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 80, 160, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  std::fprintf(stderr, "%s\n", kMarker);
  std::fflush(stderr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

double ResidentMb(pid_t pid) {
  const long kib = bench::ResidentKiB(std::to_string(pid));
  return kib < 0 ? -1 : kib * 1024.0 / 1e6;  // KiB -> MB
}

struct Run {
  double firstFrameMs = -1;  // fork to the marker
  double firstFrameMb = -1;  // resident at the marker
  double peakMb = -1;        // the whole run's peak
};

// Forks and runs `args`, its stdout and stderr read here line by line.
Run Time(const std::vector<std::string>& args) {
  Run run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[4096];
  while (out && std::fgets(line, sizeof line, out)) {
    if (run.firstFrameMs < 0 && std::strstr(line, kMarker)) {
      run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      run.firstFrameMb = ResidentMb(child);
    }
  }
  if (out) std::fclose(out);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return Run{};
  run.peakMb = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;  // ru_maxrss is in KiB
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

double Least(const std::vector<double>& values) {
  return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return BareFirstFrame();
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string game = argc > 1 ? argv[1] : (fs::path(self).parent_path() / "puzzlebox").string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  const fs::path home = fs::temp_directory_path() / ("startup-" + std::to_string(getpid()));
  fs::create_directories(home);
  const std::vector<std::string> gameArgs = {
      game,       "--headless", "--size",     std::to_string(kWidth) + "x" + std::to_string(kHeight),
      "--frames", "400",        "--data-dir", home.string()};
  Time(gameArgs);  // the first start of a player (coins, a new save) is not the usual one
  std::vector<double> bare, started, firstMb, peakMb;
  // Alternated, so that a change of the machine's load touches both alike.
  for (int i = 0; i < runs; ++i) {
    const Run b = Time({self, "--bare"});
    const Run g = Time(gameArgs);
    if (b.firstFrameMs < 0 || g.firstFrameMs < 0 || g.peakMb < 0) {
      std::printf("start-up: a run failed\n");
      fs::remove_all(home);
      return 1;
    }
    bare.push_back(b.firstFrameMs);
    started.push_back(g.firstFrameMs);
    firstMb.push_back(g.firstFrameMb);
    peakMb.push_back(g.peakMb);
  }
  fs::remove_all(home);
  std::printf("start-up: first frame %.0f ms, bare first frame %.0f ms (fastest of %d; medians %.0f and %.0f ms)\n",
              Least(started), Least(bare), runs, Median(started), Median(bare));
  std::printf("start-up: first frame / bare first frame = %.2f (goal <= 2.5)\n", Least(started) / Least(bare));
  std::printf("start-up: resident memory %.0f MB at the first frame, peak %.0f MB through the splash\n",
              Median(firstMb), Median(peakMb));
  return 0;
}
