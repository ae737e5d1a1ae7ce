/*
 * Checks the device services behind permissions, links, camera, gallery and sharing, in a desktop
 * and a scripted form. The desktop tests replace dialogs, link opener and clipboard with functions
 * that record calls and answer from a queue, so no window appears. Permission answers, camera
 * results and zenity's choice arrive through callbacks that run inside Poll, so a test has to poll
 * before it looks at them. Kept permission answers live in a file shared by all desktop instances,
 * which the fixture deletes around each test. The scripted services answer from queues that a test
 * fills in advance, and the last test covers how the current services are swapped and put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <thread>

#include "engine/device/DesktopDeviceServices.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

using engine::PermissionState;
namespace fs = std::filesystem;

namespace {

// Keeps the log quiet and lets a test look at the lines.
struct QuietLog {
  // Both members work through their lifetime: a QuietLog declared at the top of a test covers
  // everything up to its end.
  engine::ScopedLogEcho quiet;
  engine::LogCapture lines;
};

// Desktop services whose dialogs answer from a queue and whose outward calls are recorded.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file outlives a test. An answer left in it would make HasPermission true, or suppress a
    // question, in a test that expects a fresh start.
    engine::Files::Delete(engine::DesktopDeviceServices::kPermissionsFile);
    Wire(desktop);
  }
  void TearDown() override { engine::Files::Delete(engine::DesktopDeviceServices::kPermissionsFile); }
  // The functions set here capture the fixture, so d must not be used after the fixture is gone.
  void Wire(engine::DesktopDeviceServices& d) {
    d.dialogs.askPermission = [this](const std::string& question, auto answer) {
      questions.push_back(question);
      // Each question uses up one answer, and front() needs one to be there. A test must therefore
      // queue exactly as many answers as the questions it expects.
      PermissionState state = dialogAnswers.front();
      dialogAnswers.pop_front();
      answer(state);
    };
    d.openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    d.setClipboard = [this](const std::string& text) {
      clipboard = text;
      return true;
    };
    d.dialogs.showNotice = [this](const std::string& text) { notices.push_back(text); };
    // Keeps file choosing inside the replaced dialogs even on a machine that has zenity installed.
    d.useZenity = false;
  }
  // Asks and returns the answer, polling as the frame loop would.
  PermissionState Ask(engine::DesktopDeviceServices& d, const char* permission) {
    std::optional<PermissionState> got;
    // The callback only stores the answer; it runs in the Poll below, while got is still alive.
    d.RequestPermission(permission, [&](PermissionState s) { got = s; });
    d.Poll();
    EXPECT_TRUE(got);
    // A missing answer has already failed the test above, and Denied merely lets it go on without
    // reading an empty optional.
    return got.value_or(PermissionState::Denied);
  }

  engine::DesktopDeviceServices desktop;
  std::deque<PermissionState> dialogAnswers;
  std::vector<std::string> questions, opened, notices;
  std::string clipboard;
};

}  // namespace

TEST(Links, OnlyWebAndStoreLinksAreOpenable) {
  // The scheme is compared without regard to case, and the two store schemes are accepted beside
  // http and https.
  for (const char* ok : {"https://example.com/privacy", "http://example.com", "HTTPS://EXAMPLE.COM/x?y=1#z",
                         "market://details?id=a.b", "itms-apps://itunes.apple.com/app/id1"})
    EXPECT_TRUE(engine::IsOpenableLink(ok)) << ok;
  // Besides foreign schemes these cover a link with nothing after the slashes, a single slash, no
  // scheme at all, white space at the start, middle or end, and an @ before the host.
  for (const char* bad :
       {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "intent://x#Intent;end", "https://",
        "http:/example.com", "example.com", " https://example.com", "https://exa mple.com", "https://example.com/\n",
        "https://@evil", "market:", "", "ftp://example.com", "mailto:a@b.c"})
    EXPECT_FALSE(engine::IsOpenableLink(bad)) << bad;
}

TEST_F(DesktopTest, LinkOpenerRefusesAndLogs) {
  QuietLog log;
  EXPECT_FALSE(desktop.OpenLink("file:///etc/passwd"));
  EXPECT_FALSE(desktop.OpenLink("javascript:alert(1)"));
  // Refusing has to happen before the opener is called, as the opener would accept whatever it is
  // given.
  EXPECT_TRUE(opened.empty()) << "a refused link reached the opener";
  EXPECT_EQ(log.lines.Errors().size(), 2u);
  EXPECT_TRUE(log.lines.Contains("Refused to open link: file:///etc/passwd"));

  EXPECT_TRUE(desktop.OpenLink("market://details?id=a.b"));
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=a.b"});
  EXPECT_TRUE(log.lines.Contains("Opened link: market://details?id=a.b"));

  // A valid link can still fail in the opener. That result is passed on as false and logged with
  // its own message.
  desktop.openUrl = [](const std::string&) { return false; };  // the opener failed
  EXPECT_FALSE(desktop.OpenLink("https://example.com"));
  EXPECT_TRUE(log.lines.Contains("Could not open link"));
}

TEST_F(DesktopTest, PermissionAnswersAreKeptAndDeniedForGoodIsNotAskedAgain) {
  QuietLog log;
  // Three answers for three questions: two about the camera and one about storage.
  dialogAnswers = {PermissionState::Denied, PermissionState::Granted, PermissionState::DeniedForGood};
  EXPECT_FALSE(desktop.HasPermission(engine::kCameraPermission));
  EXPECT_EQ(Ask(desktop, engine::kCameraPermission), PermissionState::Denied);
  EXPECT_FALSE(desktop.HasPermission(engine::kCameraPermission));
  // A plain Denied is not final, so the same permission leads to a second question and can still
  // be granted.
  EXPECT_EQ(Ask(desktop, engine::kCameraPermission), PermissionState::Granted);  // asked again
  EXPECT_EQ(questions.size(), 2u);

  // This instance is not wired to any dialog, so its answer can only come from the file that
  // desktop wrote.
  engine::DesktopDeviceServices later;  // a new run reads the kept answer
  EXPECT_TRUE(later.HasPermission(engine::kCameraPermission));
  EXPECT_FALSE(later.HasPermission(engine::kStoragePermission));

  EXPECT_EQ(Ask(desktop, engine::kStoragePermission), PermissionState::DeniedForGood);
  // The answer queue is empty by now. The reply has to come from the kept answer, and the callback
  // must still run.
  EXPECT_EQ(Ask(desktop, engine::kStoragePermission), PermissionState::DeniedForGood);
  EXPECT_EQ(questions.size(), 3u) << "denied for good must not ask again";
  // There is one entry per permission: the camera's Granted took the place of its earlier Denied,
  // and storage is the other.
  EXPECT_EQ(desktop.KeptAnswers().size(), 2u);

  // The settings page resets the kept answers.
  bool shown = false;
  // The page is handed a function that clears the answers, and calling it stands for the user
  // pressing reset.
  desktop.dialogs.showSettings = [&](std::function<void()> reset) {
    shown = true;
    reset();
  };
  desktop.OpenAppSettings();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(desktop.HasPermission(engine::kCameraPermission));
  dialogAnswers = {PermissionState::Granted};
  // After the reset even a permission denied for good is asked again, which makes this the fourth
  // question.
  EXPECT_EQ(Ask(desktop, engine::kStoragePermission), PermissionState::Granted);
  EXPECT_EQ(questions.size(), 4u);
}

TEST_F(DesktopTest, WithoutADialogOrWithADamagedFileTheAnswerIsDenied) {
  QuietLog log;
  // No dialog is wired to this instance, and without zenity nobody can be asked, so the request
  // must end as Denied instead of staying open.
  engine::DesktopDeviceServices bare;
  bare.useZenity = false;
  std::optional<PermissionState> got;
  bare.RequestPermission(engine::kCameraPermission, [&](PermissionState s) { got = s; });
  EXPECT_FALSE(got) << "answers arrive inside Poll";
  bare.Poll();
  EXPECT_EQ(got, PermissionState::Denied);

  // The JSON breaks off after the colon, as a half-written file would. It must count as no
  // permission and be reported in the log.
  engine::Files::WriteText(engine::DesktopDeviceServices::kPermissionsFile, "{\"android.permission.CAMERA\": ");
  EXPECT_FALSE(bare.HasPermission(engine::kCameraPermission));
  EXPECT_TRUE(log.lines.Contains("damaged"));

  // A file that cannot be read at all (a folder in its place) is no answer either, and no crash.
  engine::Files::Delete(engine::DesktopDeviceServices::kPermissionsFile);
  // Creating a folder x below the file's path turns the path itself into a folder, which makes
  // reading it fail.
  ASSERT_TRUE(engine::Files::CreateFolder(std::string(engine::DesktopDeviceServices::kPermissionsFile) + "/x"));
  EXPECT_FALSE(bare.HasPermission(engine::kCameraPermission));
  EXPECT_TRUE(bare.KeptAnswers().empty());
  EXPECT_TRUE(log.lines.Contains("Cannot read"));
}

// Without the permission: nothing, as a cancel. A webcam gone since the button was tapped (or
// one that gives no frame): the failure action, so the player is shown the camera failed.
TEST_F(DesktopTest, CameraWithoutPermissionGivesNothingAndAMissingWebcamFails) {
  QuietLog log;
  // An entry without a value means that the callback ran and brought no picture, which differs
  // from the callback not having run.
  std::vector<std::optional<std::string>> results;
  int failures = 0;
  auto record = [&](std::optional<std::string> path) { results.push_back(path); };
  auto failed = [&] { ++failures; };
  // The return value tells only the state of the permission. The empty result arrives through
  // record and leaves failed untouched.
  EXPECT_EQ(desktop.TakePicture(1024, record, failed), PermissionState::Denied);
  desktop.Poll();

  dialogAnswers = {PermissionState::Granted};
  Ask(desktop, engine::kCameraPermission);
  // An empty folder takes the place of the system's device folder, so no webcam is found whatever
  // the machine has.
  fs::path noDevices = engine::Files::Resolve("no-devices");
  fs::create_directories(noDevices);
  desktop.videoDevices = noDevices;
  EXPECT_EQ(desktop.TakePicture(1024, record, failed), PermissionState::Granted);
  // The outcome comes at an unknown later moment, so the test polls until it arrives and gives up
  // after ten seconds.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (failures == 0 && std::chrono::steady_clock::now() < guard) {
    desktop.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(failures, 1);
  // The single entry is still the one from the denied attempt: with a failure action given, record
  // is not called as well.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::nullopt);
  // Without a failure action the answer is nothing, as before.
  EXPECT_EQ(desktop.TakePicture(1024, record, {}), PermissionState::Granted);
  guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (results.size() < 2 && std::chrono::steady_clock::now() < guard) {
    desktop.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], std::nullopt);
}

TEST_F(DesktopTest, GalleryOffersOnlyPicturesFromThePicturesFolder) {
  QuietLog log;
  fs::path pictures = engine::Files::Resolve("Pictures");
  fs::create_directories(pictures / "holiday");
  // The set mixes an upper-case ending, a file that is no picture and a picture in a subfolder.
  // b.JPG is written first, so the order expected below is not the order of creation.
  for (const char* name : {"b.JPG", "a.png", "notes.txt", "holiday/c.jpeg"})
    engine::Files::WriteText(pictures / name, "x");
  desktop.picturesFolder = pictures;
  std::vector<std::string> offered;
  // Picks the first file offered, so the order of the list decides the result.
  desktop.dialogs.chooseFile = [&](std::vector<std::string> files, auto chosen) {
    offered = files;
    chosen(files.front());
  };
  dialogAnswers = {PermissionState::Granted};
  Ask(desktop, engine::kStoragePermission);
  std::optional<std::string> picked;
  EXPECT_EQ(desktop.PickImage(1024, [&](std::optional<std::string> p) { picked = p; }), PermissionState::Granted);
  EXPECT_EQ(offered, (std::vector<std::string>{(pictures / "a.png").string(), (pictures / "b.JPG").string(),
                                               (pictures / "holiday/c.jpeg").string()}));
  // No Poll comes before this check: with the replaced dialog the choice is delivered before
  // PickImage returns.
  EXPECT_EQ(picked, (pictures / "a.png").string());
  fs::remove_all(pictures);
}

// A stand-in zenity on PATH answers with a picture (or cancels) and writes down its arguments.
TEST_F(DesktopTest, GalleryUsesZenityWhereInstalled) {
  fs::path bin = engine::Files::Resolve("fake-bin");
  fs::create_directories(bin);
  // The space in the name shows whether the path comes back in one piece.
  fs::path picture = engine::Files::Resolve("chosen photo.jpg");
  engine::Files::WriteText(picture, "jpeg");
  // The script writes its arguments, one a line, to args beside itself. It then exits with 1 if a
  // file named cancel exists there, and otherwise prints the picture's path.
  engine::Files::WriteText(bin / "zenity",
                           "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                           "[ -f \"$(dirname \"$0\")/cancel\" ] && exit 1\necho '" +
                               picture.string() + "'\n");
  fs::permissions(bin / "zenity", fs::perms::owner_all);
  std::string savedPath = std::getenv("PATH");
  // The folder goes in front, so this zenity is found before an installed one. The rest of PATH
  // stays, because the script itself needs dirname.
  setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

  dialogAnswers = {PermissionState::Granted};
  Ask(desktop, engine::kStoragePermission);
  desktop.useZenity = true;
  auto pick = [&] {
    // The outer optional tells whether an answer came at all, the inner one whether it was a path
    // or a cancel. A single optional could not tell a cancel from still waiting.
    std::optional<std::optional<std::string>> result;
    desktop.PickImage(1024, [&](std::optional<std::string> p) { result = p; });
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < guard) {
      desktop.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(result) << "zenity's answer never arrived";
    return result.value_or(std::nullopt);
  };
  // echo ends its output with a newline, so an exact match also shows that it is taken off the
  // path.
  EXPECT_EQ(pick(), picture.string());
  // The test's title is empty, yet it is still passed as an argument. The filter is one argument
  // although it contains spaces.
  EXPECT_EQ(engine::Files::ReadText(bin / "args"),
            "--file-selection\n--title=\n--file-filter=Pictures | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG\n");
  engine::Files::WriteText(bin / "cancel", "");
  // With the cancel file in place the script exits with 1 and prints nothing, which must arrive as
  // an answer without a path.
  EXPECT_EQ(pick(), std::nullopt);
  setenv("PATH", savedPath.c_str(), 1);
  fs::remove_all(bin);
}

TEST_F(DesktopTest, ShareCopiesTextAndLinkThenConfirms) {
  QuietLog log;
  desktop.Share("Puzzle Box", "TRY THIS GAME - ", "https://example.com/app");
  // The text already ends in a space, so the link follows directly. Below, Play has none and gets
  // one added. The title is not copied in either case.
  EXPECT_EQ(clipboard, "TRY THIS GAME - https://example.com/app");
  desktop.Share("Puzzle Box", "Play", "https://example.com/app");
  EXPECT_EQ(clipboard, "Play https://example.com/app");
  EXPECT_EQ(notices, (std::vector<std::string>{"Copied", "Copied"}));
}

TEST(ScriptedDevice, AnswersFromItsQueuesAndRecordsTheCalls) {
  engine::ScriptedDeviceServices device;
  device.permissionAnswers = {PermissionState::Granted, PermissionState::Denied, PermissionState::DeniedForGood};
  std::vector<PermissionState> answers;
  auto record = [&](PermissionState s) { answers.push_back(s); };
  device.RequestPermission(engine::kCameraPermission, record);
  EXPECT_TRUE(device.HasPermission(engine::kCameraPermission));
  device.RequestPermission(engine::kCameraPermission, record);
  // The latest answer counts: the Denied that was just taken from the queue replaces the earlier
  // Granted.
  EXPECT_FALSE(device.HasPermission(engine::kCameraPermission));
  device.RequestPermission(engine::kStoragePermission, record);
  device.RequestPermission(engine::kStoragePermission, record);  // queue empty: Denied
  EXPECT_EQ(answers, (std::vector<PermissionState>{PermissionState::Granted, PermissionState::Denied,
                                                   PermissionState::DeniedForGood, PermissionState::Denied}));
  EXPECT_TRUE(device.Asked("RequestPermission android.permission.READ_EXTERNAL_STORAGE"));
  EXPECT_EQ(device.calls.front(), "RequestPermission android.permission.CAMERA");
}

TEST(ScriptedDevice, DeferredAnswersWaitForTheFrame) {
  engine::ScriptedDeviceServices device;
  device.deferAnswers = true;
  device.permissionAnswers = {PermissionState::Granted};
  // Camera and gallery draw from this one queue in the order of the calls, so TakePicture gets the
  // cat and PickImage the empty entry, which stands for a cancel.
  device.pictures = {std::string("/photos/cat.jpg"), std::nullopt};
  std::optional<PermissionState> answer;
  std::vector<std::optional<std::string>> paths;
  device.RequestPermission(engine::kCameraPermission, [&](PermissionState s) { answer = s; });
  // The Granted is still held back at this point, so the call reports Denied, yet it takes its
  // picture from the queue all the same.
  EXPECT_EQ(device.TakePicture(1024, [&](auto p) { paths.push_back(p); }, {}), PermissionState::Denied);
  device.PickImage(1024, [&](auto p) { paths.push_back(p); });
  EXPECT_FALSE(answer);
  EXPECT_TRUE(paths.empty());
  // Delivers the permission answer and both picture results, and returns how many there were.
  EXPECT_EQ(device.DeliverAnswers(), 3);
  EXPECT_EQ(answer, PermissionState::Granted);
  EXPECT_EQ(paths, (std::vector<std::optional<std::string>>{std::string("/photos/cat.jpg"), std::nullopt}));
  EXPECT_TRUE(device.Asked("TakePicture 1024"));
  EXPECT_TRUE(device.Asked("PickImage 1024"));
}

TEST(ScriptedDevice, LinksSharesAndTheCurrentServices) {
  QuietLog log;
  engine::ScriptedDeviceServices device;
  // The scripted services apply the same link rules as the desktop ones, and a refused link is not
  // recorded.
  EXPECT_FALSE(device.OpenLink("javascript:alert(1)"));
  EXPECT_TRUE(device.OpenLink("https://example.com/terms"));
  EXPECT_EQ(device.openedLinks, std::vector<std::string>{"https://example.com/terms"});
  device.Share("Title", "text", "https://x.org");
  EXPECT_EQ(device.shared, std::vector<std::string>{"Title|text|https://x.org"});
  EXPECT_EQ(device.GetSafeArea(800, 600), (engine::SafeArea{0, 0, 800, 600}));

  engine::DeviceServices* desktop = &engine::DeviceServices::Current();
  engine::DeviceServices::SetCurrent(&device);
  EXPECT_EQ(&engine::DeviceServices::Current(), &device);
  // Setting null brings back the services that were current at the start, so device is no longer
  // referred to.
  engine::DeviceServices::SetCurrent(nullptr);
  EXPECT_EQ(&engine::DeviceServices::Current(), desktop);

  // Scoped: nested scopes each put back the services that were current before them.
  engine::ScriptedDeviceServices inner;
  {
    // The scope makes device current and remembers what was there before, so the inner scope
    // returns to device and this one to the desktop services.
    engine::ScopedDeviceServices outerScope{device};
    {
      engine::ScopedDeviceServices innerScope{inner};
      EXPECT_EQ(&engine::DeviceServices::Current(), &inner);
    }
    EXPECT_EQ(&engine::DeviceServices::Current(), &device);
  }
  EXPECT_EQ(&engine::DeviceServices::Current(), desktop);
}
