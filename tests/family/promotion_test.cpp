// The in-house promotion against a real HTTP server on loopback and a real data folder: the
// index file, the record in the save, the picture and its disk copy, the pop-up's buttons and
// the parental gate, and the pop-up as laid out in the interface scene at 16:9, 4:3 and 21:9 (saved
// to PB_SCREENSHOT_DIR when it is set).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "core/LanguageFiles.h"
#include "core/hub_fixture.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/app/Harness.h"
#include "engine/device/FrameServices.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/AdInHouse.h"
#include "family/AdInHouseCanvas.h"
#include "family/AdInHouseUI.h"
#include "family/GrownUpPopup.h"
#include "family/LoadImage.h"
#include "ui_walk.h"
// Last: the HTTP server library pulls in system headers that define DELETE.
#include "../engine/net_loopback_server.h"
#include "content/content_server.h"

namespace {

using engine::Files;
using testcontent::TaggedPng;
using testcontent::TagOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The index's name below the server path. The tests compare it with the first request to tell
// whether the index was read or the picture was asked for directly.
constexpr const char* kIndex = "vavavir_ezirirovareva_dorizo.txt";

// The promotion server: files below its path, answers with a chosen status, and the list of
// paths asked (relative to the server path).
class PromotionServer {
 public:
  // A single route catches every path and looks it up in the map at the time of the request, so a
  // test can add or replace files while the server runs.
  PromotionServer() {
    server.Routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string prefix = AdInHouse::kServerPath;
      // No kept-alive connection holds the server's end up for seconds.
      response.set_header("Connection", "close");
      // The handler runs on the server's threads while the test thread fills the map and reads the
      // list, so both are touched only under the lock.
      std::lock_guard lock(mutex);
      // A request outside the promotion's path gets a 404 and is left out of the list.
      if (request.path.rfind(prefix, 0) != 0) {
        response.status = 404;
        return;
      }
      const std::string relative = request.path.substr(prefix.size());
      // Noted before the lookup, so a request for a file that does not exist is counted as well.
      requests.push_back(relative);
      auto it = files.find(relative);
      if (it == files.end()) {
        response.status = 404;
        response.set_content("<html>no such file</html>", "text/html");
        return;
      }
      response.status = it->second.first;
      response.set_content(it->second.second, "application/octet-stream");
    });
    server.Start();
  }
  // Gives the address without the promotion path. SetServerBaseUrl appends that path itself, and
  // the handler above strips it again.
  std::string BaseUrl() const { return server.Url(""); }
  // A second call for the same name replaces both body and status, which lets a test swap a
  // failing picture for a good one.
  void File(const std::string& relative, const std::string& body, int status = 200) {
    std::lock_guard lock(mutex);
    files[relative] = {status, body};
  }
  // The tag is a number that TagOf reads back from the decoded picture, so a test can tell which
  // file a texture came from.
  void Picture(const std::string& relative, int tag) {
    auto png = TaggedPng(tag);
    File(relative, std::string(png.begin(), png.end()));
  }
  // Returns a copy taken under the lock, so the caller can walk through it while further requests
  // arrive.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex);
    return requests;
  }

 private:
  testing_net::LoopbackServer server;
  mutable std::mutex mutex;
  std::map<std::string, std::pair<int, std::string>> files;
  std::vector<std::string> requests;
};

// The scripted device is the current one while it lives.
struct ScriptedDevice {
  // The services stand first because the scope refers to them. They are also destroyed after it.
  engine::ScriptedDeviceServices services;
  engine::ScopedDeviceServices useServices{services};
};

// Pictures are kept in a folder of their own inside the data folder, apart from the save.
std::string DiskCopy(const std::string& name) { return Files::DataFolder().string() + "/promotion/" + name; }
// Gives -1 when there is no copy, so one comparison checks both that the file exists and what it
// holds.
int DiskCopyTag(const std::string& name) {
  auto bytes = Files::ReadBytes(DiskCopy(name));
  return bytes ? TagOf(engine::ImageCodec::Decode(*bytes)) : -1;
}
// Lists the names the tests use. A test that stores a picture under another name has to delete it
// itself.
void RemoveDiskCopies() {
  for (const char* name : {"A.png", "B.png", "C.png", "evil.png"}) Files::Delete(DiskCopy(name));
}

// A recorded promotion (number 0: none).
struct Record {
  // A null id or link means the save holds none. Recorded skips it, and IndexTexts expects an
  // empty optional for it.
  std::int32_t number = 0;
  const char* id = nullptr;
  const char* link = nullptr;
  bool clicked = false;
};

