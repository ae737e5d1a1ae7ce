// Deferred pictures (pixels decoded on first use, from the file opened when they were listed)
// and the thumbnails made of them on worker threads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Thumbnails.h"
#include "engine/log/Log.h"

using engine::Color32;
using engine::DecodeOptions;
using engine::ImageCodec;
using engine::Texture;
using engine::Thumbnails;

namespace {

namespace fs = std::filesystem;

// Left half `left`, right half `right`.
std::shared_ptr<Texture> Halves(int w, int h, Color32 left, Color32 right) {
  // An odd width puts the middle column on the right, because w / 2 rounds down; at width 40,
  // columns 0 to 19 are left and 20 to 39 right.
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, x < w / 2 ? left : right);
  return t;
}

// Gives each test its own picture folder, made before it and deleted after it. The process id in
// the name keeps test processes running side by side out of each other's files.
class DeferredPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("thumbnails-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Save(const std::string& name, const Texture& picture) {
    const std::string path = (folder / name).string();
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // after a failed save the test goes on with the path.
    EXPECT_TRUE(ImageCodec::SavePng(picture, path));
    return path;
  }

  fs::path folder;
  const Color32 red{240, 10, 10, 255}, blue{10, 10, 240, 255}, green{10, 220, 10, 255};
};

TEST_F(DeferredPictureTest, PixelsComeOnFirstUseFromTheFileOpenedWhenListed) {
  auto original = Halves(40, 30, red, blue);
  const std::string path = Save("1.png", *original);
  auto whole = ImageCodec::LoadFileDeferred(path);
  auto resampled = ImageCodec::LoadFileDeferred(path, DecodeOptions{.width = 20, .height = 15});
  ASSERT_TRUE(whole && resampled);
  // Both sizes are known before a pixel is decoded, and the resampled texture reports the size
  // asked for, not the file's.
  EXPECT_EQ(whole->Width(), 40);
  EXPECT_EQ(resampled->Height(), 15);
  EXPECT_FALSE(whole->PixelsMade());

  // The file renamed and another picture put in its place: the texture keeps its own file.
  fs::rename(path, folder / "2.png");
  // The old name now leads to an all-green picture, so a texture that opened its path again would
  // differ from the red and blue original.
  Save("1.png", *Halves(40, 30, green, green));
  EXPECT_EQ(whole->GetPixels32(), original->GetPixels32());
  EXPECT_TRUE(whole->PixelsMade());
  // The resampled texture is still undecoded here. With its file's last name gone, it can read
  // only through the handle it already holds.
  fs::remove(folder / "2.png");
  EXPECT_EQ(resampled->GetPixels32(), ImageCodec::Resample(*original, 20, 15)->GetPixels32());
}

