// The image store: loading a folder of 80 cached 650 × 600 pictures from disk through
// DownloadManager, next to reading and decoding the same 80 files in a bare loop (goal: at most
// 1.2 × the bare loop; the ratio is printed at the end, also from rounds of the two run
// alternately, which a busy machine disturbs less); and CompressTexture of a 4000 × 3000 picture
// to 650 × 600.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/DownloadManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"

namespace {

constexpr int kPictures = 80;

// Something like an illustration: smooth colour with shapes, so PNG neither collapses it to
// nothing nor meets pure noise.
std::shared_ptr<engine::Texture> Illustration(int w, int h, int seed) {
  auto t = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool disc = std::hypot(x - (seed * 37) % w, y - (seed * 53) % h) < 120.0;
      const bool stripe = ((x + y + seed) / 24) % 5 == 0;
      t->SetPixel(x, y,
                  {static_cast<std::uint8_t>(disc ? 250 : (x * 255) / w),
                   static_cast<std::uint8_t>(stripe ? 30 : (y * 255) / h),
                   static_cast<std::uint8_t>((seed * 29 + x / 7 + y / 11) & 255), 255});
    }
  return t;
}

struct Store {
  Store() {
    // mkdtemp needs the six trailing X characters and overwrites them in place, so the pattern is
    // a mutable string that holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzlebox-bench-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    // Must come before the writer saves anything. The setting outlasts this constructor, and the
    // timed functions depend on it, as neither is handed a folder.
    engine::Files::SetDataFolder(folder);
    DownloadManager writer;
    writer.SaveImageCountToDisk(kPictures, 0);
    // File numbers run from 1 to 80, while the arrays that receive the pictures start at 0.
    for (int n = 1; n <= kPictures; ++n) writer.SaveImageToDisk(Illustration(650, 600, n), 0, n);
  }
  ~Store() { std::filesystem::remove_all(folder); }
  std::string folder;
};

Store& SharedStore() {
  // Built on the first call and removed at program exit. Callers ask for it before their timing
  // starts, so encoding the 80 pictures is never measured.
  static Store store;
  return store;
}

void LoadThroughManager() {
  // A new manager each time, so no run starts with the textures an earlier one put in its members.
  DownloadManager manager;
  manager.DownloadImagesOfFolder(0);
  // An incomplete load would look fast, so it ends the program instead of giving a time.
  if (!manager.allFetched || !manager.texArray[kPictures - 1]) std::abort();
  benchmark::DoNotOptimize(manager.texArray.data());
}

void DecodeBare() {
  const std::string dir = DownloadManager::ModeFolder(0);
  // Holds all 80 textures until the end, as the manager's texArray does, so both sides pay for
  // keeping them.
  std::vector<std::shared_ptr<engine::Texture>> pictures(kPictures);
  for (int n = 1; n <= kPictures; ++n) {
    std::ifstream in(dir + std::to_string(n) + ".png", std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pictures[n - 1] = engine::ImageCodec::Decode(bytes);
    if (!pictures[n - 1]) std::abort();
  }
  benchmark::DoNotOptimize(pictures.data());
}

void BM_FolderFromDisk(benchmark::State& state) {
  SharedStore();
  for (auto _ : state) LoadThroughManager();
  state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_FolderFromDisk)->Unit(benchmark::kMillisecond);

void BM_BareDecodeLoop(benchmark::State& state) {
  SharedStore();
  for (auto _ : state) DecodeBare();
  state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_BareDecodeLoop)->Unit(benchmark::kMillisecond);

void BM_CompressTexture4000x3000(benchmark::State& state) {
  // Drawn once, outside the loop, so only the shrinking is timed.
  auto source = Illustration(4000, 3000, 3);
  for (auto _ : state) benchmark::DoNotOptimize(DownloadManager::CompressTexture(source, 650, 600));
}
BENCHMARK(BM_CompressTexture4000x3000)->Unit(benchmark::kMillisecond);

double Seconds(void (*run)()) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  SharedStore();
  std::vector<double> manager, bare;
  for (int round = 0; round < 9; ++round) {
    manager.push_back(Seconds(&LoadThroughManager));
    bare.push_back(Seconds(&DecodeBare));
  }
  std::sort(manager.begin(), manager.end());
  std::sort(bare.begin(), bare.end());
  std::printf(
      "folder of %d from disk: %.1f ms, bare decode loop: %.1f ms, ratio %.3f (medians of 9 alternated rounds; goal <= "
      "1.2)\n",
      kPictures, manager[4] * 1e3, bare[4] * 1e3, manager[4] / bare[4]);
  benchmark::Shutdown();
  return 0;
}