// Joins a running hub, a loopback server and an Http of its own, so requests move only when a test
// polls them. Tests fill the record and the server, call ReadTextFile and then Drain.
class PromotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy left by another test would be used instead of the server, and the expected request
    // would be missing.
    RemoveDiskCopies();
    // The hub takes its first step before it knows of a promotion. Otherwise that step would
    // already read the index, and each test's list of requests would begin with one it did not ask
    // for.
    hub.World().Step(0.1f);  // the hub has started, without a promotion
    object = hub.World().CreateScene("Promotion").Root().CreateChild("InHouseAds");
    promotion = object->AddComponent<AdInHouse>();
    promotion->SetHttp(&http);
    ASSERT_TRUE(promotion->SetServerBaseUrl(server.BaseUrl()));
    GameManager::Instance->inhouseAds = promotion;
    // Removed last, so that a file found by Saved was written during the test and not during the
    // set-up.
    Files::Delete(DataManager::SaveFilePath());
  }
  void TearDown() override { RemoveDiskCopies(); }

  GameData& Data() { return GameManager::data->gameData; }
  // Writes the number and the flag in every case, but id and link only when given. Over an older
  // record the old strings would stay, so IndexTexts resets the data first.
  void Recorded(const Record& r) {
    Data().inHouseAdNumber = r.number;
    if (r.id) Data().inHouseFileId = r.id;
    if (r.link) Data().inHouseAdURL = r.link;
    Data().isInHouseAdClicked = r.clicked;
  }
  // Runs the requests, their routines and the end of the frame until nothing is pending.
  void Drain() {
    // Each round finishes requests and then steps the world, because the routine that handles the
    // index starts the picture's request in turn. Checking the count only after the step keeps the
    // loop from ending between the two. The limit of 400 rounds stops a hanging request from
    // blocking the run.
    for (int i = 0; i < 400 && http.PendingCount() > 0; ++i) {
      http.PollWait(50);
      hub.World().Step(0.1f);
    }
    http.Poll();
    // Further steps let routines that were woken by the last answer run to their end before
    // anything is checked.
    hub.World().Step(0.1f);
    hub.World().Step(0.1f);
    ASSERT_EQ(http.PendingCount(), 0u);
  }
  bool Ready() const { return GameManager::Instance->isInHouseAdReady; }
  bool Saved() const { return Files::Exists(DataManager::SaveFilePath()); }

  // Members are destroyed from the bottom up: the hub goes first, while the Http its promotion
  // points to, the server and the device still exist.
  ScriptedDevice device;
  PromotionServer server;
  engine::Http http;
  testhub::ScopedHub hub;
  engine::GameObject* object = nullptr;
  AdInHouse* promotion = nullptr;
};

// [SECTION] The index file

TEST_F(PromotionTest, IndexTexts) {
  // A row gives the index's body and the record before it, then what must follow: the record,
  // whether a save was written, and the requests after the index.
  struct Case {
    const char* name;
    const char* index;
    Record before;
    Record after;
    bool saved;
    std::vector<std::string> requests;  // after the index
    const char* logged;                 // a line that must be written, or null
  };
  // The fields are number, id and link, split at semicolons. A missing or empty link becomes the
  // market address for the id. The number decides the rest: a new one replaces the record and
  // clears the flag, while the same one keeps it. So "12;B" over a recorded 12 with A still loads
  // A.png, and with the flag set it loads nothing.
  const Case cases[] = {
      {"number and id", "12;A", {}, {12, "A", "market://details?id=A"}, true, {"A.png"}, nullptr},
      {"empty third field", "12;A;", {}, {12, "A", "market://details?id=A"}, true, {"A.png"}, nullptr},
      {"spaces round the number", " 12 ;A", {}, {12, "A", "market://details?id=A"}, true, {"A.png"}, nullptr},
      {"fields after the third",
       "12;A;https://example.org/a;x",
       {},
       {12, "A", "https://example.org/a"},
       true,
       {"A.png"},
       nullptr},
      {"new number after Never",
       "13;B;https://example.org/b",
       {12, "A", "market://details?id=A", true},
       {13, "B", "https://example.org/b", false},
       true,
       {"B.png"},
       nullptr},
      {"same number after Never",
       "12;B;https://example.org/b",
       {12, "A", "market://details?id=A", true},
       {12, "A", "market://details?id=A", true},
       false,
       {},
       nullptr},
      {"same number not acted on",
       "12;B",
       {12, "A", "market://details?id=A"},
       {12, "A", "market://details?id=A"},
       false,
       {"A.png"},
       nullptr},
      {"one field", "12", {7, "C", "market://details?id=C"}, {7, "C", "market://details?id=C"}, false, {}, nullptr},
      {"empty file", "", {7, "C", "market://details?id=C"}, {7, "C", "market://details?id=C"}, false, {}, nullptr},
      {"number not a number",
       "twelve;A",
       {7, "C", "market://details?id=C"},
       {7, "C", "market://details?id=C"},
       false,
       {},
       "Either Text file is not present or Data is not correct in the file "},
      {"number with letters", "12a;A", {}, {}, false, {}, "Either Text file is not present or Data is not correct"},
      {"number too large", "99999999999;A", {}, {}, false, {}, "Either Text file is not present"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the copies, the save, the record, the ready flag and the
    // picture are cleared for each. A leftover from the row before could hide a load that failed.
    RemoveDiskCopies();
    Files::Delete(DataManager::SaveFilePath());
    Data() = GameData{};
    Recorded(c.before);
    server.Picture("A.png", 1);
    server.Picture("B.png", 2);
    server.Picture("C.png", 3);
    server.File(kIndex, c.index);
    GameManager::Instance->isInHouseAdReady = false;
    promotion->adImage.reset();
    // The server's list keeps growing over the rows. The first row adds the index and A.png, so
    // the second starts at 2, and the first two entries are cut from its list below.
    const std::size_t asked = server.Requests().size();

    engine::LogCapture log;
    promotion->ReadTextFile();
    Drain();

    std::vector<std::string> requests = server.Requests();
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(asked));
    // Stops here if nothing was asked, since front on an empty vector is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), kIndex);
    requests.erase(requests.begin());
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(Data().inHouseAdNumber, c.after.number);
    EXPECT_EQ(Data().inHouseFileId, c.after.id ? std::optional<std::string>(c.after.id) : std::nullopt);
    EXPECT_EQ(Data().inHouseAdURL, c.after.link ? std::optional<std::string>(c.after.link) : std::nullopt);
    EXPECT_EQ(Data().isInHouseAdClicked, c.after.clicked);
    EXPECT_EQ(Saved(), c.saved);
    // A row that expects a picture request also expects the picture and the ready flag. One
    // without expects neither.
    const bool loaded = !c.requests.empty();
    EXPECT_EQ(Ready(), loaded);
    EXPECT_EQ(promotion->adImage != nullptr, loaded);
    if (loaded) {
      const std::string name = c.requests.front();
      // Only A and B are ever loaded in these rows, so the tag is 1 or 2. C stands for a record
      // that must stay untouched.
      EXPECT_EQ(TagOf(promotion->adImage), name == "A.png" ? 1 : 2);
      EXPECT_EQ(DiskCopyTag(name), TagOf(promotion->adImage)) << "the disk copy is the picture received";
    }
    if (c.logged) {
      // The two lines are found by counting from the end, so other lines may come before them.
      ASSERT_GE(log.Lines().size(), 2u);
      EXPECT_THAT(log.Lines()[log.Lines().size() - 2], ::testing::HasSubstr(c.index)) << "the body first";
      EXPECT_THAT(log.Lines().back(), ::testing::HasSubstr(c.logged));
    } else {
      EXPECT_FALSE(log.Contains("Either Text file")) << "only a malformed number is logged";
    }
  }
}

