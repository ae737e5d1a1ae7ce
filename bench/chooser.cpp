// The scene chooser's background pictures: one small copy (400 × 225) made from a shipped
// 1600 × 900 background, decode included, as the chooser makes one per frame while a page is
// shown. Counters give the bytes the chooser keeps per copy against the full picture's.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Catalogues.h"
#include "content/DownloadManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace {

void BM_BackgroundThumbnail(benchmark::State& state) {
  const app::BuilderCatalogue catalogue = app::BuilderCatalogue::LoadAsset();
  if (catalogue.backgrounds.empty()) {
    state.SkipWithError("no backgrounds in the builder catalogue");
    return;
  }
  std::size_t next = 0, fullBytes = 0, keptBytes = 0;
  for (auto _ : state) {
    const LevelPicture& picture = catalogue.backgrounds[next++ % catalogue.backgrounds.size()];
    std::shared_ptr<engine::Sprite> full = picture.GetSprite();
    if (!full) {
      state.SkipWithError("a background did not load");
      return;
    }
    auto small = DownloadManager::CompressTexture(full->texture(), 400, 225);
    fullBytes = full->texture()->SizeBytes();
    keptBytes = small->SizeBytes();
    benchmark::DoNotOptimize(small->Data());
  }
  state.counters["full_bytes"] = static_cast<double>(fullBytes);
  state.counters["kept_bytes"] = static_cast<double>(keptBytes);
}
BENCHMARK(BM_BackgroundThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
