#pragma once
// Hooks the engine's services into the application's frame: each frame, before the world
// steps, the shared HTTP client and the current device services deliver what has arrived.
// Also starts the log file in the data folder and, for the desktop services, the dialogs
// drawn over the game.
#include <memory>

namespace engine {

class Application;
class DialogOverlay;

class FrameServices {
 public:
  explicit FrameServices(Application& app);
  ~FrameServices();  // removes the hook and the dialogs (before the application goes)
  FrameServices(const FrameServices&) = delete;
  FrameServices& operator=(const FrameServices&) = delete;

  // What one frame does; usable without an application (tools, tests).
  static void Poll();

  DialogOverlay* Dialogs() const { return dialogs.get(); }

 private:
  Application& app;
  int hookId = 0;
  std::unique_ptr<DialogOverlay> dialogs;
};

}  // namespace engine
