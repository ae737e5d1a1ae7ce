#pragma once
// The phone-style services the game asks of the device, behind one interface:
// runtime permissions, camera, gallery, share sheet, links, network reachability, safe area.
//
// Contract:
//  - Every answer (permission, picture path) arrives through its callback on the main thread,
//    at once or on a later frame (inside Poll()), never from another thread.
//  - OpenLink opens only http, https and store links (market:, itms-apps:, itms-appss:) and
//    refuses anything else with an error line; what it opens is logged.
//  - Implementations: DesktopDeviceServices (the default), ScriptedDeviceServices (tests).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PermissionState { Granted, Denied, DeniedForGood };
const char* PermissionStateName(PermissionState state);  // "Granted", "Denied", "DeniedForGood"

// The permission names the game uses.
inline constexpr const char* kCameraPermission = "android.permission.CAMERA";
inline constexpr const char* kStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

// In screen pixels, origin bottom-left.
struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SafeArea&) const = default;
};

// True for http(s) URLs with a host and for store links; false for anything else (file:,
// javascript:, data:, intent:, relative paths, text with spaces or control characters).
bool IsOpenableLink(std::string_view url);

class DeviceServices {
 public:
  using PermissionCallback = std::function<void(PermissionState)>;
  using PathCallback = std::function<void(std::optional<std::string>)>;

  virtual ~DeviceServices() = default;

  // The services in use: the one set last, else the process's desktop services.
  static DeviceServices& Current();
  static void SetCurrent(DeviceServices* services);  // nullptr: back to the desktop services

  // [SECTION] Permissions
  virtual bool HasPermission(const std::string& permission) = 0;
  virtual void RequestPermission(const std::string& permission, PermissionCallback answer) = 0;
  virtual void OpenAppSettings() = 0;  // the page where the player can change the answers
  // Whether the device shows notifications at all (and so asks whether it may).
  virtual bool HasNotifications() const { return true; }

  // [SECTION] Pictures: one still or one chosen picture as a file path, or nothing (cancelled,
  // no camera). The result is the permission state the call ran with. A camera that cannot be
  // opened or gives no frame calls `failed` instead of `done` (no failure action: `done` with
  // nothing), so the player is told it failed rather than left as after a cancel.
  using FailureCallback = std::function<void()>;
  virtual PermissionState TakePicture(int maxSize, PathCallback done, FailureCallback failed) = 0;
  virtual PermissionState PickImage(int maxSize, PathCallback done) = 0;
  // Whether the device has a camera to take a picture with, and pictures for the gallery to
  // offer; asked before opening either, so that a child sees at once that there is none.
  // Where the answer cannot be known beforehand, true.
  virtual bool HasCamera() { return true; }
  virtual bool HasPictures() { return true; }

  // [SECTION] Outward
  virtual void Share(const std::string& subject, const std::string& text, const std::string& link) = 0;
  virtual bool OpenLink(const std::string& url) = 0;
  virtual bool IsNetworkReachable(const std::string& url) = 0;
  virtual SafeArea GetSafeArea(int screenWidth, int screenHeight) = 0;

  // The frame loop calls this once per frame; answers that were waiting are delivered here.
  virtual void Poll() {}
};

// Makes `services` the current ones until the end of the scope, then puts back the ones set
// before (tests: a failing assertion cannot leave a finished test's services in use).
class ScopedDeviceServices {
 public:
  explicit ScopedDeviceServices(DeviceServices& services);
  ~ScopedDeviceServices();
  ScopedDeviceServices(const ScopedDeviceServices&) = delete;
  ScopedDeviceServices& operator=(const ScopedDeviceServices&) = delete;

 private:
  DeviceServices* previous;
};

}  // namespace engine
