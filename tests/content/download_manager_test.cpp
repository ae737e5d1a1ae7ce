// The image store on disk and the content server client, against a real HTTP server on
// loopback and a real data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/HubCalls.h"
#include "content/DownloadManager.h"
#include "content/content_server.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Files;
using testcontent::ContentServer;
using testcontent::TaggedPng;
using testcontent::TagOf;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Joins by plain concatenation: the mode folder already ends in a slash, so `name` must not start
// with one.
std::string StoreFile(int folderIndex, const std::string& name) {
  return DownloadManager::ModeFolder(folderIndex) + name;
}

// Reads the first `slots` entries of `texArray`, with -1 for an empty slot. Tests often ask for
// one slot more than the expected length, to show that nothing lies beyond the end. Reading a tag
// reads a pixel, so this also makes a picture decode that was still held undecoded.
std::vector<int> Tags(const DownloadManager& manager, int slots) {
  std::vector<int> tags;
  for (int k = 0; k < slots; ++k) tags.push_back(TagOf(manager.texArray[k]));
  return tags;
}

// Gives each test an empty store by deleting the store root both before and after it, so that
// counts and pictures of one test cannot be read by the next. No HTTP client is set here, so these
// tests must be able to finish from the disk alone.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Files::Delete(DownloadManager::StoreRoot()); }
  void TearDown() override { Files::Delete(DownloadManager::StoreRoot()); }

  // A picture file of the store, as the app would have saved it.
  void Picture(int folderIndex, const std::string& name, int tag) {
    // A failed ASSERT leaves this helper, not the calling test: the test is marked as failed but
    // runs on. The same holds for the other void helpers of the fixtures.
    ASSERT_TRUE(Files::WriteBytes(StoreFile(folderIndex, name), TaggedPng(tag)));
  }
  void Count(int folderIndex, const std::string& text) {
    ASSERT_TRUE(Files::WriteText(StoreFile(folderIndex, "0.txt"), text));
  }
  std::string CountText(int folderIndex) { return Files::ReadText(StoreFile(folderIndex, "0.txt")).value_or("<none>"); }
  // Reads and decodes the file directly instead of asking the manager, so a check of the disk does
  // not depend on the code under test. A missing file gives -1, as does a null decode result.
  int FileTag(int folderIndex, const std::string& name) {
    auto bytes = Files::ReadBytes(StoreFile(folderIndex, name));
    return bytes ? TagOf(engine::ImageCodec::Decode(*bytes)) : -1;
  }

  DownloadManager manager;
};

// Adds a running content server and an HTTP client to the empty store. Requests end on the test's
// own thread: callbacks run while the test polls `http`, so a test must call Drain() or poll by
// itself before it checks what a request brought.
class ClientTest : public StoreTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so the store has to be emptied by an explicit call,
    // before the manager is given a server.
    StoreTest::SetUp();
    manager.SetHttp(&http);
    // The base address is plain http, which the manager accepts here because the host is loopback;
    // a refusal would make each later request of the test fail for the wrong reason.
    ASSERT_TRUE(manager.SetServerBaseUrl(server.BaseUrl()));
  }
  // Runs the client's callbacks until every request has ended.
  void Drain() {
    // The number of rounds is bounded, so a request that never ends shows up as the failed
    // assertion below instead of a test that hangs. Do not call this while the server holds a
    // request back: the count cannot reach zero before Release().
    for (int i = 0; i < 2000 && http.PendingCount() > 0; ++i) http.PollWait(50);
    http.Poll();
    ASSERT_EQ(http.PendingCount(), 0u);
  }

  // Members are destroyed in reverse order, so `http` goes first, while the server it talks to is
  // still running.
  ContentServer server;
  engine::Http http;
};

// [SECTION] Folder table and disk layout

TEST_F(StoreTest, FolderTableAndPathsByPlainConcatenation) {
  // The table is indexed by folder number and its names are used untrimmed: number 5 is a single
  // space, 11 and 12 are empty. Changing an entry moves the stored pictures of that folder and the
  // place they are asked for on the server.
  EXPECT_EQ(DownloadManager::folder.size(), 23u);
  EXPECT_EQ(DownloadManager::folder[3], "animal");
  EXPECT_EQ(DownloadManager::folder[5], " ");
  EXPECT_EQ(DownloadManager::folder[11], "");
  EXPECT_EQ(DownloadManager::folder[12], "");
  EXPECT_EQ(DownloadManager::folder[14], "picture");
  EXPECT_EQ(DownloadManager::folder[15], "world");
  EXPECT_EQ(DownloadManager::folder[16], "daily");
  EXPECT_EQ(DownloadManager::folder[21], "more");
  EXPECT_EQ(DownloadManager::folder[22], "SceneSave");
  const std::string root = Files::DataFolder().string() + "/JigsawImages/";
  EXPECT_EQ(DownloadManager::ModeFolder(5), root + " /");
  EXPECT_EQ(DownloadManager::ModeFolder(11), root + "/");
  // The second argument picks the letter: 0 gives "a" and 1 gives "b", the two pictures of a pair.
  // Both -1 and 4 give the plain name.
  EXPECT_EQ(DownloadManager::PictureName(7, -1), "7.png");
  EXPECT_EQ(DownloadManager::PictureName(7, 0), "7a.png");
  EXPECT_EQ(DownloadManager::PictureName(7, 1), "7b.png");
  EXPECT_EQ(DownloadManager::PictureName(7, 4), "7.png");
}

