/*
 * Plays the device in tests: permission and picture requests record themselves in `calls`, take
 * their answer from the front of a queue and hand the callback to Answer, which runs it at once or
 * keeps it in `waiting`. With deferAnswers set, no callback runs until DeliverAnswers empties that
 * list, called directly or through Poll.
 */
#include "engine/device/ScriptedDeviceServices.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void ScriptedDeviceServices::Answer(std::function<void()> action) {
  if (deferAnswers)
    waiting.push_back(std::move(action));
  else
    action();
}

int ScriptedDeviceServices::DeliverAnswers() {
  int count = 0;
  while (!waiting.empty()) {  // an answer may ask again: deliver those too
    // The batch is moved out first because an action may push to `waiting`, which would invalidate
    // a loop over it. One deferred answer that asks once more gives two rounds and a count of 2.
    auto batch = std::move(waiting);
    waiting.clear();
    for (auto& action : batch) action();
    count += static_cast<int>(batch.size());
  }
  return count;
}

bool ScriptedDeviceServices::Asked(std::string_view call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool ScriptedDeviceServices::HasPermission(const std::string& permission) {
  calls.push_back("HasPermission " + permission);
  return granted.count(permission) > 0;
}

void ScriptedDeviceServices::RequestPermission(const std::string& permission, PermissionCallback answer) {
  calls.push_back("RequestPermission " + permission);
  PermissionState state = PermissionState::Denied;
  // The answer is taken when asked, not when delivered, so the queue matches the order of the
  // requests.
  if (!permissionAnswers.empty()) {
    state = permissionAnswers.front();
    permissionAnswers.pop_front();
  }
  // `granted` changes only on delivery, and before the callback, which therefore already sees the
  // new HasPermission.
  Answer([this, permission, state, answer = std::move(answer)] {
    if (state == PermissionState::Granted)
      granted.insert(permission);
    else
      granted.erase(permission);
    if (answer) answer(state);
  });
}

void ScriptedDeviceServices::OpenAppSettings() { calls.push_back("OpenAppSettings"); }

PermissionState ScriptedDeviceServices::NextPicture(const char* call, const char* permission, int maxSize,
                                                    PathCallback done, FailureCallback failed) {
  calls.push_back(std::string(call) + " " + std::to_string(maxSize));
  std::optional<std::string> path;
  if (!pictures.empty()) {
    path = pictures.front();
    pictures.pop_front();
  }
  Answer([path, done = std::move(done), failed = std::move(failed)] {
    // PickImage passes no failure action, so a queued kCameraFails reaches its `done` as nothing,
    // never as a path.
    if (path && *path == kCameraFails && failed)
      failed();
    else if (done)
      done(path == std::optional<std::string>(kCameraFails) ? std::nullopt : path);
  });
  // Read after Answer, so a change made by a callback that ran at once counts.
  return granted.count(permission) ? PermissionState::Granted : PermissionState::Denied;
}

PermissionState ScriptedDeviceServices::TakePicture(int maxSize, PathCallback done, FailureCallback failed) {
  return NextPicture("TakePicture", kCameraPermission, maxSize, std::move(done), std::move(failed));
}

PermissionState ScriptedDeviceServices::PickImage(int maxSize, PathCallback done) {
  return NextPicture("PickImage", kStoragePermission, maxSize, std::move(done));
}

void ScriptedDeviceServices::Share(const std::string& subject, const std::string& text, const std::string& link) {
  calls.push_back("Share " + subject);
  shared.push_back(subject + "|" + text + "|" + link);
}

bool ScriptedDeviceServices::OpenLink(const std::string& url) {
  calls.push_back("OpenLink " + url);
  // A refused link stays in `calls` but does not reach openedLinks.
  if (!IsOpenableLink(url)) {
    Log::Error("Refused to open link: " + url);
    return false;
  }
  openedLinks.push_back(url);
  return true;
}

bool ScriptedDeviceServices::IsNetworkReachable(const std::string& url) {
  calls.push_back("IsNetworkReachable " + url);
  return reachable;
}

SafeArea ScriptedDeviceServices::GetSafeArea(int screenWidth, int screenHeight) {
  if (safeArea.width > 0 && safeArea.height > 0) return safeArea;
  return SafeArea{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

}  // namespace engine
