/*
 * Runs a whole application through the harness and checks its frame order, its pause and closing
 * notices, and the pixels it draws. Window changes go through SDL's event queue, so a test has to
 * run a frame before it can see their effect. Listeners and hooks write into local variables,
 * which are compared once the frames are done. The drawing tests likewise need a frame before they
 * read pixels back or save a screenshot.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "engine/app/Harness.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// SDL copies the event into its queue, so the local struct may go out of scope before a frame
// reads it.
void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

// Counts its updates, so a frame hook can tell whether the world has already stepped in the
// current frame.
class Counter : public Behaviour {
 public:
  int updates = 0;
  float lastDelta = 0;

 protected:
  void Update() override {
    ++updates;
    lastDelta = Time::DeltaTime();
  }
};

}  // namespace

TEST(Application, FrameHooksRunEveryFrameBeforeTheWorldStep) {
  Harness h(160, 90, 0.02f);
  GameObject& root = h.CreateCanvas("UI");
  auto* counter = root.AddComponent<Counter>();
  std::vector<std::string> order;
  // The hook records the count as it stands before this frame's step: "a0" in the first frame,
  // "a1" in the second. The id it returns is what removes it later.
  int first = h.app().AddFrameHook([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    order.push_back("a" + std::to_string(counter->updates));
  });
  h.app().AddFrameHook([&](float) { order.push_back("b"); });
  h.Frames(2);
  h.app().RemoveListener(first);
  h.Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a0", "b", "a1", "b", "b"}));
  // Removing a hook does not hold up the world, which has stepped in all three frames.
  EXPECT_EQ(counter->updates, 3);
  EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f);
}

TEST(Application, PausedFollowsFocusAndMinimiseOncePerChange) {
  Harness h(160, 90);
  std::vector<bool> heard;
  h.app().AddPauseListener([&](bool paused) { heard.push_back(paused); });
  // Both events wait in the queue for the same frame. The second finds the application already
  // paused, so listeners hear a single true; the pair below gives a single false in the same way.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  h.Frames(1);
  EXPECT_TRUE(h.app().IsPaused());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  h.Frames(1);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Application, PausingEndsPressesWithoutClicks) {
  Harness h(160, 90);
  GameObject& root = h.CreateCanvas("UI");
  root.GetComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* o = root.CreateChild("b");
  o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  int clicks = 0, releases = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onRelease.AddListener([&] { ++releases; });
  h.Frames(1);
  h.Press({80, 45});
  // Pausing in mid-press fires onRelease but no click. The real release that follows then finds no
  // press to end, so the count stays at 1.
  h.app().NotifyPaused(true);
  h.Release({80, 45});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(releases, 1);
}

TEST(Application, ClosingReachesListenersOnQuitWindowCloseAndSignals) {
  for (int how = 0; how < 3; ++how) {
    Harness h(160, 90);
    int closings = 0, frames = 0;
    h.app().AddClosingListener([&] { ++closings; });
    h.app().AddFrameHook([&](float) {
      // Asks to close in the second frame only, which also shows that Run keeps going when nobody
      // has asked.
      if (++frames != 2) return;
      if (how == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      } else if (how == 1) {
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
      } else {
        // The handler runs on this thread before raise returns. Without one installed by the
        // application, the signal would end the test process.
        std::raise(SIGTERM);
      }
    });
    h.app().Run();  // returns once closing was asked for
    EXPECT_EQ(closings, 1) << how;
    // At most one more frame may run after the request.
    EXPECT_LE(frames, 3) << how;
    // Closing has been announced already, so a further notice must not reach the listeners again.
    h.app().NotifyClosing();
    EXPECT_EQ(closings, 1) << how;
  }
  // A signal is not carried over into the next application.
  Harness next(160, 90);
  // The last round above ended by signal, so a request left standing would show up here.
  EXPECT_FALSE(next.app().QuitRequested());
}

TEST(Harness, ScreenshotIsWrittenAsPng) {
  Harness h(64, 32);
  h.app().clearColor = {0, 0, 1, 1};
  GameObject& root = h.CreateCanvas("UI");
  root.GetComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* o = root.CreateChild("red");
  o->Rect().anchorMin = {0, 0};
  // Anchors from 0 to 0.5 with no extra size cover the left 32 of 64 columns: pixel 10 is red, and
  // pixel 50 shows the blue clear colour.
  o->Rect().anchorMax = {0.5f, 1};
  o->Rect().sizeDelta = {0, 0};
  o->AddComponent<Image>()->color = {1, 0, 0, 1};
  h.Frames(1);
  std::string path = (std::filesystem::temp_directory_path() / ("shot-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(h.SaveScreenshot(path));
  auto shot = ImageCodec::LoadFile(path);
  // Deleted before the check on the loaded picture, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 64);
  EXPECT_EQ(shot->GetPixel(10, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel(50, 30), (Color32{0, 0, 255, 255}));
}

TEST(Application, HeadlessFallsBackToTheSoftwareRendererAndDrawsTheSame) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied because the setenv below may invalidate the pointer from getenv. Afterwards the pointer
  // serves only to tell unset from set.
  std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // no GL here: the opengles2 attempt must fail
  {
    Harness h(64, 32);
    ASSERT_TRUE(h.IsReady());
    EXPECT_EQ(h.app().VideoDriver(), "dummy");
    EXPECT_EQ(h.app().RendererName(), "software");
    GameObject& root = h.CreateCanvas("UI");
    root.GetComponent<Canvas>()->scaleWithScreenSize = false;
    GameObject* o = root.CreateChild("red");
    o->Rect().sizeDelta = {20, 20};
    o->AddComponent<Image>()->color = {1, 0, 0, 1};
    h.Frames(1);
    // The 20x20 square sits in the middle of 64x32, covering x 22 to 41 and y 6 to 25, so (32, 16)
    // lies inside it and (5, 5) outside.
    EXPECT_EQ(h.ReadPixel(32, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(h.ReadPixel(5, 5), (Color32{0, 0, 0, 255}));
  }
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}
