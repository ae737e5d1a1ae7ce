/*
 * Answers device requests with desktop means: a JSON file of permission answers, dialogs supplied
 * as callbacks, webcam captures on worker threads and a file chooser run as a child process.
 * Answers that come from no dialog are queued in `results` under `resultMutex`, and Poll runs them
 * later on its caller's thread. Poll also collects the child's output, so camera stills, its
 * chosen file and queued refusals arrive only while Poll keeps being called. TakePicture and
 * PickImage check HasPermission first, so a grant must already be stored before either does its
 * work.
 */
#include "engine/device/DesktopDeviceServices.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/device/Webcam.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Network.h"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;
namespace {

// Stored in the permissions file as written here: after a change, answers kept earlier would no
// longer match and would count as unanswered.
constexpr const char* kGranted = "granted";
constexpr const char* kDeniedForGood = "denied_for_good";

std::string Question(const std::string& permission) {
  if (permission == kCameraPermission) return "Allow Puzzle Box to take pictures with the camera?";
  if (permission == kStoragePermission) return "Allow Puzzle Box to open your pictures?";
  if (permission == kNotificationPermission) return "Allow Puzzle Box to show notifications?";
  return "Allow Puzzle Box to use " + permission + "?";
}

// Tries the PATH entries in order. With "/opt/bin:/usr/bin" the colon is at 8, so /opt/bin is
// tried first; the rest has no colon, so /usr/bin is tried whole and the loop ends.
std::optional<fs::path> FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    fs::path candidate = fs::path(rest.substr(0, colon)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    rest = rest.substr(colon + 1);
  }
  return std::nullopt;
}

bool IsPictureFile(const fs::path& path) {
  std::string ext = path.extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative char values, which
  // non-ASCII names can contain.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

// A running zenity file chooser: its pid and the read end of its stdout.
struct DesktopDeviceServices::ZenityRun {
  pid_t pid = -1;
  int output = -1;
  // Grows over several Polls, since the path may arrive in pieces.
  std::string text;
  PathCallback done;
};

DesktopDeviceServices::DesktopDeviceServices() {
  // Share and OpenLink test these hooks before calling, so an empty one counts as a failure.
  openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  setClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
}

DesktopDeviceServices::~DesktopDeviceServices() {
  // Workers go first: they push into `results` through `this`, so the members must outlive them. A
  // capture still running delays destruction until it ends.
  for (auto& worker : workers) worker.join();
  if (zenity) {
    kill(zenity->pid, SIGTERM);
    // Reaps the terminated chooser so that no zombie process stays behind; its callback is not
    // called.
    waitpid(zenity->pid, nullptr, 0);
    close(zenity->output);
  }
}

// [SECTION] Permissions

std::map<std::string, std::string> DesktopDeviceServices::KeptAnswers() const {
  std::map<std::string, std::string> kept;
  auto text = Files::ReadText(kPermissionsFile);
  if (!text) return kept;
  // With exceptions off, bad JSON yields a discarded value, which the object test below rejects.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    Log::Error(std::string("Ignoring a damaged ") + kPermissionsFile);
    return kept;
  }
  for (auto& [name, value] : json.items())
    if (value.is_string()) kept[name] = value.get<std::string>();
  return kept;
}

void DesktopDeviceServices::Keep(const std::string& permission, PermissionState state) {
  // Rereads the file so that the answers for other permissions survive the rewrite.
  auto kept = KeptAnswers();
  if (state == PermissionState::Granted)
    kept[permission] = kGranted;
  else if (state == PermissionState::DeniedForGood)
    kept[permission] = kDeniedForGood;
  else
    kept.erase(permission);  // a plain refusal asks again next time
  Files::ReplaceAtomically(kPermissionsFile, nlohmann::json(kept).dump(2));
}

void DesktopDeviceServices::ResetPermissions() {
  Files::Delete(kPermissionsFile);
  Log::Message("Permission answers reset");
}

bool DesktopDeviceServices::HasPermission(const std::string& permission) {
  auto kept = KeptAnswers();
  auto it = kept.find(permission);
  return it != kept.end() && it->second == kGranted;
}

