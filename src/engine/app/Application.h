// Application: the window (or the headless screen), the frame loop and the app's events.
//
// One frame: SDL events -> pointer input -> frame hooks -> world step -> draw -> present.
// Headless runs on SDL's "offscreen" video driver with the "opengles2" renderer and falls
// back to the "dummy" driver with the software renderer; drawing code is the same in both.
//
// App events: "paused" (minimised, focus lost, sent to the background; and back),
// "closing" (window closed, SIGTERM, SIGINT) and "back" (Escape on a keyboard, the system
// back button on Android) reach their listeners on the main thread, "closing" before Run()
// returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Color.h"
#include "engine/gfx/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class World;
class PointerInput;

struct ApplicationOptions {
  std::string title = "Puzzle Box";
  int width = 1280;
  int height = 720;
  bool headless = false;
  bool vsync = true;
};

class Application {
 public:
  explicit Application(const ApplicationOptions& options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The live application (null when none): drawing and input reach it from here.
  static Application* Instance();

  // False when no window or renderer could be made (then Run() returns at once).
  bool IsReady() const { return renderer_ != nullptr; }
  bool IsHeadless() const { return headless_; }
  // Name of the SDL video driver and renderer in use ("offscreen"/"opengles2", ...).
  std::string VideoDriver() const;
  std::string RendererName() const;

  World& world() { return *world_; }
  PointerInput& input() { return *input_; }
  Renderer& renderer() { return *renderer_; }
  // Output size in pixels (the screen of the coordinate system).
  glm::ivec2 ScreenSize() const;
  // Headless only: changes the screen size (a window is resized by the user).
  void SetScreenSize(int width, int height);

  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Runs `hook(frameTime)` every frame before the world step, in the order added.
  int AddFrameHook(std::function<void(float)> hook);
  // `listener(true)` when the app goes to the background, `listener(false)` when it is back.
  int AddPauseListener(std::function<void(bool)> listener);
  int AddClosingListener(std::function<void()> listener);
  // `listener()` once per press of the back key.
  int AddBackListener(std::function<void()> listener);
  void RemoveListener(int id);

  // Runs frames until closing was asked; then delivers "closing". The frame time is measured.
  // In a web page the browser runs the frames instead: Run() hands the loop over and never
  // returns (the caller's objects live on with the page); "closing" comes when the page goes.
  void Run();
  // One frame with the given frame time (tests, tools, the harness).
  void Frame(float frameTime);
  // Frame(), then, in a window, sleeps out what is left of the display's frame when presenting
  // did not wait for it (no vsync: a virtual screen, some drivers), so that the loop neither
  // spins a core nor queues frames faster than they are shown. Run() draws its frames so.
  void PacedFrame(float frameTime);
  // The display's frame in seconds (1 / its refresh rate; 1/60 when it is not known).
  double DisplayFrame() const;
  // Draws the world without stepping it (the harness reads pixels after this).
  void Draw();
  // Asks the loop to stop; Run() delivers "closing" and returns.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const;
  // Delivers "closing" now, once (Run() calls it; usable where no loop runs).
  void NotifyClosing();
  void NotifyPaused(bool paused);
  // Delivers one "back" press (the event loop calls it; tests may too).
  void NotifyBack();
  bool IsPaused() const { return paused_; }

 private:
  struct Listener {
    int id;
    std::function<void(float)> frame;
    std::function<void(bool)> pause;
    std::function<void()> closing;
    std::function<void()> back;
  };
  bool CreateScreen(const ApplicationOptions& options);
  void HandleEvent(const SDL_Event& event);
  void PumpEvents();
#if defined(__EMSCRIPTEN__)
  void WebFrame();  // one frame of the browser's loop
  unsigned long long webLast_ = 0;
#endif

  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PointerInput> input_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  bool quitRequested_ = false;
  bool closingSent_ = false;
  bool paused_ = false;
  bool videoStarted_ = false;
  bool firstFrameShown_ = false;
  double displayFrame_ = 1.0 / 60.0;
  Application* previous_ = nullptr;
  glm::ivec2 previousScreen_{0, 0};  // Screen::Size() before this application opened
};

}  // namespace engine
