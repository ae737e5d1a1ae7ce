// The photo pop-up and the permission pop-up over a stand-in level grid, with scripted device
// services: the permission flow, storing a photo as the next picture of the photos folder,
// the memory clean of every third request, and the cases that store nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/DownloadManager.h"
#include "core/RefusalSign.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/jpeg_test_files.h"
#include "family/GrownUpPopup.h"
#include "photo/GalleryCameraView.h"
#include "photo/PermissionView.h"
#include "views/screen_fixture.h"

namespace {

using engine::PermissionState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scripted device records a request as "RequestPermission " followed by this string, which is
// what the tests search for.
const char* const kCamera = engine::kCameraPermission;
const char* const kStorage = engine::kStoragePermission;

// Each test begins with the photo pop-up open over the level grid, in photos mode and with no
// photos folder on disk. A test scripts the device's permissions and pictures, taps a button and
// then reads the traces: calls to the device, log lines, files in the folder and the journal of
// the grid below. With deferAnswers set, an answer waits for DeliverAnswers, which leaves room to
// change something in between.
class PhotoImportTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The folder is real and outlives the process, so a run that stopped early could leave a count
    // that shifts the numbers of new photos.
    engine::Files::Delete(DownloadManager::ModeFolder(PHOTOS));
    Start({{LEVEL, FULL, "Level"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* object = canvas.CreateChild("GalleryCamera");
      photo = object->AddComponent<GalleryCameraView>();
      photo->_cameraButton = AddButton(*object, "Camera");
      photo->_galleryButton = AddButton(*object, "Gallery");
      photo->_closeButton = AddButton(*object, "Close");
      // Pairs each button with the address of the field for its sign, so one body fills both.
      // Separate signs let a test see which button was refused.
      for (auto [button, sign] : {std::pair{photo->_cameraButton, &photo->_cameraRefusal},
                                  std::pair{photo->_galleryButton, &photo->_galleryRefusal}}) {
        *sign = button->gameObject()->AddComponent<RefusalSign>();
        (*sign)->_mark = button->gameObject()->CreateChild("RefusalMark");
        (*sign)->_mark->SetActive(false);
      }
      screens.push_back(photo);

      engine::GameObject* permissionObject = canvas.CreateChild("Permission");
      permission = permissionObject->AddComponent<PermissionView>();
      permission->_playButton = AddButton(*permissionObject, "Play");
      permission->_closeButton = AddButton(*permissionObject, "Close");
      permission->_accessDeniedText = AddText(*permissionObject, "AccessDenied");
      permission->_pressPlayText = AddText(*permissionObject, "PressPlay");
      permission->_allowCameraText = AddText(*permissionObject, "AllowCamera");
      permission->_allowStorageText = AddText(*permissionObject, "AllowStorage");
      screens.push_back(permission);

      engine::GameObject* gate = canvas.CreateChild("Gate");
      gate->AddComponent<GrownUpPopup>();
      gatePanel = gate->CreateChild("Panel");
      // Hidden at the start, so an active panel means that the gate was asked.
      gatePanel->SetActive(false);
    });
    GameManager::Instance->grownUpPanel = gatePanel;
    // The permission test compares the exact English wording, so the texts must be loaded first.
    GameManager::local->LoadLocalizedText("english.json");
    // Set before the grid is opened, so that it opens in photos mode.
    GameManager::level->CurrentMode = PHOTOS;
    // Stores how many device calls had been made at the moment of each clean. That number places
    // the clean in the order of calls: a value of 4 means it ran after the fourth call and before
    // the fifth.
    GameManager::Instance->AddResourceReleaser([this] { cleans.push_back(device.calls.size()); });
    OpenFull(LEVEL);
    OpenPhoto();
  }
  void TearDown() override {
    engine::Files::Delete(DownloadManager::ModeFolder(PHOTOS));
    // remove_all also takes the directory that one test creates, and a path where nothing was ever
    // written is no error.
    for (const std::string& file : files) std::filesystem::remove_all(file);
    ScreenTest::TearDown();
  }

