// Application: SDL window/headless start-up, events, and the frame loop.
//
// Implemented: window (resizable, vsync) or headless (offscreen + opengles2, else dummy +
// software); mouse and multi-touch (each finger its own pointer id, mouse events that SDL
// makes from touches ignored); minimise, focus and background as "paused"; window close,
// SIGTERM and SIGINT as "closing".
// Missing: text input and keys (the game has none), gamepads.
#include "engine/app/Application.h"
#include "engine/app/Screen.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <csignal>
#include <map>

#include "engine/input/PointerInput.h"
#include "engine/io/WebStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDraw.h"

namespace engine {
namespace {

Application* current = nullptr;
volatile std::sig_atomic_t closeSignal = 0;

extern "C" void OnCloseSignal(int) { closeSignal = 1; }

// Touch fingers -> pointer ids 0, 1, ... (the lowest free one at each press).
std::map<SDL_FingerID, int> fingerPointers;

int PointerForFinger(SDL_FingerID finger, bool press) {
  if (auto it = fingerPointers.find(finger); it != fingerPointers.end()) return it->second;
  if (!press) return -2;
  int id = 0;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, p] : fingerPointers) taken = taken || p == id;
    if (!taken) break;
  }
  fingerPointers[finger] = id;
  return id;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
// The page is going away (closed, reloaded, navigated from): the last chance to save.
extern "C" EMSCRIPTEN_KEEPALIVE void pb_app_page_hidden() {
  if (current) {
    current->NotifyPaused(true);
    current->NotifyClosing();
  }
  WebStorage::Flush();
  WebStorage::KeepUnsynced();  // the write just started may not end before the page does
}

// The page's tab hidden or shown (another tab or app, the phone's home screen). A hidden page
// runs no frames, so the pause, and the save it makes, cannot wait for the next frame's events.
extern "C" EMSCRIPTEN_KEEPALIVE void pb_app_visibility_changed(int hidden) {
  if (current) current->NotifyPaused(hidden != 0);
}
#endif

Application* Application::Instance() { return current; }

Application::Application(const ApplicationOptions& options) : headless_(options.headless) {
#if defined(__GLIBC__)
  // The GL driver allocates and frees buffers of a few megabytes every frame. With glibc's
  // defaults each free returns them to the system (the heap trimmed, or the block unmapped)
  // and the next frame faults them back in, page by page: fixed thresholds keep them.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  previous_ = current;
  current = this;
  previousScreen_ = Screen::Size();
  closeSignal = 0;
  // Our own handlers turn SIGINT/SIGTERM into "closing" on the main thread.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGINT, OnCloseSignal);
  std::signal(SIGTERM, OnCloseSignal);
  // One pointer per finger: no mouse events made up from touches, no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Android's back button arrives as a key press (SDLK_AC_BACK) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  world_ = std::make_unique<World>();
  input_ = std::make_unique<PointerInput>(world_.get());
  if (!CreateScreen(options)) {
    Log::Error(std::string("No screen could be opened: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  input_->SetScreenSize(ScreenSize());
  Screen::SetSize(ScreenSize());
  world_->SetRenderCallback([this] { Draw(); });
}

Application::~Application() {
  world_.reset();
  input_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  fingerPointers.clear();
  current = previous_;
  Screen::SetSize(previousScreen_);
}

bool Application::CreateScreen(const ApplicationOptions& options) {
  struct Attempt {
    const char* video;
    const char* renderer;
  };
  std::vector<Attempt> attempts;
  if (options.headless)
    attempts = {{"offscreen", "opengles2"}, {"dummy", "software"}};
  else
    attempts = {{nullptr, nullptr}};

  int width = options.width, height = options.height;
#if defined(__EMSCRIPTEN__)
  // A page's window is its canvas, as large as the page lays it out.
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS && cssWidth >= 1 &&
      cssHeight >= 1) {
    width = static_cast<int>(cssWidth);
    height = static_cast<int>(cssHeight);
  }
#endif
  for (const Attempt& a : attempts) {
    if (a.video) SDL_SetHint(SDL_HINT_VIDEODRIVER, a.video);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) continue;
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (a.video && std::string(a.video) == "offscreen") flags |= SDL_WINDOW_OPENGL;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_) {
      if (a.renderer) SDL_SetHint(SDL_HINT_RENDER_DRIVER, a.renderer);
      // Naming a driver turns SDL's command batching off unless it is asked for.
      SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
      Uint32 rendererFlags = (options.vsync && !options.headless) ? SDL_RENDERER_PRESENTVSYNC : 0;
      if (!a.renderer || std::string(a.renderer) != "software") rendererFlags |= SDL_RENDERER_ACCELERATED;
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
      if (!sdlRenderer_ && !a.renderer) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (sdlRenderer_) break;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
  }
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (!sdlRenderer_) return false;
  SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
  SDL_DisplayMode mode;
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 24)
    displayFrame_ = 1.0 / mode.refresh_rate;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  Log::Message("Screen: " + VideoDriver() + " / " + RendererName() + ", " + std::to_string(w) + "x" +
               std::to_string(h));
  return true;
}

std::string Application::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

std::string Application::RendererName() const {
  SDL_RendererInfo info;
  if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) return "";
  return info.name;
}

glm::ivec2 Application::ScreenSize() const { return renderer_ ? renderer_->OutputSize() : glm::ivec2(0, 0); }

void Application::SetScreenSize(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_, width, height);
  input_->SetScreenSize(ScreenSize());
  Screen::SetSize(ScreenSize());
}

int Application::AddFrameHook(std::function<void(float)> hook) {
  listeners_.push_back({nextListenerId_, std::move(hook), nullptr, nullptr, nullptr});
  return nextListenerId_++;
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
  listeners_.push_back({nextListenerId_, nullptr, std::move(listener), nullptr, nullptr});
  return nextListenerId_++;
}