// Both numbers have an empty folder name, so their paths are the store root itself. Writing
// through 11 and reading through 12 shows that they are one folder: a count or picture saved for
// one replaces that of the other.
TEST_F(StoreTest, IndicesElevenAndTwelveShareTheStoreRoot) {
  manager.SaveImageCountToDisk(4, 11);
  // The argument order differs between the calls: saving takes the folder and then the picture
  // number, while GetImageFromDisk below takes the picture number and then the folder.
  manager.SaveImageToDisk(engine::ImageCodec::Decode(TaggedPng(9)), 11, 2);
  EXPECT_TRUE(Files::Exists(DownloadManager::StoreRoot() + "0.txt"));
  EXPECT_TRUE(Files::Exists(DownloadManager::StoreRoot() + "2.png"));
  int count = -1;
  // Disk reads call back before they return, so `count` can be checked on the next line without
  // polling.
  manager.GetImageCountFromDisk(12, [&](int c) { count = c; }, {});
  EXPECT_EQ(count, 4);
  int tag = -1;
  manager.GetImageFromDisk(2, 12, [&](auto texture) { tag = TagOf(texture); }, {});
  EXPECT_EQ(tag, 9);
}

// Fixes what counts as a number: white space around it is accepted, but an empty text, letters,
// trailing characters and a value too large for an int are failures. A negative number is still
// read as it stands; it is left to the folder loaders to treat it as an empty folder.
TEST_F(StoreTest, CountFileTexts) {
  struct Case {
    const char* text;
    bool read;
    int count;
    bool logged;
  };
  const Case cases[] = {{"7", true, 7, false},           {" 7 ", true, 7, false}, {"\n12\r\n", true, 12, false},
                        {"x", false, 0, true},           {"7x", false, 0, true},  {"", false, 0, true},
                        {"99999999999", false, 0, true}, {"-2", true, -2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("count file \"") + c.text + "\"");
    Count(0, c.text);
    engine::LogCapture log;
    // A start value that no case expects, so a success callback that never ran cannot pass for a
    // right count.
    int count = -100;
    bool failed = false;
    manager.GetImageCountFromDisk(
        0, [&](int value) { count = value; }, [&] { failed = true; });
    EXPECT_EQ(failed, !c.read);
    if (c.read) {
      EXPECT_EQ(count, c.count);
    }
    EXPECT_EQ(!log.Errors().empty(), c.logged);
  }
}

// A missing file is an ordinary state, since a folder not yet visited has none, so it reaches the
// error callback without a log line. A file that is there but damaged is logged as well.
TEST_F(StoreTest, MissingFilesFailQuietlyWithTheirTexts) {
  engine::LogCapture log;
  bool countFailed = false;
  manager.GetImageCountFromDisk(0, {}, [&] { countFailed = true; });
  std::string error;
  manager.GetImageFromDisk(1, 0, {}, [&](const std::string& e) { error = e; });
  EXPECT_TRUE(countFailed);
  // The text is compared letter by letter, spelling included, so rewording it in the manager
  // breaks this test.
  EXPECT_EQ(error, "File doesnot exits in local.");
  EXPECT_TRUE(log.Lines().empty());
  // Absent callbacks are skipped.
  manager.GetImageFromDisk(1, 0, {}, {});

  // A damaged picture file is an error of its own, and logged.
  ASSERT_TRUE(Files::WriteText(StoreFile(0, "1.png"), "not a picture"));
  // `error` still holds the text for a missing file from the call above, so the inequality below
  // also proves that the callback ran again with another text.
  manager.GetImageFromDisk(1, 0, {}, [&](const std::string& e) { error = e; });
  EXPECT_NE(error, "File doesnot exits in local.");
  EXPECT_FALSE(log.Errors().empty());
}

// A count file or picture that cannot be read (a folder in its place, a named pipe, an I/O
// error, a file far too large) is a logged failure, never a crash nor a wait.
TEST_F(StoreTest, CountAndPictureReadsThatFailAreLoggedFailures) {
  using MakeFn = void (*)(const std::string&);
  // Each entry puts something unreadable at the given path. Creating "/inside" makes the path
  // itself a folder that is not empty; opening a pipe for reading would block with no writer;
  // reading /proc/self/mem from its start gives an I/O error on Linux; the last grows a file one
  // byte past the read limit.
  const std::pair<const char*, MakeFn> cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"an I/O error", [](const std::string& p) { std::filesystem::create_symlink("/proc/self/mem", p); }},
      {"too large", [](const std::string& p) { std::filesystem::resize_file(p, Files::kMaxReadBytes + 1); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    Files::Delete(DownloadManager::StoreRoot());
    // The folder has to exist first, because mkfifo and create_symlink do not create missing
    // parent folders.
    ASSERT_TRUE(Files::CreateFolder(DownloadManager::ModeFolder(0)));
    for (const char* file : {"0.txt", "1.png"}) {
      // resize_file works on an existing file only, so the large file starts out empty. The other
      // makers need the path to be free, hence the test on the name.
      if (std::string(name) == "too large") Files::WriteText(StoreFile(0, file), "");
      make(StoreFile(0, file));
    }
    // Capturing starts after the files are made, so the log lines checked below come from the
    // reads.
    engine::LogCapture log;
    bool countFailed = false, pictureFailed = false;
    manager.GetImageCountFromDisk(0, {}, [&] { countFailed = true; });
    manager.GetImageFromDisk(1, 0, {}, [&](const std::string&) { pictureFailed = true; });
    EXPECT_TRUE(countFailed);
    EXPECT_TRUE(pictureFailed);
    EXPECT_TRUE(log.Contains("Cannot read")) << ::testing::PrintToString(log.Lines());
    // The codec's own file loader must give null for the same path, instead of throwing or
    // blocking.
    EXPECT_EQ(engine::ImageCodec::LoadFile(StoreFile(0, "1.png")), nullptr);
  }
}

// [SECTION] Captured pictures