TEST_F(PromotionTest, TheRecordIsSavedAtOnceWhenANewPromotionArrives) {
  server.File(kIndex, "13;B;https://example.org/b");
  server.Picture("B.png", 2);
  // The old record is marked as acted on, so the flag read back below must have been cleared in
  // the file too.
  Recorded({12, "A", "market://details?id=A", true});
  promotion->ReadTextFile();
  Drain();
  // What is on disk now, before any closing save.
  auto bytes = Files::ReadBytes(DataManager::SaveFilePath());
  ASSERT_TRUE(bytes.has_value());
  // Decodes the file itself. The values in memory would look right even if nothing had been
  // written.
  const nrbf::GameDataReadResult read = nrbf::ReadGameData(*bytes);
  ASSERT_TRUE(read.data.has_value()) << read.error;
  EXPECT_EQ(read.data->inHouseAdNumber, 13);
  EXPECT_EQ(read.data->inHouseFileId, "B");
  EXPECT_EQ(read.data->inHouseAdURL, "https://example.org/b");
  EXPECT_FALSE(read.data->isInHouseAdClicked);
}

TEST_F(PromotionTest, AFailedIndexRequestLeavesTheRecordAndLoadsNothing) {
  // The body is a valid index with a new number, so only the status 500 can keep it from being
  // taken.
  server.File(kIndex, "13;B", 500);
  Recorded({12, "A", "market://details?id=A"});
  // Set beforehand to show that a failed read withdraws the flag, and does not merely leave it
  // unset.
  GameManager::Instance->isInHouseAdReady = true;
  promotion->ReadTextFile();
  Drain();
  EXPECT_THAT(server.Requests(), ElementsAre(kIndex));
  EXPECT_EQ(Data().inHouseAdNumber, 12);
  EXPECT_FALSE(Ready());
  EXPECT_FALSE(Saved());
}

TEST_F(PromotionTest, WithoutANetworkNothingIsAsked) {
  device.services.reachable = false;
  server.File(kIndex, "12;A");
  // The flag starts as true here too, so being offline must clear it.
  GameManager::Instance->isInHouseAdReady = true;
  engine::LogCapture log;
  promotion->ReadTextFile();
  Drain();
  EXPECT_TRUE(log.Contains("No Connection Internet"));
  EXPECT_THAT(server.Requests(), IsEmpty());
  EXPECT_FALSE(Ready());
}

// [SECTION] The picture

