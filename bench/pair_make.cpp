// Making a pair in the builder's difference setup: two screen reads of the background (1920 x
// 1080, a full-HD screen) fitted into the pair size and compared, with nine changes of which
// seven are kept — the work done on the main thread the frame after the save is tapped.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/gfx/Texture.h"
#include "spotdiff/PairMaker.h"

namespace {

std::shared_ptr<engine::Texture> Scene() {
  auto t = engine::Texture::Create(1920, 1080);
  std::uint32_t state = 12345;
  std::uint8_t* p = t->Data();
  for (std::size_t i = 0; i < t->SizeBytes(); ++i) {
    state = state * 1664525u + 1013904223u;
    p[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(96 + (state >> 27));  // a mild texture
  }
  return t;
}

void BM_MakePair(benchmark::State& state) {
  const auto original = Scene();
  const auto changed = original->Clone();
  for (int k = 0; k < 9; ++k)
    for (int y = 100 + (k / 3) * 320; y < 100 + (k / 3) * 320 + 60 + 10 * k; ++y)
      for (int x = 200 + (k % 3) * 600; x < 200 + (k % 3) * 600 + 60 + 10 * k; ++x)
        changed->SetPixel(x, y, {230, 30, 30, 255});
  for (auto _ : state) {
    PairMaker::Result r = PairMaker::Make(*original, *changed, {900, 700});
    if (r.kept != PairMaker::kMostDifferences) state.SkipWithError("the pair does not keep seven differences");
    benchmark::DoNotOptimize(r.first);
  }
}
BENCHMARK(BM_MakePair)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