// A kept answer wins over asking. With neither a kept answer nor a dialog the result is Denied,
// which is not stored, so the question stays open for a later request.
void DesktopDeviceServices::RequestPermission(const std::string& permission, PermissionCallback answer) {
  auto kept = KeptAnswers();
  auto it = kept.find(permission);
  std::optional<PermissionState> known;
  if (it != kept.end() && it->second == kGranted) known = PermissionState::Granted;
  if (it != kept.end() && it->second == kDeniedForGood) known = PermissionState::DeniedForGood;
  if (known || !dialogs.askPermission) {
    // Answered without a dialog; still on a later frame, as a system dialog would answer.
    PermissionState state = known.value_or(PermissionState::Denied);
    std::lock_guard lock(resultMutex);
    results.push_back([state, answer = std::move(answer)] {
      if (answer) answer(state);
    });
    return;
  }
  // The answer is stored before the caller hears it, so HasPermission is already up to date inside
  // `answer`. The dialog holds `this`, which must outlive it.
  dialogs.askPermission(Question(permission), [this, permission, answer = std::move(answer)](PermissionState state) {
    Keep(permission, state);
    Log::Message("Permission " + permission + ": " + PermissionStateName(state));
    if (answer) answer(state);
  });
}

void DesktopDeviceServices::OpenAppSettings() {
  if (dialogs.showSettings)
    dialogs.showSettings([this] { ResetPermissions(); });
  else
    Log::Message("No settings page to show");
}

// [SECTION] Pictures