TEST_F(StoreTest, SaveCapturedTextureNumbersOnFromTheCount) {
  // A saved picture takes the number count + 1, and the count file is then raised to that number.
  // With no count file the count is taken as 0, so the first picture becomes "1.png" and the count
  // "1".
  auto picture = [](int tag) { return engine::ImageCodec::Decode(TaggedPng(tag)); };
  manager.SaveCapturedTexture(picture(1), 14);
  EXPECT_EQ(CountText(14), "1");
  EXPECT_EQ(FileTag(14, "1.png"), 1);

  // The count decides the number, not the files present: with a count of 3 the new picture is
  // number 4, and the stray "4.png" with tag 50 is overwritten.
  Count(0, "3");
  Picture(0, "4.png", 50);
  manager.SaveCapturedTexture(picture(4), 0);
  EXPECT_EQ(CountText(0), "4");
  EXPECT_EQ(FileTag(0, "4.png"), 4);  // replaced

  // An unreadable count: nothing is written.
  Count(7, "x");
  engine::LogCapture log;
  // A count file that exists but cannot be read is not taken as 0. Starting again at 1 could
  // overwrite pictures already in the folder, so both the picture and the count file are left
  // alone.
  manager.SaveCapturedTexture(picture(5), 7);
  EXPECT_EQ(CountText(7), "x");
  EXPECT_FALSE(Files::Exists(StoreFile(7, "1.png")));
  EXPECT_FALSE(log.Errors().empty());
}

// Deletion has two halves that must be called together: DeleteImage removes the file, renumbers
// the rest and lowers the count on disk, while ReduceLenghtByOneAfterDeletion closes the gap in
// `texArray`. With tags 11, 12, 13, 14 and picture 2 deleted, both sides end as 11, 13, 14.
TEST_F(StoreTest, DeletingPictureTwoOfFourOnDiskAndInMemory) {
  Count(0, "4");
  for (int n = 1; n <= 4; ++n) Picture(0, std::to_string(n) + ".png", 10 + n);
  Picture(0, "2a.png", 77);  // not a plain picture number: left alone
  // The count and all four pictures are on disk, so the load is complete on return.
  manager.DownloadImagesOfFolder(0);
  ASSERT_TRUE(manager.allFetched);

  manager.DeleteImage(0, 2);
  // The argument is the picture number counted from 1, so 2 removes `texArray[1]`.
  manager.ReduceLenghtByOneAfterDeletion(2);
  EXPECT_EQ(CountText(0), "3");
  EXPECT_EQ(FileTag(0, "1.png"), 11);
  EXPECT_EQ(FileTag(0, "2.png"), 13);
  EXPECT_EQ(FileTag(0, "3.png"), 14);
  EXPECT_FALSE(Files::Exists(StoreFile(0, "4.png")));
  EXPECT_EQ(FileTag(0, "2a.png"), 77);
  EXPECT_EQ(manager.texArrayLength, 3);
  // The fourth slot is read as well, to show that the slot freed at the end is cleared and does
  // not keep a second reference to the last picture.
  EXPECT_THAT(Tags(manager, 4), ElementsAre(11, 13, 14, -1));

  // A picture already gone changes nothing.
  manager.DeleteImage(0, 9);
  EXPECT_EQ(CountText(0), "3");
  EXPECT_EQ(FileTag(0, "3.png"), 14);
  // Nor does removing a slot that is not there.
  manager.ReduceLenghtByOneAfterDeletion(4);
  // Valid numbers are now 1 to 3, so 4 and 0 lie just outside on either side; both must leave the
  // length as it is.
  manager.ReduceLenghtByOneAfterDeletion(0);
  EXPECT_EQ(manager.texArrayLength, 3);
}

// Sorted as text the names would come as 10, 100, 20, 3 and the pictures would change places.
// Sorted as numbers, 3, 10, 20 and 100 become 1, 2, 3 and 4, each keeping its place in the
// sequence.
TEST_F(StoreTest, RenumberingKeepsNumericOrder) {
  for (int n : {3, 10, 20, 100}) Picture(0, std::to_string(n) + ".png", n);
  // A name with a leading zero is not a plain picture number: it is neither renamed nor counted in
  // the numbering.
  Picture(0, "07.png", 99);
  manager.RenameFilesOfDirectory(0);
  EXPECT_EQ(FileTag(0, "1.png"), 3);
  EXPECT_EQ(FileTag(0, "2.png"), 10);
  EXPECT_EQ(FileTag(0, "3.png"), 20);
  EXPECT_EQ(FileTag(0, "4.png"), 100);
  EXPECT_FALSE(Files::Exists(StoreFile(0, "100.png")));
  EXPECT_EQ(FileTag(0, "07.png"), 99);
}

// The saved scenes work as a queue of ten. Before the eleventh save the length is 10, so picture 1
// is deleted, pictures 2 to 10 move down to 1 to 9 and the count falls to 9; the new scene then
// becomes number 10.
TEST_F(StoreTest, TheEleventhSavedScenePushesOutTheFirst) {
  auto saveScene = [&](int tag) {
    // The scene builder's save.
    manager.UpdateCaptureTextureLength(22);
    // The length tested here comes from the update just above. Without that call it would not
    // follow the count that the previous save wrote to disk.
    if (manager.texSceneSavedLength > 9) manager.DeleteImage(22, 1);
    manager.SaveCapturedTexture(engine::ImageCodec::Decode(TaggedPng(tag)), 22);
  };
  for (int tag = 1; tag <= 10; ++tag) saveScene(tag);
  EXPECT_EQ(CountText(22), "10");
  saveScene(11);
  EXPECT_EQ(CountText(22), "10");
  // Scene 1 is gone, so file n now holds tag n + 1: "1.png" has 2 and "10.png" has 11.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(FileTag(22, std::to_string(n) + ".png"), n + 1) << n;
  EXPECT_FALSE(Files::Exists(StoreFile(22, "11.png")));

  manager.DownloadImagesOfSceneSaved(22);
  EXPECT_TRUE(manager.allFetechedSceneSaved);
  EXPECT_EQ(manager.texSceneSavedLength, 10);
  EXPECT_EQ(TagOf(manager.texSceneSaved[9]), 11);
}

