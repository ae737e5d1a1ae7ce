#pragma once
// The desktop's system-style dialogs, drawn by the engine over the game in a scene of their
// own ("DeviceDialogs", a canvas above every other):
//  - the permission question with Allow / Deny / Deny and don't ask again,
//  - the app's settings page: forget the permission answers, or close,
//  - the picture chooser: the file names of the Pictures folder, a page at a time,
//  - a short notice ("Copied") that goes away by itself.
// One dialog shows at a time; the others wait their turn. The dim backdrop takes every press,
// so nothing of the game reacts while a dialog is open.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/DesktopDeviceServices.h"

namespace engine {

class Font;
class GameObject;
class World;

class DialogOverlay {
 public:
  static constexpr const char* kSceneName = "DeviceDialogs";
  static constexpr int kSortingOrder = 30000;
  static constexpr int kChooserPageSize = 6;

  // `font` may be null: then the Andika font of the assets folder is loaded. The overlay must
  // go before its world.
  explicit DialogOverlay(World& world, std::shared_ptr<Font> font = nullptr);
  ~DialogOverlay();
  DialogOverlay(const DialogOverlay&) = delete;
  DialogOverlay& operator=(const DialogOverlay&) = delete;

  // Fills the services' dialog hooks with this overlay's dialogs.
  void Install(DesktopDeviceServices& services);

  void AskPermission(const std::string& question, DeviceServices::PermissionCallback answer);
  void ShowSettings(std::function<void()> reset);
  void ChooseFile(std::vector<std::string> files, DeviceServices::PathCallback chosen);
  void ShowNotice(const std::string& text, float seconds = 1.5f);

  bool IsShowing() const { return showing; }
  std::size_t Waiting() const { return queue.size(); }

 private:
  struct Choice {
    std::string label;
    std::function<void()> action;
  };
  void Enqueue(std::function<void()> show);
  void ShowNext();
  // A panel with a title and a column of buttons; every button closes the dialog first.
  void ShowPanel(const std::string& title, std::vector<Choice> choices);
  void ShowChooserPage(std::shared_ptr<std::vector<std::string>> files, std::size_t first,
                       std::shared_ptr<DeviceServices::PathCallback> chosen);
  GameObject& Begin();

  World& world;
  std::shared_ptr<Font> font;
  std::deque<std::function<void()>> queue;
  bool showing = false;
  std::string currentScene;  // the scene of the dialog shown last
  int serial = 0;
  std::shared_ptr<bool> alive;  // guards callbacks that outlive the overlay
};

}  // namespace engine
