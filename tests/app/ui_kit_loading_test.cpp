// Sprites decoded behind the splash: made at once at their size, transparent, and filled on the
// main thread with the same pixels a direct load gives.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/layouts/UiKit.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace {

bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && std::memcmp(a.Data(), b.Data(), a.SizeBytes()) == 0;
}

bool Transparent(const engine::Texture& t) {
  for (std::size_t i = 3; i < t.SizeBytes(); i += 4)
    if (t.Data()[i] != 0) return false;
  return true;
}

const std::vector<std::string> kNames = {"camera_frame", "box_open", "arrow_left", "box_closed", "arrow_right"};

TEST(UiKitLoading, DeferredSpritesHaveTheirSizeAtOnceAndTheirPixelsOncePlaced) {
  app::UiKit direct, deferred;
  deferred.DeferLoads(true);
  std::vector<std::shared_ptr<engine::Sprite>> later;
  for (const std::string& name : kNames) later.push_back(deferred.Sprite(name));
  EXPECT_EQ(deferred.Sprite("box_open"), later[1]) << "one sprite per name, deferred or not";
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    ASSERT_TRUE(later[i]);
    const auto& want = *direct.Sprite(kNames[i])->texture();
    EXPECT_EQ(later[i]->texture()->Width(), want.Width());
    EXPECT_EQ(later[i]->texture()->Height(), want.Height());
    EXPECT_TRUE(Transparent(*later[i]->texture())) << "nothing is decoded before the worker starts";
  }
  const std::uint64_t revision = later[0]->texture()->Revision();

  deferred.DeferLoads(false);
  // A budget of one byte places one sprite a call, so the frames share the copying.
  int calls = 1;
  while (!deferred.PlaceLoaded(1)) ++calls;
  EXPECT_GE(calls, static_cast<int>(kNames.size()));
  for (std::size_t i = 0; i < kNames.size(); ++i)
    EXPECT_TRUE(SamePixels(*later[i]->texture(), *direct.Sprite(kNames[i])->texture())) << kNames[i];
  EXPECT_GT(later[0]->texture()->Revision(), revision) << "marked for a new GPU copy";

  // Off again: a new name decodes at once.
  auto now = deferred.Sprite("btn_home");
  ASSERT_TRUE(now);
  EXPECT_TRUE(SamePixels(*now->texture(), *direct.Sprite("btn_home")->texture()));
}

TEST(UiKitLoading, WithoutAWorkerEachPlacingDecodesOneSpriteOnTheCallingThread) {
  app::UiKit direct, kit;
  kit.DecodeOnThisThread(true);
  kit.DeferLoads(true);
  std::vector<std::shared_ptr<engine::Sprite>> later;
  for (const std::string& name : kNames) later.push_back(kit.Sprite(name));
  kit.DeferLoads(false);
  for (const auto& sprite : later) EXPECT_TRUE(Transparent(*sprite->texture())) << "nothing decodes on its own";
  // However large the budget, one call decodes and places one sprite: a frame's share stays small.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(kit.PlaceLoaded(SIZE_MAX), i + 1 == kNames.size());
    EXPECT_TRUE(SamePixels(*later[i]->texture(), *direct.Sprite(kNames[i])->texture()));
    if (i + 1 < kNames.size()) {
      EXPECT_TRUE(Transparent(*later[i + 1]->texture()));
    }
  }
}

TEST(UiKitLoading, FinishLoadsPlacesEverythingAndAMissingSpriteIsNullAndLogged) {
  for (bool sameThread : {false, true}) {
    SCOPED_TRACE(sameThread ? "on the calling thread" : "on the worker");
    app::UiKit kit;
    kit.DecodeOnThisThread(sameThread);
    std::shared_ptr<engine::Sprite> frame;
    engine::LogCapture log;
    {
      engine::ScopedLogEcho quietLog;
      kit.DeferLoads(true);
      EXPECT_EQ(kit.Sprite("no_such_sprite"), nullptr);
      frame = kit.Sprite("camera_frame");
      kit.DeferLoads(false);
      kit.FinishLoads();
    }
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(Transparent(*frame->texture()));
    EXPECT_TRUE(kit.PlaceLoaded()) << "nothing left";
    kit.FinishLoads();  // and again: nothing to wait for
  }
}

}  // namespace

TEST(UiKitLoading, AKitLetGoBeforeItsSpritesArePlacedStopsItsWorker) {
  // More deferred pixels than the worker decodes ahead of the main thread: it waits for a
  // placing that never comes, and the kit's end must not wait for it in turn.
  auto kit = std::make_unique<app::UiKit>();
  kit->DeferLoads(true);
  for (const std::string& name : kNames) kit->Sprite(name);
  for (const char* name : {"box_opening_1", "box_opening_2", "camera_flash", "mode_winter", "mode_winter_title"})
    kit->Sprite(name);
  kit->DeferLoads(false);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread([kit = std::move(kit), ended]() mutable {
    kit.reset();
    *ended = true;
  }).detach();  // left behind, blocked, if the end waits for ever
  for (int i = 0; i < 1000 && !*ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(*ended) << "the kit's end waited for its worker, which waited for the kit";
}