// Checks which source pixel each result pixel is taken from, for exact halving, exact doubling and
// a changed aspect ratio. The sampling rule matters beyond this function: pictures resampled while
// decoding are compared with its result pixel by pixel in a later test.
TEST(CompressTexture, NearestNeighbourSampling) {
  // Every pixel tells where it came from.
  auto source = [](int w, int h) {
    // Packs the coordinates into the four channels: x = r + 256 * g and y = b + 256 * a. Column
    // 1299 is stored as r = 19 and g = 5, since 5 * 256 + 19 = 1299. One byte would not do for
    // widths over 256.
    auto t = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel(x, y,
                    {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(x >> 8),
                     static_cast<std::uint8_t>(y & 255), static_cast<std::uint8_t>(y >> 8)});
    return t;
  };
  struct Case {
    int w, h;
    int (*column)(int);
    int (*row)(int);
  };
  // From 1300 to 650 the step is 2, so result column 649 comes from source column 1298. From 325
  // to 650 the step is 0.5, so columns 648 and 649 both come from 324.
  const Case cases[] = {{1300, 1200, [](int c) { return 2 * c; }, [](int r) { return 2 * r; }},
                        {325, 300, [](int c) { return c / 2; }, [](int r) { return r / 2; }}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
    auto original = source(k.w, k.h);
    auto before = original->GetPixels32();
    auto result = DownloadManager::CompressTexture(original, 650, 600);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Width(), 650);
    ASSERT_EQ(result->Height(), 600);
    // Mismatches are counted and checked once, because an expectation for each of the 390000
    // pixels could flood the output with failures.
    int wrong = 0;
    for (int r = 0; r < 600; ++r)
      for (int c = 0; c < 650; ++c) {
        engine::Color32 p = result->GetPixel(c, r);
        if (p.r + 256 * p.g != k.column(c) || p.b + 256 * p.a != k.row(r)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(original->GetPixels32() == before);
  }
  // Another aspect ratio is stretched: the last column and row come from near the far edges.
  auto stretched = DownloadManager::CompressTexture(source(4000, 3000), 650, 600);
  engine::Color32 corner = stretched->GetPixel(649, 599);
  EXPECT_EQ(corner.r + 256 * corner.g, 3993);  // floor(4000 / 650 × 649)
  EXPECT_EQ(corner.b + 256 * corner.a, 2995);  // floor(3000 / 600 × 599)
  // A null picture passes through as null, so a caller can hand on the result of a failed decode.
  EXPECT_EQ(DownloadManager::CompressTexture(nullptr, 650, 600), nullptr);
}

// [SECTION] Loaders against the server

TEST_F(ClientTest, FirstOpeningOnlineThenFromDiskWithNoRequest) {
  // Serves tags 21 to 25 in tiny pictures. Picture 3 is then replaced by one that already has the
  // level size but keeps tag 23, so that one load covers both resampled and unchanged pictures.
  server.Folder("fantasy", 5, 21);
  const auto levelSized = TaggedPng(23, DownloadManager::kPictureWidth, DownloadManager::kPictureHeight);
  server.File("fantasy/3.png", levelSized);
  int downloaded = 0;
  manager.DownloadImagesOfFolder(0, [&] { ++downloaded; });
  // The callbacks run when `http` is polled, so nothing can have completed yet.
  EXPECT_FALSE(manager.allFetched);
  Drain();
  // Compared without order, because the pictures may be asked for and arrive in any order. A
  // multiset still reveals a file requested twice.
  EXPECT_THAT(server.RequestSet(), (std::multiset<std::string>{"fantasy/0.txt", "fantasy/1.png", "fantasy/2.png",
                                                               "fantasy/3.png", "fantasy/4.png", "fantasy/5.png"}));
  // The count has to come first: it tells the client which pictures to ask for.
  EXPECT_EQ(server.Requests().front(), "fantasy/0.txt");
  EXPECT_TRUE(manager.allFetched);
  EXPECT_EQ(downloaded, 1);
  EXPECT_EQ(manager.texArrayLength, 5);
  EXPECT_THAT(Tags(manager, 6), ElementsAre(21, 22, 23, 24, 25, -1));
  EXPECT_EQ(CountText(0), "5");
  // A level-sized PNG is stored as received, not re-encoded.
  EXPECT_EQ(Files::ReadBytes(StoreFile(0, "3.png")), levelSized);

  server.ClearRequests();
  server.Remove("fantasy");  // the server no longer has it: everything must come from the disk
  manager.DownloadImagesOfFolder(0, [&] { ++downloaded; });
  EXPECT_TRUE(manager.allFetched);  // already on return
  EXPECT_EQ(downloaded, 2);
  EXPECT_THAT(Tags(manager, 5), ElementsAre(21, 22, 23, 24, 25));
  Drain();
  EXPECT_TRUE(server.Requests().empty());
}

// With the count and every picture on disk, the load completes inside the call and starts no
// request, so Drain() is not needed.
TEST_F(ClientTest, OfflineWithTheFolderCachedNeedsNoServer) {
  Count(1, "2");
  Picture(1, "1.png", 1);
  Picture(1, "2.png", 2);
  // The address is accepted because it is https, but names under .invalid are reserved and never
  // resolve, so a request sent there could not succeed.
  manager.SetServerBaseUrl("https://unreachable.invalid");
  manager.DownloadImagesOfFolder(1);
  EXPECT_TRUE(manager.allFetched);
  EXPECT_EQ(http.PendingCount(), 0u);
}

// Completion is reported when the last picture of a folder ends. With a count of zero there is no
// picture to end, so neither `allFetched` nor the callback comes, and code waiting for either must
// allow for an empty folder.
TEST_F(ClientTest, ServerCountZeroNeverCompletes) {
  server.Text("kids/0.txt", "0");
  bool downloaded = false;
  manager.DownloadImagesOfFolder(2, [&] { downloaded = true; });
  Drain();
  EXPECT_FALSE(manager.allFetched);
  EXPECT_FALSE(downloaded);
  EXPECT_EQ(manager.texArrayLength, 0);
  EXPECT_THAT(server.Requests(), ElementsAre("kids/0.txt"));
}

// A failed picture still counts as ended, so the folder completes with a hole in it instead of
// waiting for good. Nothing is stored for the hole, which is why the next visit asks for that
// picture again.
TEST_F(ClientTest, MissingPictureLeavesItsSlotEmptyAndIsAskedForAgain) {
  server.Folder("animal", 5);
  // The count file still says 5, so picture 3 is asked for and answered with 404.
  server.Remove("animal/3.png");
  engine::LogCapture log;
  manager.DownloadImagesOfFolder(3);
  Drain();
  EXPECT_TRUE(manager.allFetched);
  EXPECT_THAT(Tags(manager, 5), ElementsAre(1, 2, -1, 4, 5));
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& line) { return line.find("HTTP 404") != std::string::npos; }),
            1);
  EXPECT_FALSE(Files::Exists(StoreFile(3, "3.png")));

  server.ClearRequests();
  manager.DownloadImagesOfFolder(3);
  Drain();
  // The count and the other four pictures now come from the disk, leaving a single request.
  EXPECT_THAT(server.Requests(), ElementsAre("animal/3.png"));
}

