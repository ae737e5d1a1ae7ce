#pragma once
// Device services on a desktop (Linux):
//  - permissions: the answers are kept in "permissions.json" in the data folder and asked
//    through a system-style dialog drawn over the game (Allow / Deny / Deny and don't ask
//    again). A permission denied for good is not asked again; the settings page (a small
//    dialog) resets the kept answers.
//  - camera: one still from the first V4L2 webcam, saved as PNG in the data folder; nothing
//    when there is no webcam.
//  - gallery: zenity's file chooser filtered to pictures where zenity is installed, else the
//    engine's own chooser over the user's Pictures folder.
//  - share: the text and the link go to the clipboard, then a short confirmation is shown.
//  - links: checked (IsOpenableLink), then handed to the desktop's opener; logged either way.
//  - safe area: the whole window.
// The dialogs themselves are hooks (DesktopDialogs) that the UI layer fills; without them a
// permission request is answered Denied and the choosers give nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

struct DesktopDialogs {
  using PermissionCallback = DeviceServices::PermissionCallback;
  using PathCallback = DeviceServices::PathCallback;

  // Asks `question` with the three answers; calls `answer` once, on the main thread.
  std::function<void(const std::string& question, PermissionCallback answer)> askPermission;
  // The app's settings page; `reset` forgets every kept permission answer.
  std::function<void(std::function<void()> reset)> showSettings;
  // Lets the player pick one of `files` (absolute paths); nothing when closed.
  std::function<void(std::vector<std::string> files, PathCallback chosen)> chooseFile;
  // A short confirmation ("Copied").
  std::function<void(const std::string& text)> showNotice;
};

class DesktopDeviceServices : public DeviceServices {
 public:
  DesktopDeviceServices();
  ~DesktopDeviceServices() override;

  DesktopDialogs dialogs;
  // How a checked link is opened (default: SDL_OpenURL) and how text reaches the clipboard
  // (default: SDL_SetClipboardText). Tests replace them.
  std::function<bool(const std::string& url)> openUrl;
  std::function<bool(const std::string& text)> setClipboard;
  bool useZenity = true;                        // when installed
  std::filesystem::path videoDevices = "/dev";  // where video* devices are looked for
  std::filesystem::path picturesFolder;         // empty: $XDG_PICTURES_DIR or ~/Pictures

  // [SECTION] DeviceServices
  bool HasPermission(const std::string& permission) override;
  void RequestPermission(const std::string& permission, PermissionCallback answer) override;
  void OpenAppSettings() override;
  PermissionState TakePicture(int maxSize, PathCallback done, FailureCallback failed) override;
  PermissionState PickImage(int maxSize, PathCallback done) override;
  bool HasCamera() override;    // a webcam under videoDevices
  bool HasPictures() override;  // true with zenity (it browses everywhere), else PicturesOnDisk
  void Share(const std::string& subject, const std::string& text, const std::string& link) override;
  bool OpenLink(const std::string& url) override;
  bool IsNetworkReachable(const std::string& url) override;
  // The desktop game shows no notifications: nothing to ask about.
  bool HasNotifications() const override { return false; }
  SafeArea GetSafeArea(int screenWidth, int screenHeight) override;
  void Poll() override;

  // The kept answers (read from the data folder on each call, so an edit by hand is seen).
  std::map<std::string, std::string> KeptAnswers() const;
  void ResetPermissions();
  static constexpr const char* kPermissionsFile = "permissions.json";
  // The pictures the engine's own chooser offers (png/jpg/jpeg, sorted).
  std::vector<std::string> PicturesOnDisk() const;

 private:
  struct ZenityRun;
  void Keep(const std::string& permission, PermissionState state);
  void ChooseWithEngine(PathCallback done);

  std::unique_ptr<ZenityRun> zenity;
  std::mutex resultMutex;  // camera results come from a worker thread
  std::vector<std::function<void()>> results;
  std::vector<std::thread> workers;
};

}  // namespace engine