TEST_F(PromotionTest, AnOddStartLoadsTheRecordedPictureWithoutTheIndex) {
  // The index on the server names another promotion. If it were read on this start, the record
  // would change to 13.
  server.File(kIndex, "13;B");
  server.Picture("A.png", 5);
  Recorded({12, "A", "market://details?id=A"});
  // Three games played is an odd number, which skips the index and goes straight to the recorded
  // picture.
  Data().timesPlayed = 3;

  // From its disk copy: no request at all.
  ASSERT_TRUE(Files::WriteBytes(DiskCopy("A.png"), TaggedPng(9)));
  promotion->ReadTextFile();
  Drain();
  EXPECT_THAT(server.Requests(), IsEmpty());
  // The disk copy has tag 9 and the server's picture tag 5, so the tag tells where the texture
  // came from.
  EXPECT_EQ(TagOf(promotion->adImage), 9);
  EXPECT_TRUE(Ready());
  EXPECT_EQ(LoadImage::loadImageObject, nullptr) << "the loader goes once the picture has arrived";

  // Without it: the picture only, which is then kept.
  Files::Delete(DiskCopy("A.png"));
  // The texture from the first half is dropped, so the one checked below must have been loaded
  // again.
  promotion->adImage.reset();
  promotion->ReadTextFile();
  Drain();
  EXPECT_THAT(server.Requests(), ElementsAre("A.png"));
  EXPECT_EQ(TagOf(promotion->adImage), 5);
  EXPECT_EQ(DiskCopyTag("A.png"), 5);
  EXPECT_EQ(Data().inHouseAdNumber, 12);

  // An even start reads the index again.
  Data().timesPlayed = 4;
  promotion->ReadTextFile();
  Drain();
  // Entry 0 is the A.png request from the second half. The even start adds the index as entry 1.
  EXPECT_EQ(server.Requests().at(1), kIndex);
  EXPECT_EQ(Data().inHouseAdNumber, 13);
}

// The count is odd and the picture is on the server, so the flag alone must hold the load back.
TEST_F(PromotionTest, APromotionActedOnLoadsNoPicture) {
  Recorded({12, "A", "market://details?id=A", true});
  Data().timesPlayed = 3;
  server.Picture("A.png", 5);
  promotion->ReadTextFile();
  Drain();
  EXPECT_THAT(server.Requests(), IsEmpty());
  EXPECT_EQ(promotion->adImage, nullptr);
  EXPECT_FALSE(Ready());
}

TEST_F(PromotionTest, AFailedPictureStoresAndShowsNothing) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // The three bodies fail in different ways. The server error carries a real picture, so its
  // status has to be enough to reject it. The last has a good status but does not decode.
  const Case cases[] = {
      {"not found page", 404, "<html><body>Not Found</body></html>"},
      {"server error", 500, std::string(reinterpret_cast<const char*>(TaggedPng(4).data()), TaggedPng(4).size())},
      {"not a picture", 200, "<html>maintenance</html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.File(kIndex, "12;A");
    server.File("A.png", c.body, c.status);
    // A fresh record makes 12 a new number in every round, so the picture is asked for again each
    // time.
    Data() = GameData{};
    engine::LogCapture log;
    promotion->ReadTextFile();
    Drain();
    EXPECT_FALSE(Files::Exists(DiskCopy("A.png")));
    EXPECT_EQ(promotion->adImage, nullptr);
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(log.Errors().empty()) << "the request's error is logged";
    EXPECT_NE(LoadImage::loadImageObject, nullptr) << "the loader stays for the next call";
  }
  // The next call reuses that loader and succeeds once the picture is there.
  LoadImage* loader = LoadImage::loadImageObject;
  server.Picture("A.png", 6);
  // Calls the picture's load directly, without the index. The loader from the failed rounds must
  // be reused, not joined by a second one.
  promotion->LoadAd();
  EXPECT_EQ(LoadImage::loadImageObject, loader);
  EXPECT_EQ(loader->gameObject()->Parent(), object);
  Drain();
  EXPECT_EQ(TagOf(promotion->adImage), 6);
  EXPECT_TRUE(Ready());
}

TEST_F(PromotionTest, ADamagedDiskCopyIsFetchedAgain) {
  Recorded({12, "A", "market://details?id=A"});
  Data().timesPlayed = 1;
  server.Picture("A.png", 8);
  // The file exists but does not decode. The picture must be asked for again, and the good one
  // must take the place of the damaged copy.
  ASSERT_TRUE(Files::WriteText(DiskCopy("A.png"), "half a pic"));
  promotion->ReadTextFile();
  Drain();
  EXPECT_THAT(server.Requests(), ElementsAre("A.png"));
  EXPECT_EQ(TagOf(promotion->adImage), 8);
  EXPECT_EQ(DiskCopyTag("A.png"), 8);
}

