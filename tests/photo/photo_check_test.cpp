// The photo check on photo-like pictures drawn by a small deterministic painter (with sensor
// noise), on a shipped scene picture and on degenerate sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "photo/PhotoCheck.h"

namespace {

constexpr int kW = 650, kH = 600;  // the stored photo's size

// An RGB canvas with rectangles, ellipses and noise; rows from the top (the check does not
// care about row order).
class Painter {
 public:
  Painter(int w = kW, int h = kH) : w(w), h(h), rgba(static_cast<std::size_t>(w) * h * 4, 255) {}
  void Rect(int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Each([&](int x, int y, std::uint8_t* p) {
      if (x >= x0 && x < x1 && y >= y0 && y < y1) Set(p, r, g, b);
    });
  }
  void Ellipse(float cx, float cy, float rx, float ry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Each([&](int x, int y, std::uint8_t* p) {
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(p, r, g, b);
    });
  }
  // Brightness that changes smoothly across the picture (light falling on a wall).
  void Shade(int left, int right) {
    Each([&](int x, int, std::uint8_t* p) { Add(p, left + (right - left) * x / w); });
  }
  // Sensor noise of ±amplitude, the same on every run.
  void Noise(int amplitude) {
    std::uint32_t state = 12345;
    Each([&](int, int, std::uint8_t* p) {
      state = state * 1664525u + 1013904223u;
      Add(p, static_cast<int>(state >> 24) % (2 * amplitude + 1) - amplitude);
    });
  }
  PhotoDetail Measure() const { return PhotoCheck::Measure(rgba, w, h); }

  int w, h;

 private:
  void Each(const std::function<void(int, int, std::uint8_t*)>& f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) f(x, y, &rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
  }
  static void Set(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
  }
  static void Add(std::uint8_t* p, int v) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + v, 0, 255));
  }
  std::vector<std::uint8_t> rgba;
};

Painter FlatWall() {
  Painter p;
  p.Rect(0, 0, kW, kH, 205, 192, 168);
  p.Rect(300, 260, 340, 320, 235, 232, 225);  // a light switch
  p.Shade(-20, 18);
  p.Noise(8);
  return p;
}

Painter NightShot() {
  Painter p;
  p.Rect(0, 0, kW, kH, 14, 18, 38);  // the night sky
  for (int b = 0; b < 6; ++b) {      // dark houses with a few lit windows
    const int x0 = b * 110, top = 250 + (b * 37) % 120;
    p.Rect(x0, top, x0 + 100, kH, 24, 22, 26);
    for (int k = 0; k < 3; ++k)
      p.Rect(x0 + 15 + 28 * k, top + 40 + 50 * (k % 2), x0 + 33 + 28 * k, top + 64 + 50 * (k % 2), 230, 190, 90);
  }
  p.Ellipse(520, 90, 30, 30, 235, 235, 210);  // the moon
  p.Noise(10);
  return p;
}

