#pragma once
// Device services for tests: answers come from queues the test fills, and every call is
// recorded in `calls` ("RequestPermission android.permission.CAMERA", "OpenLink https://...").
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

class ScriptedDeviceServices : public DeviceServices {
 public:
  // Answers of RequestPermission, in order; Denied once the queue is empty. A Granted answer
  // grants the permission (HasPermission is then true), any other answer takes it back.
  std::deque<PermissionState> permissionAnswers;
  std::set<std::string> granted;
  // Paths given back by TakePicture and PickImage, in order; nothing once the queue is empty.
  // kCameraFails in the queue: TakePicture calls its failure action (a camera that cannot be
  // opened or gives no frame).
  std::deque<std::optional<std::string>> pictures;
  static constexpr const char* kCameraFails = "<the camera fails>";
  bool reachable = true;
  bool cameraPresent = true;    // HasCamera
  bool picturesPresent = true;  // HasPictures
  bool notifications = true;    // HasNotifications
  SafeArea safeArea;            // empty: the whole screen
  // When true, answers wait for DeliverAnswers() (or Poll()), as a system dialog would.
  bool deferAnswers = false;

  std::vector<std::string> calls;
  std::vector<std::string> openedLinks;
  std::vector<std::string> shared;  // "subject|text|link"

  // Runs every answer waiting; returns how many ran.
  int DeliverAnswers();
  bool Asked(std::string_view call) const;

  bool HasPermission(const std::string& permission) override;
  void RequestPermission(const std::string& permission, PermissionCallback answer) override;
  void OpenAppSettings() override;
  PermissionState TakePicture(int maxSize, PathCallback done, FailureCallback failed) override;
  PermissionState PickImage(int maxSize, PathCallback done) override;
  bool HasCamera() override { return cameraPresent; }
  bool HasPictures() override { return picturesPresent; }
  void Share(const std::string& subject, const std::string& text, const std::string& link) override;
  bool OpenLink(const std::string& url) override;
  bool IsNetworkReachable(const std::string& url) override;
  bool HasNotifications() const override { return notifications; }
  SafeArea GetSafeArea(int screenWidth, int screenHeight) override;
  void Poll() override { DeliverAnswers(); }

 private:
  void Answer(std::function<void()> action);
  PermissionState NextPicture(const char* call, const char* permission, int maxSize, PathCallback done,
                              FailureCallback failed = {});
  std::vector<std::function<void()>> waiting;
};

}  // namespace engine
