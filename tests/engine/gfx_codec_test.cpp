/*
 * Checks reading and writing of PNG and JPEG pictures, and the pixel and rectangle arithmetic of
 * Texture and Sprite. Most tests paint a small texture whose colours reveal a flip or a turn,
 * encode it, decode the bytes through ImageCodec and compare pixels: exactly for PNG, within a
 * tolerance for JPEG. Texture rows count from the bottom, whereas picture files start at the top,
 * so many checks look at which row ends up where. The size limit is shared by all decodes, so the
 * test that lowers it has to set it back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/jpeg_test_files.h"
#include "engine/log/Log.h"

using engine::Color32;
using engine::DecodeOptions;
using engine::ImageCodec;
using engine::ImageInfo;
using engine::Texture;
using testjpeg::JpegOf;
using testjpeg::WithExif;
using testjpeg::WithOrientation;

namespace {

// Every pixel different, alpha included, so a flipped row or a lost channel shows.
std::shared_ptr<Texture> Gradient(int w, int h) {
  auto t = Texture::Create(w, h);
  // The casts wrap, for instance 37 × 7 = 259 becomes 3, but alpha still tells the columns apart.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y,
                  {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                   static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
  return t;
}

// A PNG header claiming a size, with nothing behind it.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores sizes with the highest byte first: 8193 is written as 0, 0, 32, 1.
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// A 32 × 16 photo as it is stored: red top left, green top right, blue bottom left, yellow
// bottom right.
const Color32 kRed{230, 20, 20, 255}, kGreen{20, 200, 20, 255}, kBlue{20, 20, 230, 255}, kYellow{230, 220, 20, 255};
std::shared_ptr<Texture> Quadrants() {
  auto t = Texture::Create(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // Row 0 is the bottom, so the upper half of the photo is y 8..15.
      const bool top = y >= 8, left = x < 16;
      t->SetPixel(x, y, top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow));
    }
  return t;
}

// JPEG loses some accuracy, so each channel may be off by up to 39. Any two of the four quadrant
// colours differ by at least 200 in some channel and cannot be confused. Alpha is not compared.
bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

}  // namespace

TEST(ImageCodec, PngRoundTripIsBitExactAndKeepsTheBottomRowFirst) {
  auto original = Gradient(13, 7);
  std::vector<std::uint8_t> png = ImageCodec::EncodePng(*original);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(ImageCodec::ReadInfo(png).format, ImageInfo::Format::Png);

  auto decoded = ImageCodec::Decode(png);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width(), 13);
  ASSERT_EQ(decoded->Height(), 7);
  EXPECT_EQ(decoded->GetPixels32(), original->GetPixels32());

  // The file's first row is the top of the picture: our last row.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // SDL_image reads the same bytes independently. Without this, an encoder and a decoder that both
  // forgot to flip the rows would cancel out and pass the round trip.
  SDL_Surface* raw = IMG_LoadPNG_RW(rw);
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here; the surface does not need it any
  // more.
  SDL_RWclose(rw);
  ASSERT_TRUE(raw);
  // RGBA32 means the bytes r, g, b, a in memory order on any machine, so the first four bytes can
  // be compared as a colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* top = static_cast<const std::uint8_t*>(rgba->pixels);
  // With 7 rows, row 6 is the top one.
  Color32 topLeft = original->GetPixel(0, 6);
  EXPECT_EQ((Color32{top[0], top[1], top[2], top[3]}), topLeft);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(raw);
}

TEST(ImageCodec, SavePngAndLoadFileRoundTrip) {
  auto original = Gradient(5, 9);
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string path = (std::filesystem::temp_directory_path() / ("codec-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(ImageCodec::SavePng(*original, path));
  auto loaded = ImageCodec::LoadFile(path);
  // The file is deleted before the assertion, so a failed load leaves nothing behind.
  std::remove(path.c_str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetPixels32(), original->GetPixels32());
}

TEST(ImageCodec, JpegDecodesWithSizeAndApproximateColours) {
  auto t = Texture::Create(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) t->SetPixel(x, y, y < 8 ? Color32{200, 30, 30, 255} : Color32{20, 40, 220, 255});
  std::vector<std::uint8_t> jpeg = JpegOf(*t, 95);
  ImageInfo info = ImageCodec::ReadInfo(jpeg);
  EXPECT_EQ(info.format, ImageInfo::Format::Jpeg);
  EXPECT_EQ(info.width, 32);
  EXPECT_EQ(info.height, 16);

  auto decoded = ImageCodec::Decode(jpeg);
  ASSERT_TRUE(decoded);
  // Rows 2 and 13 lie well away from the colour change at row 8, where compression would mix the
  // two.
  Color32 bottom = decoded->GetPixel(16, 2), top = decoded->GetPixel(16, 13);
  EXPECT_NEAR(bottom.r, 200, 12);
  EXPECT_NEAR(bottom.b, 30, 12);
  EXPECT_NEAR(top.b, 220, 12);
  // JPEG has no alpha, so decoded pixels must come out opaque.
  EXPECT_EQ(top.a, 255);
}

TEST(ImageCodec, OversizePictureIsRefusedFromItsHeader) {
  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  // Only a header: decoding it would fail anyway, but the refusal must come first.
  EXPECT_EQ(ImageCodec::Decode(PngHeader(8193, 10)), nullptr);
  // A null result alone would not tell a refusal from a failed decode; the log message does.
  EXPECT_TRUE(log.Contains("over the size limit"));

  // The limit is a setting: a real, decodable picture over a lowered limit is refused too.
  auto png = ImageCodec::EncodePng(*Gradient(40, 20));
  // Width 40 is over 32 although height 20 is not: one side too long is enough for a refusal.
  ImageCodec::SetSizeLimit(32, 32);
  EXPECT_EQ(ImageCodec::Decode(png), nullptr);
  // The limit is inclusive, so a picture of exactly 40 × 20 passes.
  ImageCodec::SetSizeLimit(40, 20);
  EXPECT_NE(ImageCodec::Decode(png), nullptr);
  // The setting outlives this test, so it goes back to 8192 a side for the tests that follow.
  ImageCodec::SetSizeLimit(8192, 8192);
}

TEST(ImageCodec, BrokenOrForeignBytesAreRefused) {
  engine::ScopedLogEcho quietLog;
  auto png = ImageCodec::EncodePng(*Gradient(8, 8));
  // The first half keeps the valid start of the PNG, so the format is recognised and the failure
  // comes from the missing rest.
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
  std::vector<std::uint8_t> jpegNoFrame = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0, 0, 0xff, 0xd9};
  for (const auto& bytes : {truncated, gif, jpegNoFrame, std::vector<std::uint8_t>{}})
    EXPECT_EQ(ImageCodec::Decode(bytes), nullptr);
  EXPECT_EQ(ImageCodec::LoadFile("/nonexistent/picture.png"), nullptr);
}

TEST(ImageCodec, MaxSizeScalesDownKeepingTheAspect) {
  struct Case {
    int w, h, maxSize, expectW, expectH;
  };
  // The longer side is brought down to maxSize and the other follows: 10 × 30 with 6 is scaled by
  // 0.2 to 2 × 6. Zero means no limit, and 100 shows that a smaller picture is not enlarged.
  for (Case c : {Case{30, 10, 15, 15, 5}, Case{30, 10, 30, 30, 10}, Case{30, 10, 0, 30, 10}, Case{30, 10, 100, 30, 10},
                 Case{10, 30, 6, 2, 6}}) {
    auto png = ImageCodec::EncodePng(*Gradient(c.w, c.h));
    auto t = ImageCodec::Decode(png, DecodeOptions{c.maxSize});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), c.expectW) << c.w << "x" << c.h << " max " << c.maxSize;
    EXPECT_EQ(t->Height(), c.expectH) << c.w << "x" << c.h << " max " << c.maxSize;
  }
  // Scaling keeps the orientation: a picture red at the bottom stays red at the bottom.
  auto t = Texture::Create(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) t->SetPixel(x, y, y < 20 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  // At 10 × 10 the colours meet at row 5, so rows 1 and 8 are clear of any blending.
  auto small = ImageCodec::Decode(ImageCodec::EncodePng(*t), DecodeOptions{10});
  ASSERT_TRUE(small);
  EXPECT_EQ(small->GetPixel(5, 1).r, 255);
  EXPECT_EQ(small->GetPixel(5, 8).b, 255);
}

TEST(Texture, PixelAccessClampsReadsAndIgnoresWritesOutside) {
  Texture t(3, 2);
  t.SetPixel(2, 1, {1, 2, 3, 4});
  // Unchecked, (3, 1) would be index 1 × 3 + 3 = 6, one past the six pixels, and (-1, 0) would be
  // index -1.
  t.SetPixel(3, 1, {9, 9, 9, 9});
  t.SetPixel(-1, 0, {9, 9, 9, 9});
  EXPECT_EQ(t.GetPixel(2, 1), (Color32{1, 2, 3, 4}));
  // Each coordinate is clamped by itself, so (7, 5) reads the corner pixel (2, 1).
  EXPECT_EQ(t.GetPixel(7, 5), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  // Raw data is in pixel order: (2, 1) is the last pixel.
  EXPECT_EQ(t.Data()[t.SizeBytes() - 1], 4);
  // A 3 × 2 texture needs six pixels; a list of five is refused.
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));

  // The clone holds its own pixels, so the write to the source does not reach it.
  auto copy = t.Clone();
  t.SetPixel(2, 1, {0, 0, 0, 0});
  EXPECT_EQ(copy->GetPixel(2, 1), (Color32{1, 2, 3, 4}));
}

TEST(Sprite, NaturalSizeAndUvFollowTheRectangle) {
  auto tex = Texture::Create(200, 100);
  auto whole = engine::Sprite::Create(tex, {0.5f, 0.5f}, 50.0f);
  // The expected size is pixels × 100 / the last argument: 200 × 100 / 50 = 400, and below, 100 ×
  // 100 / 200 = 50.
  EXPECT_EQ(whole->NaturalSize(), glm::vec2(400.0f, 200.0f));
  auto part = engine::Sprite::Create(tex, engine::RectInt{50, 25, 100, 50}, {0, 0}, 200.0f);
  EXPECT_EQ(part->NaturalSize(), glm::vec2(50.0f, 25.0f));
  // Left and bottom come first, then right and top, as fractions of the texture: 50/200, 25/100,
  // 150/200, 75/100.
  EXPECT_EQ(part->UvRect(), glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
  // A rectangle reaching outside the texture is clipped to it.
  auto clipped = engine::Sprite::Create(tex, engine::RectInt{150, 50, 100, 100});
  // The rectangle would reach x 250 and y 150, so it is cut at 200 and 100, leaving 50 × 50.
  EXPECT_EQ(clipped->rect(), (engine::RectInt{150, 50, 50, 50}));
}

TEST(ImageCodec, JpegExifOrientationTurnsThePhotoUpright) {
  const std::vector<std::uint8_t> jpeg = JpegOf(*Quadrants(), 95);
  // What stands in each corner once upright: top left, top right, bottom left, bottom right.
  struct Case {
    int orientation;
    Color32 topLeft, topRight, bottomLeft, bottomRight;
  };
  // In orientation 6 the stored left side becomes the top: stored bottom left, blue, moves to top
  // left, and stored top left, red, to top right.
  const Case cases[] = {
      {1, kRed, kGreen, kBlue, kYellow}, {2, kGreen, kRed, kYellow, kBlue}, {3, kYellow, kBlue, kGreen, kRed},
      {4, kBlue, kYellow, kRed, kGreen}, {5, kRed, kBlue, kGreen, kYellow}, {6, kBlue, kRed, kYellow, kGreen},
      {7, kYellow, kGreen, kBlue, kRed}, {8, kGreen, kYellow, kRed, kBlue},
  };
  for (const Case& c : cases) {
    // EXIF data may use either byte order, marked II or MM, and both must give the same result.
    for (bool bigEndian : {false, true}) {
      SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (bigEndian ? " MM" : " II"));
      const auto bytes = WithOrientation(jpeg, c.orientation, bigEndian);
      ImageInfo info = ImageCodec::ReadInfo(bytes);
      EXPECT_EQ(info.orientation, c.orientation);
      EXPECT_EQ(info.width, 32);  // the stored size
      auto t = ImageCodec::Decode(bytes);
      ASSERT_TRUE(t);
      // Orientations 5 to 8 swap the axes, so 32 × 16 decodes as 16 × 32.
      const bool turned = c.orientation >= 5;
      ASSERT_EQ(t->Width(), turned ? 16 : 32);
      ASSERT_EQ(t->Height(), turned ? 32 : 16);
      // All four samples sit two pixels in from the edges, well inside their quadrants.
      const int right = t->Width() - 3, top = t->Height() - 3;  // rows count from the bottom
      EXPECT_TRUE(Near(t->GetPixel(2, top), c.topLeft));
      EXPECT_TRUE(Near(t->GetPixel(right, top), c.topRight));
      EXPECT_TRUE(Near(t->GetPixel(2, 2), c.bottomLeft));
      EXPECT_TRUE(Near(t->GetPixel(right, 2), c.bottomRight));
    }
  }
}

TEST(ImageCodec, JpegOrientationAppliesAfterTheScaleDown) {
  auto bytes = WithOrientation(JpegOf(*Quadrants(), 95), 6, false);
  // The stored 32 × 16 photo shrinks to 8 × 4 and is then turned to 4 × 8, with blue in the top
  // left corner as in the table above.
  auto t = ImageCodec::Decode(bytes, DecodeOptions{8});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 4);
  EXPECT_EQ(t->Height(), 8);
  EXPECT_TRUE(Near(t->GetPixel(0, 7), kBlue));
}

TEST(ImageCodec, DamagedOrForeignExifLeavesThePhotoAsStored) {
  const std::vector<std::uint8_t> jpeg = JpegOf(*Quadrants(), 95);
  std::vector<std::uint8_t> truncatedSegment = WithOrientation(jpeg, 6, false);
  truncatedSegment[4] = 0xff;  // the segment claims to run far past the end of the file
  std::vector<std::uint8_t> notExif = WithOrientation(jpeg, 6, false);
  notExif[8] = 'X';  // "ExXf": some other APP1 segment
  // Where an entry still carries orientation 6, honouring it by mistake would swap the sides, so
  // the width check below would notice.
  const std::vector<std::vector<std::uint8_t>> damaged = {
      WithExif(jpeg, {{0x0112, 3, 1, 9}}, false),  // no such orientation
      WithExif(jpeg, {{0x0112, 3, 1, 0}}, true),
      WithExif(jpeg, {{0x0112, 4, 1, 6}}, false),              // a long, not a short
      WithExif(jpeg, {{0x0112, 3, 0, 6}}, false),              // no value
      WithExif(jpeg, {{0x0112, 3, 1, 6}}, false, 0xfffffff0),  // directory outside the segment
      WithExif(jpeg, {{0x0112, 3, 1, 6}}, false, 18),          // 6 entries claimed, none fits
      truncatedSegment,
      notExif,
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    // Orientation 1 means as stored and is the fallback for all eight.
    EXPECT_EQ(ImageCodec::ReadInfo(damaged[i]).orientation, 1);
  }
  // Those that still hold a whole JPEG decode as stored.
  for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 7u}) {
    // Index 6 is left out of this loop: its segment length no longer leads to the picture data.
    SCOPED_TRACE(i);
    auto t = ImageCodec::Decode(damaged[i]);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 32);
    // Row 13 of 16 near the left edge lies in the stored top left quadrant, which is red.
    EXPECT_TRUE(Near(t->GetPixel(2, 13), kRed));
  }
}