// `texArray` takes 80 pictures and `texSceneSaved` 12. A larger count is cut to the size of the
// array before any picture is loaded, so no slot past the end is written.
TEST_F(ClientTest, CountsBeyondTheArraysAreClamped) {
  engine::LogCapture log;
  Count(4, "200");  // pictures neither on disk nor on the server
  manager.DownloadImagesOfFolder(4);
  Drain();
  EXPECT_EQ(manager.texArrayLength, 80);
  EXPECT_TRUE(manager.allFetched);
  // One request for each of the 80 slots and none for the remaining 120 of the count. The count
  // itself was on disk and is not asked for. Each answer is 404, yet the folder completes.
  EXPECT_EQ(server.Requests().size(), 80u);
  EXPECT_TRUE(log.Contains("only 80 are loaded"));

  Count(22, "15");
  for (int n = 1; n <= 15; ++n) Picture(22, std::to_string(n) + ".png", n);
  manager.DownloadImagesOfSceneSaved(22);
  EXPECT_EQ(manager.texSceneSavedLength, 12);
  EXPECT_TRUE(manager.allFetechedSceneSaved);
  // The first 12 of the 15 scenes are taken, so the last slot holds picture 12.
  EXPECT_EQ(TagOf(manager.texSceneSaved[11]), 12);

  // A negative count is an empty folder.
  Count(6, "-3");
  manager.DownloadImagesOfFolder(6);
  // The length was 80 and `allFetched` true from the first load, so these two checks show that a
  // new load resets both.
  EXPECT_EQ(manager.texArrayLength, 0);
  EXPECT_FALSE(manager.allFetched);
}

// The count is kept for good, so an answer the arrays cannot use is never written: the next
// visit asks again, and a sound answer then is kept.
TEST_F(ClientTest, BadServerCountsAreNotKeptForGood) {
  struct Case {
    const char* answer;
    int length;  // texArrayLength of this visit
  };
  // Counts over 80 still serve this visit, cut to 80, but are not written to disk. The others give
  // an empty visit. 81 is the smallest count that is too large.
  for (const Case& c : {Case{"-1", 0}, Case{"x", 0}, Case{"1000000000", 80}, Case{"0", 0}, Case{"81", 80}}) {
    SCOPED_TRACE(c.answer);
    // The previous round ended with a sound count on disk. Left there, it would be used and the
    // server's bad answer never asked for.
    Files::Delete(DownloadManager::StoreRoot());
    server.Folder("kids", 3);
    // Replaces the count of 3 that Folder() has just written; the three pictures stay.
    server.Text("kids/0.txt", c.answer);
    server.ClearRequests();
    manager.DownloadImagesOfFolder(2);
    Drain();
    EXPECT_EQ(manager.texArrayLength, c.length);
    EXPECT_FALSE(Files::Exists(StoreFile(2, "0.txt")));

    server.Text("kids/0.txt", "3");
    server.ClearRequests();
    manager.DownloadImagesOfFolder(2);
    Drain();
    // Asked for once more, since the first visit left no count file. The pictures are not checked
    // here, because a visit that was cut to 80 may have stored them already.
    EXPECT_EQ(server.RequestSet().count("kids/0.txt"), 1u);
    EXPECT_EQ(CountText(2), "3");
    EXPECT_TRUE(manager.allFetched);
    EXPECT_THAT(Tags(manager, 3), ElementsAre(1, 2, 3));
  }
  // A negative count left on disk by an earlier version is asked for again too.
  Files::Delete(DownloadManager::StoreRoot());
  Count(2, "-1");
  manager.DownloadImagesOfFolder(2);
  Drain();
  // The server's answer replaces the negative count on disk.
  EXPECT_EQ(CountText(2), "3");
}

// Both loads share `texArray`, its length and `allFetched`, so an answer must be matched to the
// load that asked for it. Once a later load has begun, answers to an earlier one may still go to
// the disk, but must not touch the arrays or call its completion callback.
TEST_F(ClientTest, ASlowEarlierLoadNeverLandsInALaterOne) {
  server.Folder("fantasy", 3, 1);
  server.Folder("kids", 2, 50);
  server.Hold("fantasy/");
  bool earlierDone = false, laterDone = false;
  manager.DownloadImagesOfFolder(0, [&] { earlierDone = true; });
  manager.DownloadImagesOfFolder(2, [&] { laterDone = true; });
  // Polls by hand instead of calling Drain(), which would wait for the held requests of the
  // earlier load and fail.
  for (int i = 0; i < 2000 && !laterDone; ++i) http.PollWait(50);
  ASSERT_TRUE(laterDone);
  server.Release();
  Drain();
  EXPECT_FALSE(earlierDone);
  EXPECT_EQ(manager.texArrayLength, 2);
  // The earlier folder has three pictures and the later one two, so a late arrival would show in
  // the third slot or as a tag from 1 to 3.
  EXPECT_THAT(Tags(manager, 3), ElementsAre(50, 51, -1));
  // What the earlier load fetched is still kept for next time.
  EXPECT_EQ(CountText(0), "3");

  // The same with the earlier load's count already on disk and only its pictures slow.
  server.Hold("fantasy/");
  // With this file gone, picture 1 has to come from the held server, so the earlier load is still
  // open when the later one starts.
  Files::Delete(StoreFile(0, "1.png"));
  earlierDone = laterDone = false;
  manager.DownloadImagesOfFolder(0, [&] { earlierDone = true; });
  manager.DownloadImagesOfFolder(2, [&] { laterDone = true; });
  // Nothing was polled since the call: the first half of the test stored this folder, so the later
  // load finishes before the earlier one's answers are released.
  EXPECT_TRUE(laterDone);  // from disk
  server.Release();
  Drain();
  EXPECT_FALSE(earlierDone);
  EXPECT_THAT(Tags(manager, 3), ElementsAre(50, 51, -1));
}