TEST_F(PromotionTest, AnIdThatIsNoPlainFileNameLoadsNothing) {
  using namespace std::string_literals;
  // The ids cover parent and sub folders, both kinds of slash, a leading dot, two dots in a row,
  // an empty name, control characters, a space, a character outside ASCII and a name of 200
  // letters. The s suffix keeps the NUL and what follows it in the string; a plain literal would
  // end there.
  for (const std::string& id : {"../evil"s, "sub/evil"s, "..\\evil"s, ".evil"s, ""s, "a..b"s, "evil\0x"s, "ev\nil"s,
                                "e vil"s, "\x7f"s, "\xc3\xa9"s, std::string(200, 'a')}) {
    SCOPED_TRACE(::testing::PrintToString(id));
    Data() = GameData{};
    server.File(kIndex, "12;" + id);
    const std::size_t asked = server.Requests().size();
    engine::LogCapture log;
    promotion->ReadTextFile();
    Drain();
    // One more request than before is the index, so the picture was refused before any request for
    // it.
    EXPECT_EQ(server.Requests().size(), asked + 1) << "the index only";
    EXPECT_EQ(Data().inHouseAdNumber, 12) << "the record is the maker's";
    EXPECT_EQ(promotion->adImage, nullptr);
    EXPECT_FALSE(Ready());
    EXPECT_TRUE(log.Contains("not a plain file name"));
  }
  EXPECT_FALSE(Files::Exists(Files::DataFolder().parent_path() / "evil.png"));
  // Dots inside a name are fine as long as no two stand together, as in a package name.
  EXPECT_TRUE(AdInHouse::IsPlainFileName("A.png"));
  EXPECT_TRUE(AdInHouse::IsPlainFileName("org.maker.game.png"));
}

TEST_F(PromotionTest, NoNameFromTheServerReachesTheSaveFile) {
  // The index names the save: cut at a NUL byte, or plainly (the picture would be
  // "savedGame.dat.png" beside it). The save stays the game's own and the picture goes to the
  // promotion folder.
  const std::vector<std::uint8_t> picture = TaggedPng(4);
  server.File("savedGame.dat", std::string(picture.begin(), picture.end()));
  server.Picture("savedGame.dat.png", 5);
  // The explicit length carries the NUL into the string: 15 characters before it, the NUL itself
  // and 22 after it make 38. Without the length the string would end at "savedGame.dat".
  for (const std::string& index :
       {std::string("7;savedGame.dat\0;https://example.org/x", 38), std::string("8;savedGame.dat")}) {
    SCOPED_TRACE(::testing::PrintToString(index));
    // The 42 coins are the marker. If a picture were written over the save, they could not be read
    // back.
    GameManager::data->gameData.coins = 42;
    ASSERT_TRUE(GameManager::data->Save());
    server.File(kIndex, index);
    promotion->ReadTextFile();
    Drain();
    // A second DataManager reads the file from disk, so the check does not rest on the values
    // still in memory.
    DataManager reader;
    reader.Load();
    EXPECT_EQ(reader.gameData.coins, 42);
    // The leading digit is the promotion's number, 7 and then 8, so the record was taken while the
    // coins stayed.
    EXPECT_EQ(reader.gameData.inHouseAdNumber, index[0] - '0');
    EXPECT_FALSE(Files::Exists(Files::DataFolder() / "savedGame.dat.png"));
  }
  EXPECT_EQ(DiskCopyTag("savedGame.dat.png"), 5);
  // RemoveDiskCopies does not know this name, so the copy is deleted here.
  Files::Delete(DiskCopy("savedGame.dat.png"));
}

// [SECTION] The pop-up

class PopupTest : public PromotionTest {
 protected:
  // Builds a bare pop-up by hand, with the references the layout would fill in. The record and the
  // picture are set directly, so these tests need no index and no request.
  void SetUp() override {
    PromotionTest::SetUp();
    engine::GameObject& canvasRoot = hub.World().CreateScene("PromotionCanvas").Root();
    canvasRoot.AddComponent<engine::Canvas>();
    // The canvas is off before its components are added, so the pop-up starts hidden and Show is
    // what first turns it on.
    canvasRoot.SetActive(false);
    promotion->inHouseCanvas = &canvasRoot;
    ui = canvasRoot.AddComponent<AdInHouseUI>();
    auto button = [&](const char* name) { return canvasRoot.CreateChild(name)->AddComponent<engine::Button>(); };
    auto text = [&](const char* name) { return canvasRoot.CreateChild(name)->AddComponent<engine::Text>(); };
    ui->_nowButton = button("Now");
    ui->_laterButton = button("Later");
    ui->_neverButton = button("Never");
    ui->_closeButton = button("Close");
    ui->_showImage = canvasRoot.CreateChild("Picture")->AddComponent<engine::Image>();
    ui->_nowText = text("NowText");
    ui->_laterText = text("LaterText");
    ui->_neverText = text("NeverText");
    ui->_tryNewGameText = text("TryNewGame");
    engine::GameObject* hand = canvasRoot.CreateChild("Hand");
    // This is the hand's resting place. The tests below measure its swing from x = 600 and expect
    // it back here after hiding.
    hand->Rect().anchoredPosition = {600.0f, 100.0f};
    ui->_hand = &hand->Rect();
    canvasRoot.AddComponent<AdInHouseCanvas>()->myImage = ui->_showImage;

    engine::GameObject& gateRoot = hub.World().CreateScene("Gate").Root();
    gate = gateRoot.AddComponent<GrownUpPopup>();
    GameManager::Instance->grownUpPanel = gateRoot.CreateChild("Panel");
    GameManager::Instance->grownUpPanel->SetActive(false);
    GameManager::local->LoadLocalizedText("english.json");

    Recorded({12, "A", "market://details?id=A"});
    promotion->adImage = engine::ImageCodec::Decode(TaggedPng(3, 8, 6));
  }
  // Goes through the hub as the menu does, then gives one frame of 0.1 s for the pop-up's routines
  // to begin.
  void Show() {
    GameManager::Instance->ShowInHouseAdCanvas();
    hub.World().Step(0.1f);
  }
  bool Shown() const { return promotion->inHouseCanvas->ActiveSelf(); }
  // A wrong answer moves each digit on by one, with 9 wrapping to 0, so every press is a valid key
  // and none is right.
  void Answer(bool right) {
    for (int p = 0; p < GrownUpPopup::kDigitsAsked; ++p) {
      const int digit = gate->selectedIndex[static_cast<std::size_t>(p)];
      gate->OnNumberButtonClick(right ? digit : (digit + 1) % 10);
    }
  }