  void OpenPhoto() {
    GameManager::view->LoadView(GALLERY_CAMERA);
    Frames(1);
    // Drops the entries made by opening, so later journal checks see only what the test caused.
    TakeJournal();
  }
  // Taps the camera (true) or the gallery (false) button.
  void Tap(bool camera) { (camera ? photo->_cameraButton : photo->_galleryButton)->onClick.Invoke(); }
  AView* Current() const { return GameManager::view->CurrentView(); }

  // The path is noted for removal before anything exists there, so the caller may make a file, a
  // folder or nothing at all.
  std::string TempPath(const std::string& name) {
    std::string path = (engine::Files::DataFolder() / ("photo-test-" + name)).string();
    files.push_back(path);
    return path;
  }
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = TempPath(name);
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A PNG of one colour, as the camera or the gallery could give back.
  std::string PictureFile(const std::string& name, int width, int height, engine::Color32 colour) {
    auto picture = engine::Texture::Create(width, height);
    picture->Fill(colour);
    const std::string path = TempPath(name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(engine::ImageCodec::SavePng(*picture, path));
    return path;
  }
  // Photos are numbered from 1, so photo 3 is "3.png" and lands in slot 2 of the loaded array.
  static std::string PhotoFile(const std::string& name) { return DownloadManager::ModeFolder(PHOTOS) + name; }
  // The count is kept in "0.txt". "none" tells a missing file from a stored count of 0.
  static std::string CountText() { return engine::Files::ReadText(PhotoFile("0.txt")).value_or("none"); }

  GalleryCameraView* photo = nullptr;
  PermissionView* permission = nullptr;
  engine::GameObject* gatePanel = nullptr;
  std::vector<std::size_t> cleans;  // calls made to the device before each memory clean
  std::vector<std::string> files;
};

// A 4000 × 3000 camera photo of the sensor's rows as stored (red left half, blue right half),
// tagged to be turned a quarter clockwise: upright it is 3000 × 4000, red on top.
std::vector<std::uint8_t> SidewaysCameraPhoto() {
  // The surface holds the rows as the sensor gives them, wider than high. Only the orientation tag
  // says how to turn them, so a reader that ignores it would see red on the left instead of on
  // top.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4000, 3000, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 2000, 3000}, right{2000, 0, 2000, 3000};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 220, 30, 30, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 30, 30, 220, 255));
  std::vector<std::uint8_t> jpeg = testjpeg::JpegOfSurface(s, 80);
  // The JPEG bytes are already a separate vector, so the surface can go before the tag is added.
  SDL_FreeSurface(s);
  // Orientation 6 in EXIF asks for a quarter turn clockwise, which brings the left edge to the
  // top.
  return testjpeg::WithOrientation(jpeg, 6);
}

// Runs the same flow for the camera and the gallery. The user taps once: the grant must carry the
// tap on to the device without a second press.
TEST_F(PhotoImportTest, TheTapThatAskedForThePermissionGoesOnOnceItIsGranted) {
  struct Case {
    bool camera;
    const char* permission;
    const char* open;
    const char* click;
    const char* check;
  };
  for (Case c : {Case{true, kCamera, "TakePicture 1024", "Camera Button Click", "Check Permission Camera"},
                 Case{false, kStorage, "PickImage 1024", "Gallery Button Click", "Check Permission Storage"}}) {
    SCOPED_TRACE(c.permission);
    // Both rounds share one device, and Asked would also find calls from the round before.
    device.calls.clear();
    device.deferAnswers = true;  // the system dialog answers on a later frame
    device.permissionAnswers = {PermissionState::Granted};
    engine::LogCapture log;
    Tap(c.camera);
    EXPECT_TRUE(device.Asked(std::string("RequestPermission ") + c.permission));
    EXPECT_FALSE(device.Asked(c.open));
    // The grant, then the camera or the gallery that it opened at once, which gives nothing.
    EXPECT_EQ(device.DeliverAnswers(), 2);
    // The request made while the grant was being delivered was answered in the same delivery,
    // which is why two answers were counted.
    EXPECT_TRUE(device.Asked(c.open));
    // The whole list is compared, so the order matters as well: the request comes before the check
    // that reports the grant, and nothing else is logged.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{c.click, "Requesting permission", c.check, "Permission result: Granted"}));
    // Nothing came back: nothing stored, the pop-up stays.
    EXPECT_EQ(Current(), photo);
    EXPECT_FALSE(engine::Files::Exists(PhotoFile("0.txt")));
    // From here answers come during the tap itself, so the second tap needs no delivery.
    device.deferAnswers = false;

    // Later taps go straight on.
    log.Clear();
    Tap(c.camera);
    // With the permission held, the "Requesting permission" line must be gone.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{c.click, c.check, "Permission result: Granted"}));
  }
}

TEST_F(PhotoImportTest, APermissionGrantedAfterThePopUpClosedOpensNothing) {
  // Deferring opens the gap between the tap and the grant in which the pop-up is closed. The grant
  // then arrives at a closed pop-up and must not start the camera.
  device.deferAnswers = true;
  device.permissionAnswers = {PermissionState::Granted};
  Tap(true);
  photo->CloseButton_Clicked();
  device.DeliverAnswers();
  EXPECT_FALSE(device.Asked("TakePicture 1024"));
  EXPECT_EQ(Current(), standInViews[0]);
}

TEST_F(PhotoImportTest, ARefusedTapShowsItsSignOnItsButtonAndAsksNothingOfTheDevice) {
  struct Case {
    const char* what;
    bool camera;
    bool cameraPresent, picturesPresent;
    int photosStored;
  };
  const Case cases[] = {
      {"no camera", true, false, true, 0},
      {"no pictures to choose from", false, true, false, 0},
      {"a full folder, camera", true, true, true, DownloadManager::kTextureSlots},
      {"a full folder, gallery", false, true, true, DownloadManager::kTextureSlots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device.calls.clear();
    // Both permissions are granted, so a refusal can only come from the reason named in the case.
    device.granted = {kCamera, kStorage};
    device.cameraPresent = c.cameraPresent;
    device.picturesPresent = c.picturesPresent;
    // Only the count is written. The folder counts as full by its number, without any pictures in
    // it.
    if (c.photosStored) GameManager::download->SaveImageCountToDisk(c.photosStored, PHOTOS);
    // A picture is ready to be returned, so a request that slipped through would change the stored
    // count.
    device.pictures = {PictureFile("refused.png", 30, 30, {9, 9, 9, 255})};
    RefusalSign* sign = c.camera ? photo->_cameraRefusal : photo->_galleryRefusal;
    RefusalSign* other = c.camera ? photo->_galleryRefusal : photo->_cameraRefusal;
    // Each sign is used in two of the cases, so the count is compared with its value before the
    // tap and not with 1.
    const int before = sign->ShownCount();
    engine::LogCapture log;
    Tap(c.camera);
    EXPECT_TRUE(log.Contains(std::string("Photo refused: ") + (c.photosStored ? "the photo folder is full"
                                                               : c.camera     ? "there is no camera"
                                                                          : "there are no pictures to choose from")));
    EXPECT_EQ(sign->ShownCount(), before + 1);
    EXPECT_TRUE(sign->IsShowing());
    EXPECT_FALSE(other->IsShowing());
    EXPECT_FALSE(device.Asked("TakePicture 1024"));
    EXPECT_FALSE(device.Asked("PickImage 1024"));
    EXPECT_EQ(Current(), photo);
    EXPECT_EQ(CountText(), c.photosStored ? std::to_string(c.photosStored) : "none");
    // 1.3 s, by which time the sign has gone by itself.
    Frames(13);
    EXPECT_FALSE(sign->IsShowing());
    // Keeps the rounds independent: a count left from a full folder would give the next case
    // another reason to be refused.
    engine::Files::Delete(DownloadManager::ModeFolder(PHOTOS));
  }
}

// The tap starts with room in the folder and the folder fills while the picture is on its way. The
// limit therefore has to hold when the picture arrives, not only when the button is pressed.
TEST_F(PhotoImportTest, APhotoReturningToAFolderThatFilledMeanwhileIsRefused) {
  device.granted = {kStorage};
  device.deferAnswers = true;
  device.pictures = {PictureFile("late.png", 30, 30, {9, 9, 9, 255})};
  Tap(false);
  GameManager::download->SaveImageCountToDisk(DownloadManager::kTextureSlots, PHOTOS);
  device.DeliverAnswers();
  EXPECT_TRUE(photo->_galleryRefusal->IsShowing());
  EXPECT_EQ(CountText(), std::to_string(DownloadManager::kTextureSlots));
  EXPECT_FALSE(engine::Files::Exists(PhotoFile("81.png")));
  EXPECT_EQ(Current(), photo);
}

// The number of rows and of columns of the stored picture that hold a dark pixel.
std::pair<int, int> DarkExtent(const engine::Texture& stored) {
  int rows = 0, columns = 0;
  for (int y = 0; y < stored.Height(); ++y) {
    bool dark = false;
    // The threshold of 100 lies between the square's 20 and the background's 240, so a blended
    // edge pixel falls to one side or the other. The scan of a row ends at its first dark pixel.
    for (int x = 0; x < stored.Width() && !dark; ++x) dark = stored.GetPixel(x, y).r < 100;
    // The bool adds 1 for a row with a dark pixel and 0 otherwise. For one solid rectangle the sum
    // is its height.
    rows += dark;
  }
  for (int x = 0; x < stored.Width(); ++x) {
    bool dark = false;
    for (int y = 0; y < stored.Height() && !dark; ++y) dark = stored.GetPixel(x, y).r < 100;
    columns += dark;
  }
  // Columns come first, then rows; the caller unpacks them in that order.
  return {columns, rows};
}

// To fill 650 × 600 without distortion the larger of the two scales is used and the rest is cut.
// For 2000 × 1000 these are 0.325 and 0.6, so the square of 400 becomes 240 × 240. Stretching each
// side on its own would give 130 × 240 and fail the comparison of rows and columns.
TEST_F(PhotoImportTest, APhotoKeepsItsProportionsCutAroundItsCentre) {
  // A dark square in the middle of a light picture stays a square, whole, in the middle.
  struct Case {
    int width, height, side;
  };
  int stored = 0;
  // A wide and a tall picture, one that already has the stored size, and one narrower than the
  // frame that must be enlarged.
  for (Case c : {Case{2000, 1000, 400}, Case{1000, 2000, 400}, Case{650, 600, 200}, Case{300, 900, 120}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto picture = engine::Texture::Create(c.width, c.height);
    picture->Fill({240, 240, 240, 255});
    // Half-open ranges around the centre: for 2000 × 1000 with a side of 400, rows 300 to 699 and
    // columns 800 to 1199.
    for (int y = (c.height - c.side) / 2; y < (c.height + c.side) / 2; ++y)
      for (int x = (c.width - c.side) / 2; x < (c.width + c.side) / 2; ++x) picture->SetPixel(x, y, {20, 20, 20, 255});
    const std::string path = TempPath("square-" + std::to_string(stored) + ".png");
    ASSERT_TRUE(engine::ImageCodec::SavePng(*picture, path));
    device.granted = {kStorage};
    device.pictures = {path};
    // Storing a photo closes the pop-up, so every round opens it again.
    OpenPhoto();
    Tap(false);
    // The folder is kept between rounds, so the count grows by one each time. The increment here
    // also gives the number of the file loaded next.
    ASSERT_EQ(CountText(), std::to_string(++stored));
    auto file = engine::ImageCodec::LoadFile(PhotoFile(std::to_string(stored) + ".png"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Width(), 650);
    EXPECT_EQ(file->Height(), 600);
    const auto [columns, rows] = DarkExtent(*file);
    EXPECT_GT(rows, 100);
    // Three pixels of tolerance leave room for blending along the edges of the resampled square.
    EXPECT_NEAR(columns, rows, 3) << "the square stays square";
    EXPECT_LT(file->GetPixel(325, 300).r, 100) << "in the middle";
    // A light corner rules out a picture fitted into the frame with dark bars around it.
    EXPECT_GT(file->GetPixel(5, 5).r, 200);
  }
}

TEST_F(PhotoImportTest, APictureBeyondTheDecodersLimitsIsScaledDownNotRefused) {
  // Over the size limit, or over the pixel budget of a whole decode: either way the picture is
  // read, resampled to its own shape at most 1024 on its longer side, and stored.
  const int width = engine::ImageCodec::MaxWidth(), height = engine::ImageCodec::MaxHeight();
  // The codec's limits are static and shared by the whole program, so the present values are kept
  // to be put back at the end.
  const std::int64_t budget = engine::ImageCodec::PixelBudget();
  struct Case {
    const char* limit;
    int maxWidth, maxHeight;
    std::int64_t pixels;
  };
  int stored = 0;
  // Each case tightens one limit and leaves the other as it was. The picture of 1600 × 1200 is
  // over 1000 on both sides in the first, and its 1,920,000 pixels are over the budget of
  // 1,000,000 in the second.
  for (Case c : {Case{"size limit", 1000, 1000, budget}, Case{"pixel budget", width, height, 1'000'000}}) {
    SCOPED_TRACE(c.limit);
    engine::ImageCodec::SetSizeLimit(c.maxWidth, c.maxHeight);
    engine::ImageCodec::SetPixelBudget(c.pixels);
    const std::string path = PictureFile("big-" + std::to_string(stored) + ".png", 1600, 1200, {200, 40, 40, 255});
    // Called directly to see the size before the cut to 650 × 600. The longer side goes from 1600
    // to 1024, a factor of 0.64, and 1200 × 0.64 gives 768.
    auto loaded = GalleryCameraView::LoadPicture(path, GalleryCameraView::kMaxSize);
    EXPECT_EQ(engine::ImageCodec::MaxWidth(), c.maxWidth) << "the limit is back for every other picture";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 1024);
    EXPECT_EQ(loaded->Height(), 768);
    // Resampling a picture of one colour must give exactly that colour, so no tolerance is needed.
    EXPECT_EQ(loaded->GetPixel(500, 400), (engine::Color32{200, 40, 40, 255}));
    device.granted = {kStorage};
    device.pictures = {path};
    // The same file then goes through the whole pop-up, to show that it is stored and not only
    // loadable.
    OpenPhoto();
    Tap(false);
    EXPECT_EQ(CountText(), std::to_string(++stored));
  }
  // Later tests in the same program decode with these limits too.
  engine::ImageCodec::SetSizeLimit(width, height);
  engine::ImageCodec::SetPixelBudget(budget);
}

TEST_F(PhotoImportTest, PlainRefusalAsksAgainAndRefusalForGoodOpensThePermissionPopUp) {
  for (bool camera : {true, false}) {
    const char* name = camera ? kCamera : kStorage;
    SCOPED_TRACE(name);
    device.calls.clear();
    // Two answers for two taps: a plain refusal first, then one for good.
    device.permissionAnswers = {PermissionState::Denied, PermissionState::DeniedForGood};
    Tap(camera);
    EXPECT_EQ(Current(), photo);  // a plain refusal: no message, nothing changes
    // The capture starts after the first tap, so the "Dont ask" line it finds belongs to the
    // second.
    engine::LogCapture log;
    Tap(camera);
    // Two requests show that a plain refusal does not keep the next tap from asking again.
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), std::string("RequestPermission ") + name), 2);
    EXPECT_TRUE(log.Contains(std::string("Dont ask ") + name));
    // ASSERT, because the checks below read the texts of this pop-up and press its buttons.
    ASSERT_EQ(Current(), permission);
    EXPECT_EQ(permission->_accessDeniedText->text, "Access denied");
    EXPECT_EQ(permission->_pressPlayText->text, "Please go to Settings");
    EXPECT_EQ(permission->_allowCameraText->text, "1. Allow the camera");
    EXPECT_EQ(permission->_allowStorageText->text, "2. Allow photos and files");
    for (engine::Text* text : {permission->_accessDeniedText, permission->_pressPlayText, permission->_allowCameraText,
                               permission->_allowStorageText})
      EXPECT_EQ(text->font, latin);

    // Settings asks the parental gate, then opens the app's page and returns to the photo
    // pop-up; close just returns.
    (camera ? permission->_playButton : permission->_closeButton)->onClick.Invoke();
    // Holds in both rounds at this point: one has only reached the gate, the other has only closed
    // the pop-up.
    EXPECT_FALSE(device.Asked("OpenAppSettings"));
    // The camera round presses the play button and the storage round the close button, so the gate
    // shows in the first alone.
    EXPECT_EQ(gatePanel->ActiveSelf(), camera);
    if (camera) {
      EXPECT_EQ(Current(), permission) << "the pop-up waits for the gate";
      // The test fires the gate's callback itself, so nobody has to answer the question. It also
      // hides the panel by hand, because the next round expects the gate to be shut.
      GrownUpPopup::instance->onParentAccess();  // the right answer
      gatePanel->SetActive(false);
    }
    EXPECT_EQ(device.Asked("OpenAppSettings"), camera);
    EXPECT_EQ(Current(), photo);
    EXPECT_FALSE(permission->gameObject()->ActiveSelf());
  }
}