int Application::AddClosingListener(std::function<void()> listener) {
  listeners_.push_back({nextListenerId_, nullptr, nullptr, std::move(listener), nullptr});
  return nextListenerId_++;
}

int Application::AddBackListener(std::function<void()> listener) {
  listeners_.push_back({nextListenerId_, nullptr, nullptr, nullptr, std::move(listener)});
  return nextListenerId_++;
}

void Application::NotifyBack() {
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot)
    if (l.back) l.back();
}

void Application::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Application::QuitRequested() const { return quitRequested_ || closeSignal; }

void Application::NotifyPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) input_->CancelAll();
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot)
    if (l.pause) l.pause(paused);
  if (paused) WebStorage::Flush();  // what the listeners wrote reaches the browser's storage now
}

void Application::NotifyClosing() {
  if (closingSent_) return;
  closingSent_ = true;
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot)
    if (l.closing) l.closing();
}

void Application::HandleEvent(const SDL_Event& event) {
  const glm::ivec2 screen = ScreenSize();
  // Window coordinates (top-left origin, maybe not in pixels) -> screen pixels, y up.
  auto fromWindow = [&](int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = w > 0 ? static_cast<float>(screen.x) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(screen.y) / h : 1.0f;
    return glm::vec2((x + 0.5f) * sx, screen.y - (y + 0.5f) * sy);
  };
  auto fromTouch = [&](float x, float y) { return glm::vec2(x * screen.x, (1.0f - y) * screen.y); };

  switch (event.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: NotifyPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: NotifyPaused(false); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: NotifyPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
#if defined(__EMSCRIPTEN__)
        // The page's tab hidden or shown (another tab, the phone's home screen).
        case SDL_WINDOWEVENT_HIDDEN: NotifyPaused(true); break;
        case SDL_WINDOWEVENT_SHOWN: NotifyPaused(false); break;
#endif
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        NotifyBack();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input_->PointerDown(PointerInput::MousePointerId, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input_->PointerUp(PointerInput::MousePointerId, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_->PointerMove(PointerInput::MousePointerId, fromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      input_->PointerDown(PointerForFinger(event.tfinger.fingerId, true), fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (int id = PointerForFinger(event.tfinger.fingerId, false); id >= 0)
        input_->PointerMove(id, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (int id = PointerForFinger(event.tfinger.fingerId, false); id >= 0) {
        input_->PointerUp(id, fromTouch(event.tfinger.x, event.tfinger.y));
        fingerPointers.erase(event.tfinger.fingerId);
      }
      break;
    default: break;
  }
}

void Application::PumpEvents() {
  input_->SetScreenSize(ScreenSize());
  if (current == this) Screen::SetSize(ScreenSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Application::Draw() {
  if (!renderer_) return;
  renderer_->Clear(clearColor);
  DrawCanvases(world_.get(), *renderer_);
}

void Application::Frame(float frameTime) {
  if (!renderer_) return;
  PumpEvents();
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot)
    if (l.frame) l.frame(frameTime);
  // The world draws through its render callback, before its end-of-frame routines, so a
  // routine waiting for the end of the frame can read what this frame shows.
  world_->Step(frameTime);
  renderer_->Present();
  WebStorage::Flush();
  // A headless screen has no swap to wait on, so the threaded software rasterizer would queue
  // frame after frame; reading one pixel back waits for this frame to be finished.
  if (headless_) renderer_->WaitForFrame();
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    Log::Message("First frame drawn");  // the start-up benchmark times the process to this line
  }
}

double Application::DisplayFrame() const { return displayFrame_; }

void Application::PacedFrame(float frameTime) {
  const Uint64 start = SDL_GetPerformanceCounter();
  Frame(frameTime);
  if (headless_ || !renderer_) return;
  // With vsync in effect the present waited for the display, so the frame took its whole
  // period (to a little jitter) and nothing is slept. A frame that ended sooner was not held:
  // the rest of the period is slept out, whatever the frame's own work took.
  constexpr double kJitter = 0.002;
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < displayFrame_ - kJitter) SDL_Delay(static_cast<Uint32>((displayFrame_ - spent) * 1000.0));
}

void Application::Run() {
#if defined(__EMSCRIPTEN__)
  // The browser drives the frames (one per display refresh, none while the tab is hidden):
  // there is no loop to block in and nothing to sleep. The call does not return; the objects
  // of the caller's frame stay alive for the page's life.
  if (!renderer_) return;
  webLast_ = SDL_GetPerformanceCounter();
  // clang-format off
  EM_ASM({
    window.addEventListener("pagehide", function() { _pb_app_page_hidden(); });
    document.addEventListener("visibilitychange", function() { _pb_app_visibility_changed(document.hidden ? 1 : 0); });
  });
  // clang-format on
  emscripten_set_main_loop_arg([](void* self) { static_cast<Application*>(self)->WebFrame(); }, this, 0, 1);
#else
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (renderer_ && !QuitRequested()) {
    Uint64 now = SDL_GetPerformanceCounter();
    float frameTime = static_cast<float>((now - last) / frequency);
    last = now;
    PacedFrame(frameTime);
    if (headless_ || paused_) SDL_Delay(paused_ ? 50 : 1);
  }
  NotifyClosing();
#endif
}

#if defined(__EMSCRIPTEN__)
void Application::WebFrame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const float frameTime =
      static_cast<float>(static_cast<double>(now - webLast_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  webLast_ = now;
  Frame(frameTime);
  if (QuitRequested()) {
    emscripten_cancel_main_loop();
    NotifyClosing();
  }
}
#endif

}  // namespace engine