// Whatever goes wrong with an answer, whether its status, its size or its content, the caller gets
// an error text and no file is written. A bad file kept in the store would be read on each later
// visit instead of asking the server again.
TEST_F(ClientTest, FailedAnswersLeaveTheDiskUntouched) {
  engine::Http::Settings small;
  small.maxBodyBytes = 4096;
  http.Configure(small);
  // Noise does not compress: well over the limit.
  engine::Texture noise(64, 64);
  // The seed is fixed, so the picture and its encoded size are the same on each run.
  std::mt19937 random(7);
  for (std::size_t i = 0; i < noise.SizeBytes(); ++i) noise.Data()[i] = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> big = engine::ImageCodec::EncodePng(noise);
  // Checks the test's own premise: if the noise fitted within the body limit, case 4 would
  // succeed.
  ASSERT_GT(big.size(), 4096u);
  server.Answer("cute/1.png", 404, "missing");
  server.Answer("cute/2.png", 500, "oops");
  server.Answer("cute/3.png", 200, "<html>not a picture</html>");
  server.File("cute/4.png", big);
  // Decoded size over the decoder's limit.
  server.File("cute/5.png", TaggedPng(1, 9000, 1));

  struct Case {
    int n;
    const char* error;
  };
  // The empty text for case 4 is found in any string, so that case asks only for some error, which
  // the check for a text that is not empty still demands.
  const Case cases[] = {{1, "404"}, {2, "500"}, {3, "image not available"}, {4, ""}, {5, "image not available"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::string error;
    bool succeeded = false;
    manager.GetImageFromAnywhere(
        server.BaseUrl() + DownloadManager::kServerPath + "cute/" + std::to_string(c.n) + ".png", c.n, 9,
        [&](auto) { succeeded = true; }, [&](const std::string& e) { error = e; });
    // Must stay inside the loop: the callbacks refer to `error` and `succeeded` of this round,
    // which are gone in the next.
    Drain();
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Counts that are not numbers, or not answers at all.
  server.Answer("cute/0.txt", 200, "<html>");
  // The body is a valid number, but with status 503 it must not be taken as a count.
  server.Answer("love/0.txt", 503, "7");
  bool counted = false;
  manager.GetImageCountFromAnywhere(manager.path + "cute/0.txt", 9, [&](int) { counted = true; });
  manager.GetImageCountFromAnywhere(manager.path + "love/0.txt", 10, [&](int) { counted = true; });
  Drain();
  EXPECT_FALSE(counted);
  // The root must hold nothing at all, neither a count, a picture nor a leftover folder.
  EXPECT_TRUE(Files::ListFolder(DownloadManager::StoreRoot()).empty());
}

// The folder's name is one space, so it has to survive both in the request path and in the path on
// disk. Trimming it in either place would lead to another folder.
TEST_F(ClientTest, ColouringFolderNamedBySpace) {
  server.Folder(" ", 1, 5);
  manager.DownloadImagesOfFolder(5);
  Drain();
  EXPECT_TRUE(manager.allFetched);
  EXPECT_EQ(TagOf(manager.texArray[0]), 5);
  EXPECT_EQ(FileTag(5, "1.png"), 5);
}

// In a folder of pairs, picture n is two files: "na.png" goes to `texArray[n - 1]` and "nb.png" to
// the same slot of `texArrayDifference`. The "b" tags start at 101, so a picture in the wrong
// array is noticed.
TEST_F(ClientTest, PicturePairsFillBothArrays) {
  server.Text("spot/0.txt", "2");
  for (int n = 1; n <= 2; ++n) {
    server.File("spot/" + std::to_string(n) + "a.png", TaggedPng(n));
    server.File("spot/" + std::to_string(n) + "b.png", TaggedPng(100 + n));
  }
  int downloaded = 0;
  manager.DownloadImagesOfSpotDifference(17, [&] { ++downloaded; });
  Drain();
  EXPECT_EQ(downloaded, 1);
  EXPECT_TRUE(manager.allFetched);
  EXPECT_THAT(Tags(manager, 2), ElementsAre(1, 2));
  EXPECT_EQ(TagOf(manager.texArrayDifference[0]), 101);
  EXPECT_EQ(TagOf(manager.texArrayDifference[1]), 102);
  EXPECT_EQ(FileTag(17, "2b.png"), 102);
}

// Pictures that arrive from the server are held as stored ones are once written: opened only,
// their pixels decoded on first use (the store's file's), not kept decoded from the arrival.
TEST_F(ClientTest, ArrivalsOnceStoredAreHeldUndecoded) {
  server.Folder("fantasy", 2, 31);
  server.File("fantasy/2.png", TaggedPng(32, DownloadManager::kPictureWidth, DownloadManager::kPictureHeight));
  server.Text("daily/0.txt", "1");
  server.File("daily/1a.png", TaggedPng(41));
  server.File("daily/1b.png", TaggedPng(42));
  int downloaded = 0;
  manager.DownloadImagesOfFolder(0, [&] { ++downloaded; });
  Drain();
  // Keeps its own references, because the next load fills `texArray` anew. The first picture was
  // resampled before it was stored, the second was stored as received.
  DownloadManager::TexturePtr folder[] = {manager.texArray[0], manager.texArray[1]};  // resampled, as received
  manager.DownloadImagesOfSpotDifference(DIFFERENCE, [&] { ++downloaded; });
  Drain();
  EXPECT_EQ(downloaded, 2);  // both loads complete as before
  struct Arrival {
    DownloadManager::TexturePtr texture;
    int folderIndex;
    const char* file;
    int tag;
  };
  const Arrival arrivals[] = {{folder[0], 0, "1.png", 31},
                              {folder[1], 0, "2.png", 32},
                              {manager.texArray[0], DIFFERENCE, "1a.png", 41},
                              {manager.texArrayDifference[0], DIFFERENCE, "1b.png", 42}};
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.file);
    ASSERT_TRUE(a.texture);
    EXPECT_TRUE(a.texture->Source());
    // Must be checked before any pixel is read: GetPixels32() and TagOf() below make the pixels,
    // after which this would fail.
    EXPECT_FALSE(a.texture->PixelsMade());
    // The size a stored file is decoded to depends on the kind of folder: the pair size for pairs,
    // the level size otherwise.
    const engine::DecodeOptions size =
        a.folderIndex == DIFFERENCE
            ? engine::DecodeOptions{.width = manager.pairPictureWidth, .height = manager.pairPictureHeight}
            : engine::DecodeOptions{.width = DownloadManager::kPictureWidth, .height = DownloadManager::kPictureHeight};
    EXPECT_EQ(a.texture->Width(), size.width);
    EXPECT_EQ(a.texture->Height(), size.height);
    auto stored = Files::ReadBytes(StoreFile(a.folderIndex, a.file));
    ASSERT_TRUE(stored);
    // Ties the held picture to the file in the store: its pixels must be those that decoding the
    // file gives.
    EXPECT_EQ(a.texture->GetPixels32(), engine::ImageCodec::Decode(*stored, size)->GetPixels32());
    EXPECT_EQ(TagOf(a.texture), a.tag);
  }
}

