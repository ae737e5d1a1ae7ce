// Cost of one frame of the tween engine with 1,000 running tweens: scale and anchored-position
// tweens on separate objects, a tenth of them inside endless sequences (the breathing buttons).
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_StepThousandTweens(benchmark::State& state) {
  engine::World world;
  engine::Scene& scene = world.CreateScene("Bench");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = scene.Root().CreateChild("o" + std::to_string(i));
    if (i % 10 == 0) {
      auto breathing = engine::Tweens::MakeSequence();
      breathing->Append(engine::Tweens::Scale(object, 1.2f, 0.5f)).Append(engine::Tweens::Scale(object, 1.0f, 0.5f));
      breathing->SetLoops(-1);
    } else if (i % 2 == 0) {
      engine::Tweens::Scale(object, 2.0f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      engine::Tweens::AnchorPos(object, {300.0f, 200.0f}, 1.0f)->SetEase(engine::Ease::InOutQuart).SetLoops(-1);
    }
  }
  engine::TweenManager& tweens = world.Tweens();
  const float dt = 1.0f / 60.0f;
  // Tweens advance from the frame after the one they were made in.
  engine::Time::Advance(dt);
  tweens.Step(dt);
  double before = scene.Root().Child(1)->Rect().anchoredPosition.x;
  for (auto _ : state) {
    engine::Time::Advance(dt);
    tweens.Step(dt);
  }
  if (scene.Root().Child(1)->Rect().anchoredPosition.x == before) state.SkipWithError("tweens did not move");
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
  state.SetLabel("ns per frame");
}

}  // namespace

BENCHMARK(BM_StepThousandTweens)->Arg(1000);
BENCHMARK_MAIN();