PermissionState DesktopDeviceServices::TakePicture(int maxSize, PathCallback done, FailureCallback failed) {
  // A refusal is reported twice: by the return value at once, and by `done` with no path at a
  // later Poll. `failed` is not called.
  if (!HasPermission(kCameraPermission)) {
    std::lock_guard lock(resultMutex);
    results.push_back([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return PermissionState::Denied;
  }
#if defined(__EMSCRIPTEN__)
  // No camera in a page (and no thread to wait for one on): the answer is "no picture".
  (void)maxSize;
  (void)failed;
  std::lock_guard lock(resultMutex);
  results.push_back([done = std::move(done)] {
    if (done) done(std::nullopt);
  });
  return PermissionState::Granted;
#else
  // Copied so that the worker does not read the member from another thread.
  fs::path devices = videoDevices;
  fs::path png = Files::Resolve("camera/still.png");
  Files::CreateFolder("camera");
  // `mutable` lets the worker move the callbacks on; in a const lambda std::move would copy them.
  // The thread stays in `workers` until the destructor joins it.
  workers.emplace_back([this, devices, maxSize, png, done = std::move(done), failed = std::move(failed)]() mutable {
    std::optional<std::string> path;
    std::string error;
    if (auto camera = Webcam::FindCamera(devices)) {
      if (Webcam::CaptureStill(*camera, maxSize, png, error))
        path = png.string();
      else
        Log::Error("Camera " + camera->string() + ": " + error);
    } else {
      Log::Message("No camera found");  // unplugged since the camera button was tapped
    }
    // A webcam takes its still without asking: no picture here is a failure, never a cancel.
    std::lock_guard lock(resultMutex);
    results.push_back([path, done = std::move(done), failed = std::move(failed)] {
      // At most one callback runs; without a `failed` handler, a failure reaches `done` as an
      // empty path.
      if (!path && failed)
        failed();
      else if (done)
        done(path);
    });
  });
  return PermissionState::Granted;
#endif
}

bool DesktopDeviceServices::HasCamera() { return Webcam::FindCamera(videoDevices).has_value(); }

bool DesktopDeviceServices::HasPictures() {
  // An available chooser is enough, without scanning the disk.
  if (useZenity && FindOnPath("zenity")) return true;
  return !PicturesOnDisk().empty();
}

std::vector<std::string> DesktopDeviceServices::PicturesOnDisk() const {
  fs::path folder = picturesFolder;
  if (folder.empty()) {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    const char* home = std::getenv("HOME");
    // Used when no folder is configured: a non-empty XDG_PICTURES_DIR wins over Pictures under
    // HOME.
    folder = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : "") / "Pictures";
  }
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code forms keep unreadable folders from throwing; a missing folder gives an empty
  // list. The limit of 500 applies in directory order, before the sort.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end && files.size() < 500; it.increment(ec)) {
    // Depth counts from 0 inside the folder: a/b/c/x.png has depth 3 and is listed, while the
    // folder a/b/c/d, also at depth 3, is not entered.
    if (it.depth() > 2) it.disable_recursion_pending();
    if (it->is_regular_file(ec) && IsPictureFile(it->path())) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void DesktopDeviceServices::ChooseWithEngine(PathCallback done) {
  if (!dialogs.chooseFile) {
    std::lock_guard lock(resultMutex);
    results.push_back([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  dialogs.chooseFile(PicturesOnDisk(), std::move(done));
}

PermissionState DesktopDeviceServices::PickImage(int, PathCallback done) {
  if (!HasPermission(kStoragePermission)) {
    std::lock_guard lock(resultMutex);
    results.push_back([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return PermissionState::Denied;
  }
  // `zenity` holds one run, so a pick made while a chooser is open goes to the engine's own
  // dialog, as does each failure below.
  auto program = useZenity && !zenity ? FindOnPath("zenity") : std::nullopt;
  if (!program) {
    ChooseWithEngine(std::move(done));
    return PermissionState::Granted;
  }
  int pipeFds[2];
  // O_CLOEXEC closes both original ends in the child at exec; the duplicate made on its stdout
  // lacks the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    ChooseWithEngine(std::move(done));
    return PermissionState::Granted;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  // The arguments go to zenity as they are: no shell is involved.
  std::string filter = "Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG";
  std::vector<std::string> args{program->string(), "--file-selection", "--title=", "--file-filter=" + filter};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its write end so that reads can reach end of file once the child's copy
  // closes.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    ChooseWithEngine(std::move(done));
    return PermissionState::Granted;
  }
  // Lets Poll's read return at once when nothing has arrived, instead of stalling the frame.
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  zenity = std::make_unique<ZenityRun>();
  zenity->pid = pid;
  zenity->output = pipeFds[0];
  zenity->done = std::move(done);
  return PermissionState::Granted;
}

// [SECTION] Outward

void DesktopDeviceServices::Share(const std::string& subject, const std::string& text, const std::string& link) {
  // The link follows the text ("... GET IT AT - https://..."), separated by one space.
  std::string clip = text;
  // Text ending in "AT -" gains a space before the link; text already ending in whitespace gains
  // none, and empty text leaves the link alone.
  if (!clip.empty() && !link.empty() && !std::isspace(static_cast<unsigned char>(clip.back()))) clip += ' ';
  clip += link;
  bool copied = setClipboard && setClipboard(clip);
  Log::Message("Shared \"" + subject + "\" " + (copied ? "to the clipboard" : "nowhere (no clipboard)"));
  if (copied && dialogs.showNotice) dialogs.showNotice("Copied");
}

bool DesktopDeviceServices::OpenLink(const std::string& url) {
  // Checked before the hook, so a refused address never reaches it.
  if (!IsOpenableLink(url)) {
    Log::Error("Refused to open link: " + url);
    return false;
  }
  bool opened = openUrl && openUrl(url);
  if (opened)
    Log::Message("Opened link: " + url);
  else
    Log::Error("Could not open link: " + url);
  return opened;
}

bool DesktopDeviceServices::IsNetworkReachable(const std::string& url) { return Network::IsReachable(url); }

SafeArea DesktopDeviceServices::GetSafeArea(int screenWidth, int screenHeight) {
  // The whole screen counts as usable, with no insets.
  return SafeArea{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

void DesktopDeviceServices::Poll() {
  // The pipe is drained before the exit check, so a child blocked on a full pipe can go on. The
  // second drain takes what it wrote between the first one and its exit.
  if (zenity) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(zenity->output, buffer, sizeof buffer)) > 0) zenity->text.append(buffer, static_cast<size_t>(n));
    int status = 0;
    if (waitpid(zenity->pid, &status, WNOHANG) == zenity->pid) {
      while ((n = read(zenity->output, buffer, sizeof buffer)) > 0) zenity->text.append(buffer, static_cast<size_t>(n));
      close(zenity->output);
      // Empties `zenity` before the callback runs, so the callback may start another chooser.
      auto run = std::move(zenity);
      std::string path = run->text.substr(0, run->text.find('\n'));
      std::optional<std::string> chosen;
      std::error_code ec;
      // A cancelled dialog, an empty line or a path that is not a regular file all reach the
      // callback as no choice.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !path.empty() && fs::is_regular_file(path, ec))
        chosen = path;
      if (run->done) run->done(chosen);
    }
  }
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(resultMutex);
    // Swapped out under the lock but run without it: an action may make a request that takes
    // `resultMutex` again. Whatever it queues waits for the next Poll.
    ready.swap(results);
  }
  for (auto& action : ready) action();
}

}  // namespace engine
