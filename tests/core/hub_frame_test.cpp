// The hub's per-frame work and interface scaling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HubCalls.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/hub_fixture.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

// Starts hubs in simulated worlds and checks what depends on elapsed time, on screen size and on
// the number of earlier starts. The fixture builds its hub hidden, registers a releaser that
// counts cleans, and then shows the hub, which starts it; RunFrames then advances time in exact
// steps. The later tests build their own hubs, some on a headless screen and some with scripted
// device services. A hub writes the save file as it goes, so the file has to be deleted after the
// world is destroyed, or its record would reach the next test.
class HubFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* hub = world->CreateScene("Interface").Root().CreateChild("GameManager");
    hub->SetActive(false);
    game = app::AddManagers(*hub);
    game->AddResourceReleaser([this] { ++cleans; });
    engine::ScopedLogEcho quietLog;
    hub->SetActive(true);
  }
  void TearDown() override {
    world.reset();  // the data manager saves as the hub goes
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  // 1/16 s is exact in binary, so sums of it are exact too.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) world->Step(0.0625f);
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  GameManager* game = nullptr;
  int cleans = 0;
};

TEST_F(HubFrameTest, CleansOnlyOnceTheTimeIsStrictlyPastTheInterval) {
  // 640 frames of 0.0625 s make exactly 40 s, which is not yet enough; frame 641 reaches 40.0625 s
  // and cleans.
  RunFrames(640);  // exactly 40.0 s
  EXPECT_EQ(cleans, 0);
  EXPECT_FLOAT_EQ(game->elapsedCleaner, 40.0f);

  RunFrames(1);
  EXPECT_EQ(cleans, 1);
  // The counter drops to 0 and does not carry over the 0.0625 s above the interval, so the next
  // clean again takes 641 frames.
  EXPECT_EQ(game->elapsedCleaner, 0.0f);

  RunFrames(640);
  EXPECT_EQ(cleans, 1) << "the count restarts from 0 after a clean";
  RunFrames(1);
  EXPECT_EQ(cleans, 2);
}

TEST_F(HubFrameTest, CleanMemoryRunsEveryReleaser) {
  int other = 0;
  game->AddResourceReleaser([&] { ++other; });
  game->CleanMemory();
  EXPECT_EQ(cleans, 1);
  EXPECT_EQ(other, 1);
}

TEST(HubScreenBlendTest, BlendFollowsTheAspectRatio) {
  struct Case {
    int width, height;
    float blend;
  };
  // The expected value is (2.4 - width / height) / 1.3. For 2000x1000 that is (2.4 - 2.0) / 1.3 =
  // 0.4 / 1.3. Ratios above 2.4 go below 0 and ratios under 1.1 go above 1, because nothing is
  // clamped at this stage.
  const Case cases[] = {
      {2400, 1000, 0.0f},      {1100, 1000, 1.0f},         {2000, 1000, 0.4f / 1.3f}, {1920, 1080, 0.4786325f},
      {1024, 768, 0.8205128f}, {3000, 1000, -0.6f / 1.3f}, {1000, 1000, 1.4f / 1.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_NEAR(GameManager::ScreenBlend(c.width, c.height), c.blend, 1e-6f);
  }
  EXPECT_EQ(GameManager::ScreenBlend(2400, 1000), 0.0f);
}

}  // namespace

namespace {

// Start-up on a real (headless) screen: the blend reaches the interface canvas, and the canvas
// clamps it when it scales.
TEST(HubScreenSizeTest, StartUpFitsTheInterfaceCanvasToTheScreen) {
  struct Case {
    int width, height;
    float blend;
    float scale;  // the interface scale the canvas ends with
  };
  // The scale is measured against 1920 by 1080. For 1000x1000 the blend is about 1.077, used as 1,
  // so height alone decides: 1000 / 1080, about 0.926.
  const Case cases[] = {
      {2400, 1000, 0.0f, 2400.0f / 1920.0f},         // wide: scale by width
      {1100, 1000, 1.0f, 1000.0f / 1080.0f},         // narrow: scale by height
      {1000, 1000, 1.4f / 1.3f, 1000.0f / 1080.0f},  // beyond 1: clamped when used
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::Harness harness(c.width, c.height);
    ASSERT_TRUE(harness.IsReady());
    engine::Canvas* canvas = harness.CreateCanvas("Views").GetComponent<engine::Canvas>();
    // The canvas is handed over while the hub is still hidden, because the blend is passed to it
    // during start-up.
    testhub::BuildHub(harness.world(), [&](engine::GameObject& hub) {
      hub.GetComponent<GameManager>()->_viewCanvas = canvas;
      hub.GetComponent<GameManager>()->_canvasScaler = canvas;
    });
    harness.Frames(1);

    EXPECT_NEAR(GameManager::Instance->MatchWidthOrHeight(), c.blend, 1e-6f);
    // The canvas holds the blend unclamped, exactly as the hub computed it; the clamp shows only
    // in the scale factor.
    EXPECT_EQ(canvas->matchWidthOrHeight, GameManager::Instance->MatchWidthOrHeight());
    EXPECT_EQ(GameManager::Instance->ViewCanvas(), canvas);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
  }
  // Each harness, and its hub with it, is gone by the end of its loop round, so no later save can
  // bring the file back.
  engine::Files::Delete(DataManager::SaveFilePath());
}

}  // namespace

namespace {

// A second start, or a device without notifications (the desktop), asks nothing: no question
// covers the splash.
TEST(HubPermissionTest, NotificationPermissionIsAskedOnlyAtTheFirstStartOfADeviceWithNotifications) {
  const struct {
    bool notifications;
    int timesPlayed;
    bool asked;
  } cases[] = {{true, 0, true}, {true, 1, false}, {true, 7, false}, {false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.timesPlayed) + (c.notifications ? " notifications" : " none"));
    engine::Files::Delete(DataManager::SaveFilePath());
    // A count of 0 is tested with no save file at all, as on a first start. Otherwise a data
    // manager outside any hub writes the file that the hub will read.
    if (c.timesPlayed > 0) {
      DataManager writer;
      writer.gameData.timesPlayed = c.timesPlayed;
      ASSERT_TRUE(writer.Save());
    }
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    device.notifications = c.notifications;
    {
      // The inner scope ends the world before the save file is deleted below.
      auto world = std::make_unique<engine::World>();
      testhub::BuildHub(*world);
      world->Step(0.02f);
      world->Step(0.02f);
    }
    engine::Files::Delete(DataManager::SaveFilePath());
    EXPECT_EQ(device.Asked("RequestPermission android.permission.POST_NOTIFICATIONS"), c.asked);
  }
}

TEST(HubPermissionTest, NotificationPermissionIsAskedOnceBeforeTheFirstFrame) {
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  // A refusal must not lead to a second question on the next frame.
  device.permissionAnswers = {engine::PermissionState::Denied};
  {
    testhub::ScopedHub hub;
    EXPECT_TRUE(device.calls.empty()) << "nothing is asked while the managers start";
    hub.World().Step(0.02f);
    hub.World().Step(0.02f);
  }
  // Compares the whole list of calls, so a repeated question or another device request would fail
  // too.
  EXPECT_EQ(device.calls, std::vector<std::string>{"RequestPermission android.permission.POST_NOTIFICATIONS"});
}

}  // namespace