Painter BusyStreet() {
  Painter p;
  p.Rect(0, 0, kW, 180, 150, 200, 240);  // sky
  const std::uint8_t walls[5][3] = {{200, 90, 70}, {230, 200, 120}, {120, 160, 200}, {180, 180, 170}, {150, 110, 160}};
  for (int b = 0; b < 5; ++b) {
    const int x0 = b * 130;
    p.Rect(x0, 60 + 30 * (b % 3), x0 + 130, 430, walls[b][0], walls[b][1], walls[b][2]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        p.Rect(x0 + 15 + 38 * col, 110 + 30 * (b % 3) + 60 * row, x0 + 40 + 38 * col, 140 + 30 * (b % 3) + 60 * row, 60,
               80, 110);
  }
  p.Rect(0, 430, kW, kH, 80, 80, 85);  // the road, its stripes, cars and people
  for (int s = 0; s < 8; ++s) p.Rect(20 + 85 * s, 520, 70 + 85 * s, 532, 240, 240, 240);
  const std::uint8_t cars[4][3] = {{220, 40, 40}, {40, 90, 210}, {250, 210, 40}, {40, 160, 80}};
  for (int c = 0; c < 4; ++c) {
    p.Rect(30 + 160 * c, 450, 150 + 160 * c, 505, cars[c][0], cars[c][1], cars[c][2]);
    p.Ellipse(55 + 160 * c, 505, 15, 15, 20, 20, 20);
    p.Ellipse(125 + 160 * c, 505, 15, 15, 20, 20, 20);
  }
  for (int k = 0; k < 7; ++k) {
    p.Rect(15 + 90 * k, 380, 35 + 90 * k, 440, 60 + 25 * k, 40, 150 - 15 * k);
    p.Ellipse(25 + 90 * k, 370, 11, 11, 230, 180, 150);
  }
  p.Noise(6);
  return p;
}

Painter Face() {
  Painter p;
  p.Rect(0, 0, kW, kH, 170, 200, 190);  // a room: a shelf and two pictures on the wall
  p.Rect(20, 60, 170, 180, 210, 120, 60);
  p.Rect(40, 80, 150, 160, 90, 160, 220);
  p.Rect(480, 40, 630, 170, 240, 220, 90);
  p.Rect(500, 60, 610, 150, 200, 80, 120);
  p.Rect(0, 330, 140, 345, 120, 80, 50);
  for (int b = 0; b < 5; ++b) p.Rect(10 + 26 * b, 250, 30 + 26 * b, 330, 60 + 40 * b, 200 - 30 * b, 90);
  p.Rect(510, 330, 650, 345, 120, 80, 50);
  p.Ellipse(580, 300, 40, 30, 230, 120, 170);
  p.Ellipse(325, 230, 190, 200, 90, 55, 30);  // hair
  for (int s = 0; s < 12; ++s) p.Rect(150 + 30 * s, 50, 156 + 30 * s, 160, 60, 35, 20);
  p.Ellipse(325, 270, 150, 180, 235, 190, 160);  // face
  p.Ellipse(265, 230, 26, 16, 255, 255, 255);    // eyes, pupils, nose, mouth, cheeks
  p.Ellipse(385, 230, 26, 16, 255, 255, 255);
  p.Ellipse(265, 230, 10, 10, 60, 40, 30);
  p.Ellipse(385, 230, 10, 10, 60, 40, 30);
  p.Rect(318, 255, 332, 320, 215, 160, 130);
  p.Ellipse(325, 360, 55, 20, 200, 70, 80);
  p.Ellipse(235, 310, 22, 14, 245, 160, 150);
  p.Ellipse(415, 310, 22, 14, 245, 160, 150);
  p.Rect(150, 450, 500, kH, 60, 110, 190);  // a striped shirt
  for (int s = 0; s < 5; ++s) p.Rect(150, 470 + 28 * s, 500, 482 + 28 * s, 240, 240, 240);
  p.Noise(7);
  return p;
}

Painter Lawn() {
  Painter p;
  p.Rect(0, 0, kW, kH, 70, 150, 50);
  for (int k = 0; k < 260; ++k) {  // blades of grass, lighter and darker
    const int x = (k * 97) % kW, y = (k * 61) % kH;
    const std::uint8_t g = static_cast<std::uint8_t>(110 + (k * 37) % 120);
    p.Rect(x, y, x + 5, y + 30, 40 + (k % 3) * 20, g, 30);
  }
  p.Noise(8);
  return p;
}

struct Case {
  const char* name;
  std::function<Painter()> paint;
  PhotoVerdict verdict;
};

TEST(PhotoCheckTest, PhotoLikePicturesGetTheirVerdict) {
  const std::vector<Case> cases = {
      {"flat wall", FlatWall, PhotoVerdict::Flat},     {"night shot", NightShot, PhotoVerdict::Dark},
      {"busy street", BusyStreet, PhotoVerdict::Fine}, {"face in a room", Face, PhotoVerdict::Fine},
      {"lawn", Lawn, PhotoVerdict::OneColour},
  };
  for (const Case& c : cases) {
    const PhotoDetail d = c.paint().Measure();
    EXPECT_EQ(PhotoCheck::Judge(d), c.verdict)
        << c.name << ": " << PhotoCheck::VerdictName(PhotoCheck::Judge(d)) << " (cells " << d.detailedCells
        << ", brightness " << d.brightness << ", main colour " << d.mainColour << ")";
  }
}

TEST(PhotoCheckTest, NoiseAloneIsNoDetailButShapesAre) {
  // The same wall with ten times the light's noise stays flat; a checkerboard of 12 squares a
  // side (two edges per cell of the 6 × 6 grid at least) is detailed everywhere.
  Painter noisy;
  noisy.Rect(0, 0, kW, kH, 128, 128, 128);
  noisy.Noise(40);
  EXPECT_LT(noisy.Measure().detailedCells, 0.1f);

  Painter board;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if ((x + y) % 2) board.Rect(x * kW / 12, y * kH / 12, (x + 1) * kW / 12, (y + 1) * kH / 12, 0, 0, 0);
  const PhotoDetail d = board.Measure();
  EXPECT_FLOAT_EQ(d.detailedCells, 1.0f);
  EXPECT_NEAR(d.brightness, 0.5f, 0.01f);
  EXPECT_EQ(PhotoCheck::Judge(d), PhotoVerdict::Fine);  // black and white, half each
}

TEST(PhotoCheckTest, AShippedScenePictureIsFine) {
  auto bytes = engine::Files::ReadBytes(engine::Files::AssetPath("pictures/builder/bg/city.png"));
  ASSERT_TRUE(bytes);
  auto picture = engine::ImageCodec::Decode(*bytes);
  ASSERT_TRUE(picture);
  const PhotoDetail d = PhotoCheck::Measure(*picture);
  EXPECT_EQ(PhotoCheck::Judge(d), PhotoVerdict::Fine) << d.detailedCells << " " << d.brightness << " " << d.mainColour;
}

TEST(PhotoCheckTest, TinyAndEmptyPicturesAreMeasuredWithoutReadingOutside) {
  Painter one(1, 1);
  const PhotoDetail white = one.Measure();
  EXPECT_FLOAT_EQ(white.brightness, 1.0f);
  EXPECT_FLOAT_EQ(white.detailedCells, 0.0f);
  EXPECT_EQ(PhotoCheck::Judge(white), PhotoVerdict::Flat);

  Painter thin(kW, 2);  // fewer rows than the grid has samples
  thin.Rect(0, 0, kW / 2, 2, 0, 0, 0);
  EXPECT_NEAR(thin.Measure().brightness, 0.5f, 0.01f);

  const std::vector<std::uint8_t> short_buffer(10);
  EXPECT_EQ(PhotoCheck::Judge(PhotoCheck::Measure(short_buffer, 100, 100)), PhotoVerdict::Dark);
}

}  // namespace
