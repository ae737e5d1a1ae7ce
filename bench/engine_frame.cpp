// One frame (update + draw) of 81 textured 200 × 200 alpha sprites, scaled and rotated, on a
// 1920 × 1080 headless screen: through the engine (objects, behaviours, canvas, images), and
// the same quads drawn by a bare SDL_RenderGeometry loop on the same renderer. Both loops end
// each frame by reading one pixel back, so the GPU work of the frame is inside the timing.
// Prints engine ÷ bare at the end (goal: at most 1.15), also from frames of the two run
// alternately, which a busy machine disturbs less.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr int kSprites = 81;
constexpr float kFrameTime = 1.0f / 60.0f;

std::shared_ptr<Texture> SoftDisc(Color32 colour) {
  auto t = Texture::Create(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      float d = std::hypot(x - 99.5f, y - 99.5f) / 100.0f;
      auto a = static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - d, 0.0f, 1.0f) * 255));
      t->SetPixel(x, y, {colour.r, colour.g, colour.b, a});
    }
  return t;
}

// Angle and scale of sprite i at time t: the same numbers in both loops.
float AngleOf(int i, double t) { return static_cast<float>(i * 0.3 + t * 1.5); }
float ScaleOf(int i, double t) { return static_cast<float>(0.8 + 0.3 * std::sin(i + t * 2.0)); }
glm::vec2 PlaceOf(int i) { return {120.0f + (i % 9) * 210.0f, 100.0f + (i / 9) * 110.0f}; }

class Spin : public Behaviour {
 public:
  explicit Spin(int index) : index_(index) {}

 protected:
  void Update() override {
    double t = Time::Now();
    float s = ScaleOf(index_, t);
    RectTransform& r = gameObject()->Rect();
    r.localScale = {s, s, 1.0f};
    r.localRotation = glm::angleAxis(AngleOf(index_, t), glm::vec3(0, 0, 1));
  }

 private:
  int index_;
};

struct Fixture {
  Harness harness{1920, 1080, kFrameTime};
  std::shared_ptr<Texture> textures[3] = {SoftDisc({255, 90, 60, 255}), SoftDisc({60, 200, 90, 255}),
                                          SoftDisc({80, 120, 255, 255})};
  double bareTime = 0.0;

  Fixture() {
    // The bare loop's textures first, before anything of the engine's, so that neither loop
    // finds the heap in a state the other left.
    SDL_Renderer* sdl = harness.renderer().Sdl();
    for (int k = 0; k < 3; ++k) {
      bareTextures[k] = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 200, 200);
      SDL_UpdateTexture(bareTextures[k], nullptr, textures[k]->Data(), 200 * 4);
      SDL_SetTextureBlendMode(bareTextures[k], SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(bareTextures[k], SDL_ScaleModeLinear);  // as the engine's
    }
    GameObject& root = harness.CreateCanvas("Bench");
    root.GetComponent<Canvas>()->scaleWithScreenSize = false;
    for (int i = 0; i < kSprites; ++i) {
      GameObject* o = root.CreateChild("sprite" + std::to_string(i));
      o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
      o->Rect().anchoredPosition = PlaceOf(i);
      o->Rect().sizeDelta = {200, 200};
      auto* image = o->AddComponent<Image>();
      image->sprite = Sprite::Create(textures[i % 3]);
      image->color = {1, 1, 1, 0.8f};
      o->AddComponent<Spin>(i);
    }
    harness.Frames(2);  // textures uploaded, every Start done
  }

