// Peak memory of one folder load of 80 oversized pictures (8192 × 8192 PNG, a few hundred
// kilobytes each on the wire) from a content server on loopback, through DownloadManager as a
// level grid loads it: count, 80 requests at once, decoding, storing on disk, the array.
//
// The load runs in a child process of its own, so its peak resident size (ru_maxrss) is the
// load's and not the making of the picture's; the child's address space is capped (a setting
// below) so that a loader without a memory budget fails here instead of exhausting the machine.
// Prints the peak, the pictures held and stored, and the time taken.
// Usage: bench_oversized_folder [PICTURES [SIDE [CAP_MIB]]]   (default 80 8192 6144)
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/DownloadManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "resident.h"

namespace {

// A picture with some structure (bands and a grid), so it compresses like a drawing.
std::string OversizedPng(int side) {
  auto picture = engine::Texture::Create(side, side);
  auto* px = picture->Data();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint8_t* p = px + (static_cast<std::size_t>(y) * side + x) * 4;
      p[0] = static_cast<std::uint8_t>((y / 512) * 16);
      p[1] = static_cast<std::uint8_t>((x % 256 == 0 || y % 256 == 0) ? 255 : 80);
      p[2] = static_cast<std::uint8_t>((x / 1024) * 32);
      p[3] = 255;
    }
  auto bytes = engine::ImageCodec::EncodePng(*picture);
  return {bytes.begin(), bytes.end()};
}

long ResidentKiB() { return std::max(0L, bench::ResidentKiB()); }

struct Result {
  int held = 0;
  int stored = 0;
  bool fetched = false;
  double seconds = 0;
};

// The child: one folder load, then its figures through the pipe.
Result LoadFolder(const std::string& base, int pictures) {
  engine::Log::SetEchoToStderr(false);
  engine::Http http;
  DownloadManager manager;
  manager.SetHttp(&http);
  manager.SetServerBaseUrl(base);
  const auto start = std::chrono::steady_clock::now();
  manager.DownloadImagesOfFolder(3);
  while (!manager.allFetched && http.PendingCount() > 0) http.PollWait(50);
  Result result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.fetched = manager.allFetched;
  for (int k = 0; k < DownloadManager::kTextureSlots; ++k) result.held += manager.texArray[k] != nullptr;
  for (int n = 1; n <= pictures; ++n)
    result.stored += std::filesystem::is_regular_file(DownloadManager::ModeFolder(3) + std::to_string(n) + ".png");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int pictures = argc > 1 ? std::atoi(argv[1]) : 80;
  const int side = argc > 2 ? std::atoi(argv[2]) : 8192;
  const long capMiB = argc > 3 ? std::atol(argv[3]) : 6144;
  engine::Log::SetEchoToStderr(false);

  std::string pattern = (std::filesystem::temp_directory_path() / "puzzlebox-bench-oversized-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  engine::Files::SetDataFolder(folder);

  const std::string png = OversizedPng(side);
  httplib::Server server;
  const std::string prefix = std::string(DownloadManager::kServerPath) + "animal/";
  server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
    if (request.path == prefix + "0.txt") return response.set_content(std::to_string(pictures), "text/plain");
    if (request.path.rfind(prefix, 0) == 0) return response.set_content(png, "image/png");
    response.status = 404;
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  const long baseline = ResidentKiB();

  int channel[2];
  if (pipe(channel) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const rlimit cap{static_cast<rlim_t>(capMiB) << 20, static_cast<rlim_t>(capMiB) << 20};
    setrlimit(RLIMIT_AS, &cap);
    const Result result = LoadFolder(base, pictures);
    if (write(channel[1], &result, sizeof result) != sizeof result) _exit(3);
    _exit(0);
  }
  close(channel[1]);
  Result result;
  const bool reported = read(channel[0], &result, sizeof result) == sizeof result;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  server.stop();
  serving.join();
  std::filesystem::remove_all(folder);

  std::printf("oversized folder: %d pictures of %d x %d, %.0f KiB each on the wire; address space capped at %ld MiB\n",
              pictures, side, side, png.size() / 1024.0, capMiB);
  std::printf("  resident before the load (server and picture bytes): %.1f MiB\n", baseline / 1024.0);
  if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("  the load did not finish: %s %d; peak resident %.1f MiB when it ended\n",
                WIFSIGNALED(status) ? "signal" : "exit code",
                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), usage.ru_maxrss / 1024.0);
    return 1;
  }
  std::printf("  peak resident of the load: %.1f MiB (%.1f s; allFetched %s; %d pictures held, %d stored on disk)\n",
              usage.ru_maxrss / 1024.0, result.seconds, result.fetched ? "true" : "false", result.held, result.stored);
  return 0;
}