// Where the store cannot be written, the decoded arrival serves the visit.
TEST_F(ClientTest, AnArrivalThatCannotBeStoredIsKeptDecoded) {
  std::string modeFolder = DownloadManager::ModeFolder(0);
  // Drops the trailing slash, since a plain file is to be written under the folder's own name.
  modeFolder.pop_back();
  ASSERT_TRUE(Files::WriteText(modeFolder, "not a folder"));  // the folder cannot be made
  server.Folder("fantasy", 1, 51);
  engine::LogCapture log;
  bool downloaded = false;
  manager.DownloadImagesOfFolder(0, [&] { downloaded = true; });
  Drain();
  EXPECT_TRUE(downloaded);
  ASSERT_TRUE(manager.texArray[0]);
  // With no stored file to decode from later, the pixels must be held already. This is checked
  // before TagOf() for the same reason as in the test above.
  EXPECT_TRUE(manager.texArray[0]->PixelsMade());
  EXPECT_EQ(TagOf(manager.texArray[0]), 51);
}

// The whole host has to match, not its beginning: "127.0.0.1.evil.example" starts like loopback
// but is another host. Plain http is accepted for loopback names alone, including the bracketed
// IPv6 form, and an address without a scheme is refused.
TEST(ContentServerUrl, HttpsOrLoopbackOnly) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {{"https://content.example", true},
                        {"https://content.example/", true},
                        {"http://127.0.0.1:8080", true},
                        {"http://localhost:1", true},
                        {"http://[::1]:9", true},
                        {"http://content.example", false},
                        {"http://127.0.0.1.evil.example", false},
                        {"ftp://content.example", false},
                        {"content.example", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::LogCapture log;
    DownloadManager manager;
    EXPECT_EQ(manager.SetServerBaseUrl(c.url), c.allowed);
    EXPECT_EQ(manager.path, c.allowed ? std::string(c.url).substr(0, std::string(c.url).find_last_not_of('/') + 1) +
                                            "/wp-content/uploads/BrindoJigsawPuzzel/"
                                      : "");
  }
  // A refused server is never asked: the picture fails at once.
  DownloadManager manager;
  std::string error;
  // This manager has no HTTP client and nothing is polled, so the error has to be reported inside
  // the call.
  manager.GetImageFromServer("http://content.example/x.png", {}, [&](const std::string& e) { error = e; });
  EXPECT_FALSE(error.empty());
}

// The daily reward picture is fetched when the manager starts.
TEST_F(ClientTest, DailyRewardPictureAtStart) {
  // Tags run from 60 to 65, so "5.png" carries tag 64.
  server.Folder("world", 6, 60);
  auto world = std::make_unique<engine::World>();
  engine::GameObject* hub = world->CreateScene("Interface").Root().CreateChild("GameManager");
  // The hub stays inactive while its managers are added and wired, so that none starts before it
  // has its HTTP client and server address.
  hub->SetActive(false);
  app::AddManagers(*hub);
  auto* data = hub->GetComponent<DataManager>();
  auto* download = hub->GetComponent<DownloadManager>();
  download->SetHttp(&http);
  download->SetServerBaseUrl(server.BaseUrl());
  {
    engine::ScopedLogEcho quietLog;
    hub->SetActive(true);
  }
  // Set before the Step in which the managers start. A bonus number of 4 leads to picture 5, one
  // more than the number.
  data->gameData.dailyBonusNumber = 4;
  world->Step(0.1f);
  Drain();
  // Just the one picture: the folder's count file is not asked for.
  EXPECT_THAT(server.Requests(), ElementsAre("world/5.png"));
  EXPECT_EQ(TagOf(download->dailyRewardTexture), 64);
  EXPECT_EQ(FileTag(15, "5.png"), 64);
  // The world and its managers go first, so nothing of theirs is left to write the save file after
  // it is deleted.
  world.reset();
  Files::Delete(DataManager::SaveFilePath());
}

}  // namespace

