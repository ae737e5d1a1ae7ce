// The spot-the-difference comparison on 1024² and 2048² pairs, next to one pass that reads every
// byte of both pictures (a sum) in the same run; the ratio of the two is printed per size.
// Also the fill of the largest region a picture can hold (every lattice point of 2048²).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "spotdiff/Differentiator.h"

namespace {

struct Pair {
  int size;
  std::vector<std::uint8_t> first, second;
};

// A textured picture and a copy with a few edits, as a level would have.
const Pair& PairOfSize(int size) {
  static std::map<int, Pair> pairs;
  auto [it, added] = pairs.try_emplace(size);
  Pair& p = it->second;
  if (added) {
    p.size = size;
    p.first.resize(4u * size * size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < p.first.size(); ++i) {
      state = state * 1664525u + 1013904223u;
      p.first[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(state >> 24);
    }
    p.second = p.first;
    for (int e = 0; e < 8; ++e) {
      const int x0 = size / 10 * (e + 1), y0 = size / 9 * (e + 1), side = size / 20;
      for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x) p.second[4u * (y * size + x)] ^= 0x80;
    }
  }
  return p;
}

void BM_ReadBothPictures(benchmark::State& state) {
  const Pair& p = PairOfSize(static_cast<int>(state.range(0)));
  // Bytes summed in 32-bit lanes, a chunk at a time so the lanes cannot overflow: as fast as
  // the compiler makes a plain read of every byte.
  auto sumBytes = [](const std::vector<std::uint8_t>& bytes) {
    std::uint64_t total = 0;
    constexpr std::size_t chunk = 1 << 20;
    for (std::size_t start = 0; start < bytes.size(); start += chunk) {
      const std::size_t end = std::min(bytes.size(), start + chunk);
      std::uint32_t sum = 0;
      for (std::size_t i = start; i < end; ++i) sum += bytes[i];
      total += sum;
    }
    return total;
  };
  for (auto _ : state) {
    std::uint64_t sum = sumBytes(p.first) + sumBytes(p.second);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(p.first.size()));
}

void BM_CompareImage(benchmark::State& state) {
  const Pair& p = PairOfSize(static_cast<int>(state.range(0)));
  Differentiator d;
  d.SetImage1({p.size, p.size, p.first.data()});
  d.SetImage2({p.size, p.size, p.second.data()});
  for (auto _ : state) {
    d.CompareImage();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(p.first.size()));
}

void BM_LargestRegionFill(benchmark::State& state) {
  const int size = 2048;
  std::vector<std::uint8_t> a(4u * size * size, 40), b(a.size(), 200);
  Differentiator d;
  d.SetImage1({size, size, a.data()});
  d.SetImage2({size, size, b.data()});
  int points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.CompareImage();
    d.circle.clear();
    state.ResumeTiming();
    points = d.StartFloodFill(3, 3);
  }
  state.counters["points"] = points;
}

BENCHMARK(BM_ReadBothPictures)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareImage)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestRegionFill)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* size : {"1024", "2048"}) {
    const auto compare = reporter.seconds.find(std::string("BM_CompareImage/") + size);
    const auto read = reporter.seconds.find(std::string("BM_ReadBothPictures/") + size);
    if (compare != reporter.seconds.end() && read != reporter.seconds.end())
      std::printf("CompareImage / read pass at %sx%s: %.2f\n", size, size, compare->second / read->second);
  }
  benchmark::Shutdown();
  return 0;
}