TEST_F(DeferredPictureTest, FilesThatAreNoPictureAreRefusedAndDamagedDataStaysEmpty) {
  engine::LogCapture log;
  std::ofstream(folder / "text.png") << "not a picture";
  fs::create_directories(folder / "folder.png");
  for (const char* name : {"text.png", "folder.png", "missing.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ImageCodec::LoadFileDeferred((folder / name).string()), nullptr);
  }
  // One error for each refused name: the text, the folder and the missing file.
  EXPECT_EQ(log.Errors().size(), 3u);

  // A sound header with its data cut off: listed, but its pixels cannot be made.
  std::vector<std::uint8_t> png = ImageCodec::EncodePng(*Halves(64, 64, red, blue));
  // The PNG signature and header chunk take 33 bytes, so 60 keeps the width and height readable
  // and loses most of what follows.
  png.resize(60);
  std::ofstream(folder / "cut.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 60);
  auto cut = ImageCodec::LoadFileDeferred((folder / "cut.png").string());
  ASSERT_TRUE(cut);
  // Drops the three errors from above, so the check below sees only what the failed decoding logs.
  log.Clear();
  EXPECT_FALSE(cut->MakePixels());
  // Reading a pixel after the failure gives transparent black.
  EXPECT_EQ(cut->GetPixel(3, 3), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(log.Errors().empty());
  EXPECT_EQ(Thumbnails::Make(cut, 8, 8), nullptr);
}

TEST_F(DeferredPictureTest, ThumbnailsAverageThePictureWithoutMakingItsPixels) {
  auto original = Halves(64, 48, red, blue);
  auto deferred = ImageCodec::LoadFileDeferred(Save("1.png", *original));
  // The same checks run on a picture still in its file and on one already in memory, so both must
  // give the same result.
  for (const auto& picture : {deferred, original}) {
    std::shared_ptr<Texture> small = Thumbnails::Make(picture, 16, 12);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Width(), 16);
    EXPECT_EQ(small->Height(), 12);
    // Going from 64x48 to 16x12, each small pixel covers 4x4 source pixels. Pixel 2 covers columns
    // 8 to 11 and pixel 13 columns 52 to 55, clear of the colour change at 32, so the colours must
    // match exactly.
    EXPECT_EQ(small->GetPixel(2, 5), red);
    EXPECT_EQ(small->GetPixel(13, 5), blue);
  }
  EXPECT_FALSE(deferred->PixelsMade());

  // A pixel covering both halves is the mean of the two colours.
  auto mixed = Thumbnails::Shrink(*Halves(4, 2, red, blue), 1, 1);
  // Red and blue each average to (240 + 10) / 2 = 125, while green stays 10 and alpha 255.
  EXPECT_EQ(mixed->GetPixel(0, 0), (Color32{125, 10, 125, 255}));
}

TEST_F(DeferredPictureTest, CopiesReachTheirCallbacksInPollOnlyAndNeverOnceCancelled) {
  Thumbnails loader(2);
  std::vector<std::shared_ptr<Texture>> pictures;
  for (int k = 0; k < 6; ++k)
    pictures.push_back(ImageCodec::LoadFileDeferred(Save(std::to_string(k) + ".png", *Halves(32, 32, red, blue))));
  // Filled by the callbacks without a lock, which holds only as long as they run inside Poll on
  // this thread.
  std::vector<int> handed;
  std::vector<std::uint64_t> tickets;
  for (int k = 0; k < 6; ++k)
    tickets.push_back(loader.Request(pictures[k], 8, 8, [&handed, k](std::shared_ptr<Texture> t) {
      EXPECT_TRUE(t);
      handed.push_back(k);
    }));
  // A worker may or may not have started on this copy; its callback must stay silent in both
  // cases.
  loader.Cancel(tickets[1]);
  loader.WaitForWorkers();
  EXPECT_TRUE(handed.empty());  // nothing runs on the workers
  loader.Cancel(tickets[4]);    // made already, not handed on yet
  // Six requests less two cancelled. Copies that are finished but not yet handed on still count as
  // pending.
  EXPECT_EQ(loader.Pending(), 4);
  EXPECT_EQ(loader.Poll(), 4);
  // Two workers can finish in any order, so the list is sorted before it is compared.
  std::sort(handed.begin(), handed.end());
  EXPECT_EQ(handed, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(loader.Pending(), 0);

  // A loader that ends with copies queued runs none of their callbacks.
  bool ran = false;
  {
    // The loader is destroyed at the end of this block without a single Poll, while the flag its
    // callbacks would set outlives it.
    Thumbnails ending(1);
    for (int k = 0; k < 6; ++k) ending.Request(pictures[k], 8, 8, [&ran](std::shared_ptr<Texture>) { ran = true; });
  }
  EXPECT_FALSE(ran);
}

TEST_F(DeferredPictureTest, WithoutThreadsEachPollMakesOneCopyInTheOrderAsked) {
  Thumbnails loader(Thumbnails::kSameThread);
  std::vector<std::shared_ptr<Texture>> pictures;
  for (int k = 0; k < 4; ++k)
    pictures.push_back(ImageCodec::LoadFileDeferred(Save(std::to_string(k) + ".png", *Halves(32, 32, red, blue))));
  std::vector<int> handed;
  std::vector<std::uint64_t> tickets;
  const auto caller = std::this_thread::get_id();
  for (int k = 0; k < 4; ++k)
    tickets.push_back(loader.Request(pictures[k], 8, 8, [&, k](std::shared_ptr<Texture> t) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      ASSERT_TRUE(t);
      // Shrinking 32 to 8 makes pixel 1 cover columns 4 to 7, inside the red half.
      EXPECT_EQ(t->GetPixel(1, 4), red);
      handed.push_back(k);
    }));
  loader.Cancel(tickets[1]);
  EXPECT_EQ(loader.Poll(), 1);
  EXPECT_EQ(handed, (std::vector<int>{0}));
  // This Poll passes over the cancelled request 1 and hands on 2, which leaves only 3 pending.
  EXPECT_EQ(loader.Poll(), 1);
  EXPECT_EQ(loader.Pending(), 1);
  loader.WaitForWorkers();  // makes what is left at once; Poll still hands it on
  EXPECT_EQ(handed, (std::vector<int>{0, 2}));
  EXPECT_EQ(loader.Poll(), 1);
  EXPECT_EQ(handed, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(loader.Poll(), 0);
}

}  // namespace
