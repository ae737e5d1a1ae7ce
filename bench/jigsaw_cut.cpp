// Cutting a picture into a 9 × 9 jigsaw (the finest grid): the whole generation — masks, piece
// pictures, piece objects and scatter — on a 650 × 600 level picture and on a 2048 × 1536 one,
// next to copying the picture's bytes once. Generation ends with the pictures on the CPU; their
// upload to the GPU happens at the next drawing and is measured on its own (the first frame
// drawn after a generation, minus a frame of the same scene already uploaded).
// Goals: at 2048 × 1536 the cut costs at most 4 × the copy (the ratio is printed at the end);
// at 650 × 600 generation plus upload fits in one 60-fps frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"

namespace {

std::shared_ptr<engine::Texture> Picture(int width, int height) {
  auto picture = engine::Texture::Create(width, height);
  std::uint8_t* p = picture->Data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, p += 4) {
      p[0] = static_cast<std::uint8_t>(x * 7 + y);
      p[1] = static_cast<std::uint8_t>(y * 3);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
      p[3] = 255;
    }
  return picture;
}

engine::Harness& Screen() {
  static engine::Harness harness(1920, 1080, 1.0f / 60.0f);
  return harness;
}

// A generator in a scene of its own, ready to cut at 9 × 9.
struct Cutter {
  Cutter() {
    engine::World& world = Screen().world();
    if (!world.GetScene("Cut")) Screen().CreateCanvas("Cut");
    root = &world.GetScene("Cut")->Root();
    generator = root->CreateChild("Generator")->AddComponent<PuzzleGenerator_Runtime>();
    generator->subElement = engine::ImageCodec::LoadFile(engine::Files::AssetPath("sprites/knob.png").string());
    generator->parentPuzzle = root;
    generator->seedOverride = 1;
  }
  void Cut(const std::shared_ptr<engine::Texture>& picture) {
    generator->cols = generator->rows = 9;
    generator->imageToCut = picture;
    generator->CreatePuzzleFromImage(picture);
  }
  void Clear() {
    if (generator->puzzleRect) engine::Destroy(generator->puzzleRect);
    generator->puzzleRect = nullptr;
    Screen().world().Tweens().KillAll();
    Screen().world().Step(0.0f);
    // The step draws; let the rasterizer threads finish before the next measured cut, so they
    // do not compete with it.
    Screen().renderer().WaitForFrame();
  }
  engine::GameObject* root;
  PuzzleGenerator_Runtime* generator;
};

void BM_Cut9x9(benchmark::State& state) {
  auto picture = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Cutter cutter;
  double pieceBytes = 0.0;
  for (auto _ : state) {
    cutter.Cut(picture);
    state.PauseTiming();
    pieceBytes = 0.0;
    for (const PuzzleElement& piece : cutter.generator->puzzleGrid)
      pieceBytes += static_cast<double>(piece.texture->SizeBytes());
    cutter.Clear();
    state.ResumeTiming();
  }
  // Bytes of all piece pictures for one byte of the picture (knob margins overlap neighbours).
  state.counters["pieces/picture"] = pieceBytes / static_cast<double>(picture->SizeBytes());
}
BENCHMARK(BM_Cut9x9)->Args({650, 600})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

void BM_CopyPicture(benchmark::State& state) {
  auto picture = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<std::uint8_t> copy(picture->SizeBytes());
  for (auto _ : state) {
    std::memcpy(copy.data(), picture->Data(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyPicture)->Args({650, 600})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

// The first drawing after a cut uploads the 81 piece pictures (and the whole picture once).
void BM_Cut9x9WithUpload650(benchmark::State& state) {
  auto picture = Picture(650, 600);
  Cutter cutter;
  for (auto _ : state) {
    cutter.Cut(picture);
    Screen().app().Draw();
    state.PauseTiming();
    cutter.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Cut9x9WithUpload650)->Unit(benchmark::kMillisecond);

void BM_DrawUploaded9x9At650(benchmark::State& state) {
  auto picture = Picture(650, 600);
  Cutter cutter;
  cutter.Cut(picture);
  Screen().app().Draw();
  for (auto _ : state) Screen().app().Draw();
  cutter.Clear();
}
BENCHMARK(BM_DrawUploaded9x9At650)->Unit(benchmark::kMillisecond);

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternating rounds of the two, best of each: a busy machine disturbs that least.
void PrintRatio() {
  auto picture = Picture(2048, 1536);
  std::vector<std::uint8_t> copy(picture->SizeBytes());
  Cutter cutter;
  double bestCut = 1e9, bestCopy = 1e9;
  for (int round = 0; round < 15; ++round) {
    bestCut = std::min(bestCut, Seconds([&] { cutter.Cut(picture); }));
    cutter.Clear();
    bestCopy = std::min(bestCopy, Seconds([&] {
                          std::memcpy(copy.data(), picture->Data(), copy.size());
                          benchmark::DoNotOptimize(copy.data());
                        }));
  }
  std::printf("2048x1536: cut 9x9 %.2f ms, copy %.2f ms, cut / copy = %.2f (goal <= 4)\n", bestCut * 1e3,
              bestCopy * 1e3, bestCut / bestCopy);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintRatio();
  benchmark::Shutdown();
  return 0;
}