TEST_F(PhotoImportTest, ACameraPhotoIsStoredUprightAs650By600AndTheGridReloads) {
  device.granted = {kCamera};
  // Two photos are there already, only one of them still on disk.
  GameManager::download->SaveImageCountToDisk(2, PHOTOS);
  auto old = engine::Texture::Create(650, 600);
  GameManager::download->SaveImageToDisk(old, PHOTOS, 1);
  device.pictures = {WriteFile("sideways.jpg", SidewaysCameraPhoto())};
  GameManager::download->allFetched = true;

  engine::LogCapture log;
  Tap(true);
  EXPECT_TRUE(log.Contains("PICTURE CLICKED"));
  // The new number comes from the stored count, 2 + 1, and not from the files present, so a gap in
  // the folder does not lead to a number being used twice.
  EXPECT_EQ(CountText(), "3");
  auto stored = engine::ImageCodec::LoadFile(PhotoFile("3.png"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width(), 650);
  EXPECT_EQ(stored->Height(), 600);
  // Upright the photo is red on top, blue below (rows count from the bottom).
  EXPECT_GT(stored->GetPixel(325, 500).r, 180);
  // Upright the photo is 3000 × 4000. The cut keeps the full width and about 2769 rows around the
  // middle, so the change of colour lands near row 300 of 600, and rows 500 and 100 are well
  // inside each half. The comparisons are loose because JPEG does not keep colours exactly.
  EXPECT_GT(stored->GetPixel(325, 100).b, 180);
  EXPECT_LT(stored->GetPixel(325, 100).r, 80);

  // Closed, and the grid below reloaded the folder: the new photo is in slot 2.
  EXPECT_EQ(Current(), standInViews[0]);
  EXPECT_FALSE(photo->gameObject()->ActiveSelf());
  // Exactly these two entries: the grid loaded once and became ready once.
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Load", "Level.Ready"));
  // The length follows the stored count, including the photo whose file is missing.
  EXPECT_EQ(GameManager::download->texArrayLength, 3);
  // ASSERT guards the width check below, which would read through a null pointer.
  ASSERT_TRUE(GameManager::download->texArray[2]);
  EXPECT_EQ(GameManager::download->texArray[2]->Width(), 650);
}

TEST_F(PhotoImportTest, AGalleryPictureIsStoredAsTheFirstPhoto) {
  device.granted = {kStorage};
  // Smaller than the stored size in both directions, so it has to be enlarged.
  device.pictures = {PictureFile("picked.png", 40, 30, {10, 200, 10, 255})};
  engine::LogCapture log;
  Tap(false);
  EXPECT_TRUE(log.Contains("GALLLEY"));
  EXPECT_EQ(CountText(), "1");
  auto stored = engine::ImageCodec::LoadFile(PhotoFile("1.png"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width(), 650);
  // A point near the far corner with the exact colour shows that the picture covers the whole
  // frame. PNG is lossless, so the values can be compared exactly.
  EXPECT_EQ(stored->GetPixel(600, 550), (engine::Color32{10, 200, 10, 255}));
  EXPECT_EQ(Current(), standInViews[0]);
}

TEST_F(PhotoImportTest, MemoryIsCleanedBeforeEveryThirdPictureRequest) {
  // Cancelled requests count too; permission requests do not.
  device.permissionAnswers = {PermissionState::Denied};
  Tap(false);  // asks only
  // The refused permission ended the tap before any picture was requested, so the counter has not
  // moved.
  EXPECT_EQ(photo->activityCounter, 0);
  // From here every tap is a picture request. No picture is scripted, so each comes back empty and
  // the pop-up stays open for all six.
  device.granted = {kCamera, kStorage};
  // Camera and gallery are mixed because both advance the same counter; two counters would clean
  // at other requests.
  const bool taps[] = {true, false, true, true, false, true};
  for (int i = 0; i < 6; ++i) {
    const std::size_t before = device.calls.size();
    Tap(taps[i]);
    const int request = i + 1;
    EXPECT_EQ(photo->activityCounter, request);
    // Whole-number division gives 0 cleans after requests 1 and 2, 1 after requests 3 to 5, and 2
    // after request 6.
    EXPECT_EQ(cleans.size(), static_cast<std::size_t>(request / 3)) << "request " << request;
    if (request % 3 == 0) {
      // The clean came before the camera or gallery was asked.
      ASSERT_FALSE(cleans.empty());
      // At least `before` means that the clean belongs to this tap and is not left over from an
      // earlier one.
      EXPECT_GE(cleans.back(), before);
      EXPECT_EQ(device.calls.back(), taps[i] ? "TakePicture 1024" : "PickImage 1024");
      // Fewer calls at the clean than now means that the last call, the picture request, came
      // after it.
      EXPECT_LT(cleans.back(), device.calls.size());
    }
  }
  EXPECT_EQ(Current(), photo);
}

TEST_F(PhotoImportTest, ClosingWithoutAPictureStillReloadsTheFolder) {
  GameManager::download->SaveImageCountToDisk(2, PHOTOS);
  // Set to 0, so the 2 expected below can only come from reading the folder's count again.
  GameManager::download->texArrayLength = 0;
  photo->_closeButton->onClick.Invoke();
  EXPECT_EQ(GameManager::download->texArrayLength, 2);
  EXPECT_EQ(Current(), standInViews[0]);
  EXPECT_THAT(TakeJournal(), ElementsAre("Level.Load", "Level.Ready"));
  // Closing reads the count but does not change it.
  EXPECT_EQ(CountText(), "2");
}

TEST_F(PhotoImportTest, NothingIsStoredForACancelledOrUnloadablePicture) {
  device.granted = {kCamera, kStorage};
  const std::string huge = WriteFile("huge.jpg", {0xff, 0xd8});
  // Grows the file to one byte over the limit without building that much data in memory. The first
  // two bytes are those of a JPEG, so the name and the beginning look like a picture.
  std::filesystem::resize_file(huge, GalleryCameraView::kMaxPictureFileBytes + 1);
  std::string folder = TempPath("folder.png");
  // A folder with a picture's name: the path exists, but there is no file to read.
  std::filesystem::create_directories(folder);
  // A header claiming a picture too large to scale down (16384 × 16384).
  std::vector<std::uint8_t> oversize = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                        'R',  0,   0,   0x40, 0,    0,    0,    0x40, 0, 8, 6, 0,  0,   0};
  struct Case {
    std::optional<std::string> path;
    bool loggedAsUnloadable;
  };
  const Case cases[] = {
      {std::nullopt, false},
      {WriteFile("notes.png", {'h', 'e', 'l', 'l', 'o'}), true},
      {WriteFile("oversize.png", oversize), true},
      {huge, true},
      {folder, true},
      {TempPath("missing.jpg"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.value_or("cancelled"));
    // Both buttons are tried with each answer, since the camera and the gallery have to reject the
    // same things.
    for (bool camera : {true, false}) {
      device.pictures = {c.path};
      engine::LogCapture log;
      {
        // The inner block ends quietLog right after the tap, while the capture outside it lives on
        // for the check below.
        engine::ScopedLogEcho quietLog;
        Tap(camera);
      }
      // A cancel is an ordinary choice of the user, so it must not be logged as a picture that
      // failed.
      EXPECT_EQ(log.Contains("Photo not stored"), c.loggedAsUnloadable);
      EXPECT_FALSE(engine::Files::Exists(PhotoFile("0.txt")));
      // Stronger than the missing count alone: a half-written or uncounted picture would show up
      // here as well.
      EXPECT_THAT(engine::Files::ListFolder(DownloadManager::ModeFolder(PHOTOS)), IsEmpty());
      EXPECT_EQ(Current(), photo);
      // An empty journal shows that the grid was not reloaded for a picture that was not stored.
      EXPECT_THAT(TakeJournal(), IsEmpty());
    }
  }
}

// A camera that cannot be opened or gives no frame is not a cancel: the camera button shows
// its refusal sign; a cancel shows nothing, and the pop-up stays either way.
TEST_F(PhotoImportTest, ACameraThatFailsShowsItsRefusalSignACancelNothing) {
  device.granted = {kCamera};
  // An empty answer stands for a cancel, while the special string makes the scripted camera fail.
  // The pop-up has to tell the two apart.
  const struct {
    std::optional<std::string> answer;
    bool sign;
  } cases[] = {{std::nullopt, false}, {std::string(engine::ScriptedDeviceServices::kCameraFails), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("cancelled"));
    device.pictures = {c.answer};
    Tap(true);
    Frames(1);
    EXPECT_EQ(photo->_cameraRefusal->IsShowing(), c.sign);
    // The sign belongs to the button that was tapped, so the gallery's must stay off in both
    // cases.
    EXPECT_FALSE(photo->_galleryRefusal->IsShowing());
    EXPECT_EQ(Current(), photo);
    EXPECT_FALSE(engine::Files::Exists(PhotoFile("0.txt")));
    Frames(40);  // the sign goes by itself
    EXPECT_FALSE(photo->_cameraRefusal->IsShowing());
  }
  // Failing after the pop-up was closed: nothing is shown on the screen below.
  device.deferAnswers = true;
  device.pictures = {std::string(engine::ScriptedDeviceServices::kCameraFails)};
  Tap(true);
  // Closed while the failure is still waiting to be delivered, so it reaches a pop-up that is no
  // longer open.
  photo->_closeButton->onClick.Invoke();
  device.DeliverAnswers();
  EXPECT_FALSE(photo->_cameraRefusal->IsShowing());
}

TEST_F(PhotoImportTest, APictureArrivingAfterThePopUpClosedIsNotStored) {
  device.granted = {kCamera};
  // The permission is already held, so the picture itself is the only answer held back.
  device.deferAnswers = true;
  device.pictures = {PictureFile("late.png", 20, 20, {1, 2, 3, 255})};
  Tap(true);
  photo->CloseButton_Clicked();
  ASSERT_EQ(Current(), standInViews[0]);
  // Closing has just reloaded the grid and written to the journal. Clearing it here means that any
  // later entry could only come from the late picture.
  TakeJournal();
  // One answer, unlike the two of the permission flow. It must be delivered, or the checks below
  // would pass without testing anything.
  EXPECT_EQ(device.DeliverAnswers(), 1);
  EXPECT_FALSE(engine::Files::Exists(PhotoFile("0.txt")));
  EXPECT_EQ(Current(), standInViews[0]);
  // The late answer must not close the pop-up a second time, which could disturb the history. The
  // grid is still its only entry.
  EXPECT_THAT(GameManager::view->History(), ElementsAre(standInViews[0]));
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

}  // namespace
