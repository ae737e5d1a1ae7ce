// Sprites decoded behind the splash: made at once at their size, transparent, and filled on the
// main thread with the same pixels a direct load gives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/layouts/UiKit.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace {

bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), a.SizeBytes()) == 0;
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

TEST(UiKitLoading, FinishLoadsPlacesEverythingAndAMissingSpriteIsNullAndLogged) {
  app::UiKit kit;
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  kit.DeferLoads(true);
  EXPECT_EQ(kit.Sprite("no_such_sprite"), nullptr);
  auto frame = kit.Sprite("camera_frame");
  kit.DeferLoads(false);
  kit.FinishLoads();
  engine::Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Errors().size(), 1u);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(Transparent(*frame->texture()));
  EXPECT_TRUE(kit.PlaceLoaded()) << "nothing left";
  kit.FinishLoads();  // and again: nothing to wait for
}

}  // namespace