  AdInHouseUI* ui = nullptr;
  GrownUpPopup* gate = nullptr;
};

TEST_F(PopupTest, ShowingPutsThePictureAndTextsOnAndHidingStopsTheLoops) {
  // A 4:3 size is set first, so the canvas has to take its blend from the screen size given to the
  // hub.
  GameManager::Instance->SetScreenSize(1440, 1080);
  Show();
  ASSERT_TRUE(Shown());
  EXPECT_FLOAT_EQ(promotion->inHouseCanvas->GetComponent<engine::Canvas>()->matchWidthOrHeight,
                  GameManager::ScreenBlend(1440, 1080));
  ASSERT_NE(ui->_showImage->sprite, nullptr);
  // The sprite must wrap the very texture that was loaded; the comparison is by pointer, not by
  // content.
  EXPECT_EQ(ui->_showImage->sprite->texture(), promotion->adImage);
  EXPECT_EQ(ui->_showImage->sprite->pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(ui->tex, promotion->adImage);
  EXPECT_EQ(ui->_nowText->text, "Now");
  EXPECT_EQ(ui->_laterText->text, "Later");
  EXPECT_EQ(ui->_neverText->text, "Never");
  EXPECT_EQ(ui->_tryNewGameText->text, "Try our new game!");

  // A quarter second in: the hand has moved left, the Now button has grown.
  hub.World().Step(0.1f);
  hub.World().Step(0.1f);
  EXPECT_LT(ui->_hand->anchoredPosition.x, 600.0f);
  // The hand swings 30 units, from 600 to 570 at most.
  EXPECT_GE(ui->_hand->anchoredPosition.x, 570.0f);
  EXPECT_GT(ui->_nowButton->rectTransform().localScale.x, 1.0f);

  ui->_laterButton->onClick.Invoke();
  EXPECT_FALSE(Shown());
  // Checked without a frame in between: hiding itself has to put the hand and the button's scale
  // back.
  EXPECT_EQ(ui->_hand->anchoredPosition, glm::vec2(600.0f, 100.0f));
  EXPECT_EQ(ui->_nowButton->rectTransform().localScale, glm::vec3(1.0f));
  for (int i = 0; i < 7; ++i) hub.World().Step(0.1f);
  EXPECT_EQ(ui->_hand->anchoredPosition, glm::vec2(600.0f, 100.0f)) << "no loop left running";

  // A second showing swings the hand from its resting place again, by 30 units, no further:
  // a loop left from the first showing, or one started from where the hand had got to, would
  // take it past 570.
  Show();
  // The two start at the opposite ends of the range, so the first sample always replaces them or
  // equals them.
  float leftmost = 600.0f, rightmost = 570.0f;
  // Twenty frames are 2 s, long enough for the hand to reach its turning point.
  for (int i = 0; i < 20; ++i) {
    hub.World().Step(0.1f);
    leftmost = std::min(leftmost, ui->_hand->anchoredPosition.x);
    rightmost = std::max(rightmost, ui->_hand->anchoredPosition.x);
  }
  // The hundredth of a unit allows for rounding in the position's float arithmetic.
  EXPECT_GE(leftmost, 570.0f - 0.01f);
  EXPECT_LE(leftmost, 576.1f);  // frames of 0.1 s: within one frame's move (6 units) of the turn
  EXPECT_LE(rightmost, 600.0f + 0.01f);
  EXPECT_FALSE(Data().isInHouseAdClicked);
}

TEST_F(PopupTest, NowOpensTheLinkOnlyAfterTheRightAnswer) {
  Data().inHouseAdURL = "https://example.org/promoted";
  Show();
  ui->_nowButton->onClick.Invoke();
  EXPECT_FALSE(Shown()) << "the pop-up hides at once";
  EXPECT_TRUE(GameManager::Instance->grownUpPanel->ActiveSelf());
  // Leaving the gate counts as no answer: the link stays closed and the promotion may be shown
  // again.
  gate->CloseButtonClick();
  EXPECT_THAT(device.services.openedLinks, IsEmpty());
  EXPECT_FALSE(Data().isInHouseAdClicked);

  // The pop-up hid when Now was pressed, so each attempt has to show it anew.
  Show();
  ui->_nowButton->onClick.Invoke();
  Answer(false);
  for (int i = 0; i < 8; ++i) hub.World().Step(0.1f);  // the shake ends
  EXPECT_THAT(device.services.openedLinks, IsEmpty());
  EXPECT_FALSE(Data().isInHouseAdClicked);
  Answer(true);
  EXPECT_THAT(device.services.openedLinks, ElementsAre("https://example.org/promoted"));
  // The mark is set together with the opened link, not when Now is pressed.
  EXPECT_TRUE(Data().isInHouseAdClicked);
}

// Both buttons hide the pop-up, but only Never sets the flag that keeps this promotion from being
// loaded again.
TEST_F(PopupTest, NeverMarksThePromotionAndCloseOnlyHides) {
  Show();
  ui->_closeButton->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Data().isInHouseAdClicked);
  Show();
  ui->_neverButton->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Data().isInHouseAdClicked);
  EXPECT_THAT(device.services.openedLinks, IsEmpty());
}