  void SyncGpu() {
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(harness.renderer().Sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }

  SDL_Texture* Gpu(int i) { return bareTextures[i % 3]; }
  SDL_Texture* bareTextures[3] = {};
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The two halves of an engine frame, to see where its time goes.
void BM_EngineUpdateOnly(benchmark::State& state) {
  Fixture& f = Shared();
  f.harness.world().SetRenderCallback(nullptr);
  for (auto _ : state) f.harness.world().Step(kFrameTime);
  f.harness.world().SetRenderCallback([&f] { f.harness.app().Draw(); });
}

void BM_EngineDrawOnly(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.harness.app().Draw();
    f.harness.renderer().Present();
    f.SyncGpu();
  }
}

// The renderer alone, fed the same quads as the bare loop (no objects, no canvas walk).
void BM_RendererQuadsOnly(benchmark::State& state) {
  Fixture& f = Shared();
  Renderer& r = f.harness.renderer();
  double t = 0;
  for (auto _ : state) {
    t += kFrameTime;
    r.Clear({0, 0, 0, 1});
    for (int i = 0; i < kSprites; ++i) {
      float a = AngleOf(i, t), s = ScaleOf(i, t);
      float c = std::cos(a) * s * 100.0f, n = std::sin(a) * s * 100.0f;
      glm::vec2 p = PlaceOf(i);
      const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      std::array<glm::vec2, 4> corners;
      for (int k = 0; k < 4; ++k)
        corners[k] = {p.x + local[k].x * c - local[k].y * n, p.y + local[k].x * n + local[k].y * c};
      r.DrawQuad(f.textures[i % 3].get(), corners, {0, 0, 1, 1}, {255, 255, 255, 204});
    }
    r.Present();
    f.SyncGpu();
  }
}

void BareFrame(Fixture& f) {
  SDL_Renderer* sdl = f.harness.renderer().Sdl();
  const int height = 1080;
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  f.bareTime += kFrameTime;
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  for (int i = 0; i < kSprites; ++i) {
    float a = AngleOf(i, f.bareTime), s = ScaleOf(i, f.bareTime);
    float c = std::cos(a) * s * 100.0f, n = std::sin(a) * s * 100.0f;
    glm::vec2 p = PlaceOf(i);
    const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
      float x = p.x + local[k].x * c - local[k].y * n;
      float y = p.y + local[k].x * n + local[k].y * c;
      v[k].position = {x, height - y};
      v[k].color = {255, 255, 255, 204};
      v[k].tex_coord = {uv[k][0], uv[k][1]};
    }
    SDL_RenderGeometry(sdl, f.Gpu(i), v, 4, indices, 6);
  }
  SDL_RenderPresent(sdl);
  f.SyncGpu();
}

void EngineFrame(Fixture& f) {
  f.harness.Frames(1);
  f.SyncGpu();
}

void BM_EngineFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) EngineFrame(f);
}

void BM_BareSdlFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) BareFrame(f);
}

// Engine and bare frames alternated, so a change of the machine's load hits both alike;
// the medians of each give the ratio.
void PrintInterleavedRatio(Fixture& f, int pairs) {
  std::vector<double> engine, bare;
  for (int i = 0; i < pairs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    EngineFrame(f);
    auto t1 = std::chrono::steady_clock::now();
    BareFrame(f);
    auto t2 = std::chrono::steady_clock::now();
    engine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    bare.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  double e = median(engine), b = median(bare);
  std::printf(
      "interleaved, %d frames each: engine median %.1f us, bare SDL median %.1f us, "
      "engine / bare = %.3f (goal <= 1.15)\n",
      pairs, e, b, e / b);
}

// Keeps the mean frame time of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      double perFrame = r.GetAdjustedRealTime();
      auto& best = times[r.run_name.function_name];
      if (best == 0 || perFrame < best) best = perFrame;
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_EngineUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineDrawOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_RendererQuadsOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!Shared().harness.IsReady()) {
    std::fprintf(stderr, "no headless screen\n");
    return 1;
  }
  std::printf("renderer: %s / %s\n", Shared().harness.app().VideoDriver().c_str(),
              Shared().harness.app().RendererName().c_str());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double engine = reporter.times["BM_EngineFrame"], bare = reporter.times["BM_BareSdlFrame"];
  if (engine > 0 && bare > 0)
    std::printf("separate runs: engine frame %.1f us, bare SDL frame %.1f us, engine / bare = %.3f\n", engine, bare,
                engine / bare);
  PrintInterleavedRatio(Shared(), 500);
  benchmark::Shutdown();
  return 0;
}