// [SECTION] Pictures of any size enter a folder at the level picture size

TEST_F(ClientTest, FolderPicturesAreResampledAsTheyDecodeExactlyAsCompressTextureWould) {
  // Every pixel tells where it came from; odd sizes on both sides of the level size.
  auto pattern = [](int w, int h) {
    // Packs x into two channels and the low byte of y into the third. The high byte of y is stored
    // as 255 minus its value, which keeps alpha at 252 or more for the heights used here.
    engine::Texture t(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t.SetPixel(x, y,
                   {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y),
                    static_cast<std::uint8_t>(255 - (y >> 8))});
    return engine::ImageCodec::EncodePng(t);
  };
  const auto big = pattern(1301, 977), small = pattern(217, 131);
  for (const auto* bytes : {&big, &small}) {
    // The reference takes the long way: decode at full size, then resample. Resampling during the
    // decode has to give the very same pixels, so a change to either sampling rule must be made in
    // both.
    auto expected = DownloadManager::CompressTexture(engine::ImageCodec::Decode(*bytes), DownloadManager::kPictureWidth,
                                                     DownloadManager::kPictureHeight);
    ASSERT_TRUE(Files::WriteBytes(StoreFile(3, "1.png"), *bytes));
    DownloadManager::TexturePtr fromDisk;
    manager.GetImageFromDisk(1, 3, [&](auto texture) { fromDisk = texture; }, {});
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->GetPixels32(), expected->GetPixels32());

    server.File("animal/2.png", *bytes);
    DownloadManager::TexturePtr fromServer;
    manager.GetImageFromAnywhere(manager.path + "animal/2.png", 2, 3, [&](auto texture) { fromServer = texture; }, {});
    Drain();
    ASSERT_TRUE(fromServer);
    EXPECT_EQ(fromServer->GetPixels32(), expected->GetPixels32());
    // What is stored is the level-sized picture, not the server's.
    auto stored = Files::ReadBytes(StoreFile(3, "2.png"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(engine::ImageCodec::ReadInfo(*stored).width, DownloadManager::kPictureWidth);
    EXPECT_EQ(engine::ImageCodec::Decode(*stored)->GetPixels32(), expected->GetPixels32());
    // Without this, the second round would find picture 2 on disk and compare the larger picture's
    // result with the smaller one's.
    Files::Delete(StoreFile(3, "2.png"));
  }
}
namespace {

// A pair's pictures keep the pairs' shape: they are resampled to the pair size as they decode,
// never squeezed to the level picture size, and stored at that size.
TEST_F(ClientTest, PairPicturesDecodeAndAreStoredAtThePairSize) {
  // The served pictures are larger than a level picture, and their tags 1 and 2 tell the "a" from
  // the "b" file.
  server.Text("daily/0.txt", "1");
  server.File("daily/1a.png", TaggedPng(1, 1800, 1400));
  server.File("daily/1b.png", TaggedPng(2, 1800, 1400));
  manager.DownloadImagesOfSpotDifference(DIFFERENCE, {});
  Drain();
  for (const DownloadManager::TexturePtr& picture : {manager.texArray[0], manager.texArrayDifference[0]}) {
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), manager.pairPictureWidth);
    EXPECT_EQ(picture->Height(), manager.pairPictureHeight);
  }
  for (const char* name : {"1a.png", "1b.png"}) {
    auto stored = Files::ReadBytes(StoreFile(DIFFERENCE, name));
    ASSERT_TRUE(stored) << name;
    // Reads the size from the stored file itself, as the pictures held in memory say nothing about
    // what was written.
    EXPECT_EQ(engine::ImageCodec::ReadInfo(*stored).width, manager.pairPictureWidth) << name;
    EXPECT_EQ(engine::ImageCodec::ReadInfo(*stored).height, manager.pairPictureHeight) << name;
  }
}

// Answers end in any order: the pair folder is complete only when every "a" and every "b"
// picture has ended, not when the last "b" of the list has.
TEST_F(ClientTest, PairFolderCompletesOnlyWhenBothPicturesOfEveryPairHaveEnded) {
  server.Text("daily/0.txt", "2");
  for (int n = 1; n <= 2; ++n) {
    server.File("daily/" + std::to_string(n) + "a.png", TaggedPng(n));
    server.File("daily/" + std::to_string(n) + "b.png", TaggedPng(100 + n));
  }
  // The prefix matches this single file, so the other three pictures and the count are answered
  // while it waits.
  server.Hold("daily/1a.png");
  int downloaded = 0;
  manager.DownloadImagesOfSpotDifference(DIFFERENCE, [&] { ++downloaded; });
  auto othersIn = [&] { return manager.texArray[1] && manager.texArrayDifference[0] && manager.texArrayDifference[1]; };
  // Drain() cannot be used here, since it would wait for the held picture. The loop ends once the
  // other three are in their slots.
  for (int i = 0; i < 2000 && !othersIn(); ++i) http.PollWait(50);
  ASSERT_TRUE(othersIn()) << "every picture but the held one has arrived";
  // The last "b" of the list has arrived, so completion tied to that picture alone would show as a
  // failure in the checks that follow.
  EXPECT_EQ(TagOf(manager.texArrayDifference[1]), 102);
  EXPECT_EQ(manager.texArray[0], nullptr);
  EXPECT_FALSE(manager.allFetched);
  EXPECT_EQ(downloaded, 0);
  server.Release();
  Drain();
  EXPECT_TRUE(manager.allFetched);
  // Exactly one call, made when the last of the four pictures ends and not once for each array.
  EXPECT_EQ(downloaded, 1);
  EXPECT_THAT(Tags(manager, 2), ElementsAre(1, 2));
}

}  // namespace