// [SECTION] Start-up and the interface scene

TEST(PromotionStartTest, TheHubReadsTheIndexBeforeItsFirstFrame) {
  RemoveDiskCopies();
  ScriptedDevice device;
  PromotionServer server;
  server.File(kIndex, "12;A");
  server.Picture("A.png", 7);
  engine::Http http;
  Files::Delete(DataManager::SaveFilePath());
  {
    engine::World world;
    AdInHouse* promotion = nullptr;
    // The callback hands the promotion to the hub while the hub is being built, so it is already
    // known when the first step starts the hub. The fixture above does the opposite.
    testhub::BuildHub(world, [&](engine::GameObject& hubObject) {
      promotion = hubObject.CreateChild("InHouseAds")->AddComponent<AdInHouse>();
      promotion->SetHttp(&http);
      promotion->SetServerBaseUrl(server.BaseUrl());
      hubObject.GetComponent<GameManager>()->inhouseAds = promotion;
    });
    // Building alone must ask for nothing. The requests begin with the step below.
    EXPECT_THAT(server.Requests(), IsEmpty());
    world.Step(0.1f);
    // Waits for the ready flag, not for an empty request count, because index and picture are two
    // requests, one after the other. The limit ends the wait if the picture never comes.
    for (int i = 0; i < 400 && !GameManager::Instance->isInHouseAdReady; ++i) {
      http.PollWait(50);
      world.Step(0.1f);
    }
    EXPECT_THAT(server.Requests(), ElementsAre(kIndex, "A.png"));
    EXPECT_EQ(TagOf(promotion->adImage), 7);
  }
  // The world has ended with the block above, so a save written as it closes is removed as well.
  Files::Delete(DataManager::SaveFilePath());
  RemoveDiskCopies();
}

TEST(PromotionStartTest, AServerOtherThanHttpsIsRefused) {
  AdInHouse promotion;
  EXPECT_TRUE(promotion.SetServerBaseUrl("https://apps.example/"));
  // The base address ended in a slash, and the joined path must not contain two.
  EXPECT_EQ(promotion.uRL, "https://apps.example/wp-content/uploads/AdManager/");
  EXPECT_FALSE(promotion.SetServerBaseUrl("http://apps.example"));
  // A refused address also clears the one accepted before, so no request can go on to the old
  // server.
  EXPECT_EQ(promotion.uRL, "");
  EXPECT_FALSE(promotion.SetServerBaseUrl("file:///etc"));
  // Plain http is accepted for the loopback address, which the test server here depends on.
  EXPECT_TRUE(promotion.SetServerBaseUrl("http://127.0.0.1:8080"));
}

// The pop-up as the game lays it out, reached the way a player reaches it: the interface
// reads the index at start, the picture arrives, the menu's hook shows the canvas.
TEST(PromotionLayoutTest, ThePopUpFitsAndItsButtonsAreLargeAndOnScreen) {
  const char* shots = std::getenv("PB_SCREENSHOT_DIR");
  const testui::ScreenSize sizes[] = {testui::kLayoutSizes[0], testui::kLayoutSizes[1], {2520, 1080, "21x9"}};
  for (const testui::ScreenSize size : sizes) {
    SCOPED_TRACE(size.name);
    RemoveDiskCopies();
    Files::Delete(DataManager::SaveFilePath());
    ScriptedDevice device;
    PromotionServer server;
    server.File(kIndex, "12;A");
    engine::Texture art(640, 400);
    // Paints a gradient whose values stay within a byte: red reaches 90 + 79 = 169 and green 150 +
    // 99 = 249.
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x)
        art.SetPixel(x, y, {static_cast<std::uint8_t>(90 + x / 8), static_cast<std::uint8_t>(150 + y / 4), 230, 255});
    auto png = engine::ImageCodec::EncodePng(art);
    server.File("A.png", std::string(png.begin(), png.end()));
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::FrameServices services(harness.app());
      app::Settings settings = app::Settings::Load();
      // The addresses are changed before the interface is built from these settings, as it reads
      // the index at its start.
      settings.Set("promotionServerBaseUrl", server.BaseUrl());
      settings.Set("contentServerBaseUrl", server.BaseUrl());  // nothing leaves this machine
      // Declared outside the inner block so that only the construction runs with the quiet log
      // while the interface lives on. It stands after the harness, so it is destroyed before the
      // harness and its world.
      std::unique_ptr<app::Interface> ui;
      {
        engine::ScopedLogEcho quietLog;
        ui = std::make_unique<app::Interface>(harness.world(), settings, glm::ivec2{size.width, size.height});
      }
      AdInHouse* promotion = GameManager::Instance->inhouseAds;
      ASSERT_NE(promotion, nullptr);
      // The interface was given no Http of its own, so the shared one is polled here, with a frame
      // after each poll for the routines.
      for (int i = 0; i < 200 && !GameManager::Instance->isInHouseAdReady; ++i) {
        engine::Http::Shared().PollWait(20);
        harness.Frames(1);
      }
      ASSERT_TRUE(GameManager::Instance->isInHouseAdReady);
      ASSERT_NE(promotion->adImage, nullptr);
      // The width of the painted picture shows that it is the server's file that arrived.
      EXPECT_EQ(promotion->adImage->Width(), 640);

      GameManager::Instance->ShowInHouseAdCanvas();
      harness.Frames(3);
      engine::GameObject* popup = promotion->inHouseCanvas;
      ASSERT_TRUE(popup->ActiveInHierarchy());
      auto* card = popup->Find("Card");
      ASSERT_NE(card, nullptr);
      // Turns pixels into reference units, so the minimum of 90 below means the same at all three
      // screen sizes.
      const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                      GameManager::ScreenBlend(size.width, size.height));
      // Checks the edges in pixels and returns the corners, so the button check below can use them
      // for the size.
      auto inside = [&](engine::GameObject* o) {
        auto c = o->Rect().WorldCorners();
        EXPECT_GE(c[0].x, 0.0f) << o->Name();
        EXPECT_GE(c[0].y, 0.0f) << o->Name();
        EXPECT_LE(c[2].x, size.width) << o->Name();
        EXPECT_LE(c[2].y, size.height) << o->Name();
        return c;
      };
      inside(card);
      int buttons = 0;
      testui::ForEachShown(popup, [&](engine::GameObject* o) {
        if (!o->GetComponent<engine::Button>()) return;
        ++buttons;
        auto c = inside(o);
        EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << o->Name();
      });
      // Now, Later, Never and Close. The count also fails if a button is hidden, which the walk
      // over shown objects would pass over.
      EXPECT_EQ(buttons, 4);

      // Every text fits its place in the longest translations, too.
      for (const LanguageFiles language : {english, russian, vietnamese}) {
        GameManager::data->gameData.language = language;
        GameManager::local->LoadLocalizedText(GetLanguageFileName(language));
        // Hidden and shown again, because the pop-up takes its texts when it is shown.
        popup->SetActive(false);
        GameManager::Instance->ShowInHouseAdCanvas();
        harness.Frames(1);
        for (const char* name : {"TryNewGame", "Now/Label", "Later/Label", "Never/Label"}) {
          engine::GameObject* label = popup->Find(std::string("Card/") + name);
          ASSERT_NE(label, nullptr) << name;
          const glm::vec2 text = label->GetComponent<engine::Text>()->PreferredSize();
          // Compares heights only: a translation that needs another line makes its text taller
          // than the label.
          EXPECT_LE(text.y, label->Rect().sizeDelta.y) << GetLanguageFileName(language) << " " << name;
        }
        if (shots) {
          std::string file = GetLanguageFileName(language);  // "english.json" → "english.png"
          harness.SaveScreenshot(std::string(shots) + "/promotion_" + size.name + "_" +
                                 file.replace(file.rfind(".json"), 5, ".png"));
        }
      }

      // A real tap on Now: the pop-up hides and the gate asks.
      auto* now = popup->Find("Now");
      ASSERT_NE(now, nullptr);
      auto c = now->Rect().WorldCorners();
      // The middle between two opposite corners is tapped, so the tap has to find the button
      // through the layout.
      harness.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
      EXPECT_FALSE(popup->ActiveInHierarchy());
      EXPECT_TRUE(GameManager::Instance->grownUpPanel->ActiveInHierarchy());
      // The tap alone opens no link; that waits for the gate's answer.
      EXPECT_THAT(device.services.openedLinks, IsEmpty());
    }
    // Runs after the inner block has closed the interface, so its closing save does not reach the
    // next size.
    Files::Delete(DataManager::SaveFilePath());
    RemoveDiskCopies();
  }
}

}  // namespace
