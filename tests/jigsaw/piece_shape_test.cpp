#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "jigsaw/PuzzleElement.h"

namespace {

// A small lopsided knob template, W = 4 wide, H = 3 deep, base on row 0. No two rows or columns
// are alike, so a knob turned or mirrored the wrong way shows up. 128 is the "half" alpha.
constexpr int W = 4;
constexpr int H = 3;
constexpr std::uint8_t kAlpha[H][W] = {
    {64, 255, 255, 200},
    {0, 255, 128, 100},
    {0, 30, 90, 0},
};

std::vector<std::uint8_t> TopPixels() {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) px.insert(px.end(), {10, 20, 30, kAlpha[i][j]});
  return px;
}

// The template turned a quarter turn counterclockwise (knob pointing left): H wide, W high;
// template (column j, row i) goes to column H−1−i, row j.
std::vector<std::uint8_t> LeftPixels() {
  std::vector<std::uint8_t> px(4u * W * H);
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) {
      const int p = j * H + (H - 1 - i);
      px[4 * p + 3] = kAlpha[i][j];
    }
  return px;
}

PuzzleElement Piece(int top, int left, int bottom, int right, int base) {
  return PuzzleElement(top, left, bottom, right, base, W, H, TopPixels(), LeftPixels());
}

std::uint32_t At(const PuzzleElement& e, int x, int y) { return e.ExactMaskValue(x, y); }

constexpr std::uint32_t One = PuzzleElement::MaskOne;
std::uint32_t Alpha(int j, int i) { return kAlpha[i][j] * (One / 255); }

// Where template pixel (j along the side, i deep from the base) lands for a knob pointing in
// each direction, relative to the strip's first column and row.
enum class Dir { Up, Down, Left, Right };
struct Spot {
  int x, y;
};
Spot Place(Dir d, int j, int i) {
  switch (d) {
    case Dir::Up: return {j, i};
    case Dir::Down: return {W - 1 - j, H - 1 - i};
    case Dir::Left: return {H - 1 - i, j};
    case Dir::Right: return {i, W - 1 - j};
  }
  return {0, 0};
}

}  // namespace

TEST(PieceShape, FourFlatSidesIsAFullSquare) {
  const auto e = Piece(0, 0, 0, 0, 8);
  EXPECT_EQ(e.maskWidth, 8);
  EXPECT_EQ(e.maskHeight, 8);
  EXPECT_EQ(e.pixelOffset.x + e.pixelOffset.y + e.pixelOffset.width + e.pixelOffset.height, 0);
  ASSERT_EQ(e.mask.size(), 64u);
  for (auto m : e.mask) EXPECT_EQ(m, 255);
}

TEST(PieceShape, CornerWithRightKnobAndBottomSocket) {
  const int B = 10, c = (B - W) / 2;
  const auto e = Piece(0, 0, -1, 1, B);
  ASSERT_EQ(e.maskWidth, B + H);
  ASSERT_EQ(e.maskHeight, B);
  EXPECT_EQ(e.pixelOffset.width, H);
  EXPECT_EQ(e.pixelOffset.x + e.pixelOffset.y + e.pixelOffset.height, 0);

  std::vector<std::uint32_t> expected(e.mask.size(), 0), actual;
  for (int y = 0; y < B; ++y)
    for (int x = 0; x < B; ++x) expected[y * e.maskWidth + x] = One;
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) {
      const Spot knob = Place(Dir::Right, j, i);  // right margin, knob pointing right
      expected[(c + knob.y) * e.maskWidth + B + knob.x] = Alpha(j, i);
      const Spot hole = Place(Dir::Up, j, i);  // bottom rows of the core, pointing up (inward)
      expected[hole.y * e.maskWidth + c + hole.x] = One - Alpha(j, i);
    }
  for (int y = 0; y < e.maskHeight; ++y)
    for (int x = 0; x < e.maskWidth; ++x) actual.push_back(At(e, x, y));
  EXPECT_EQ(actual, expected);
}

TEST(PieceShape, FourKnobsPointOutwardAndLeaveTheCornersEmpty) {
  const int B = 12, c = (B - W) / 2, S = B + 2 * H;
  const auto e = Piece(1, 1, 1, 1, B);
  ASSERT_EQ(e.maskWidth, S);
  ASSERT_EQ(e.maskHeight, S);
  EXPECT_EQ(e.pixelOffset.x, H);
  EXPECT_EQ(e.pixelOffset.y, H);
  EXPECT_EQ(e.pixelOffset.width, H);
  EXPECT_EQ(e.pixelOffset.height, H);

  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const bool inCornerX = x < H || x >= S - H, inCornerY = y < H || y >= S - H;
      if (inCornerX && inCornerY) {
        EXPECT_EQ(At(e, x, y), 0u) << x << "," << y;
      }
      if (!inCornerX && !inCornerY) {
        EXPECT_EQ(At(e, x, y), One) << x << "," << y;
      }
    }
  struct Strip {
    Dir dir;
    int x0, y0;
  };
  const Strip strips[] = {
      {Dir::Up, H + c, S - H}, {Dir::Down, H + c, 0}, {Dir::Left, 0, H + c}, {Dir::Right, S - H, H + c}};
  for (const auto& s : strips)
    for (int i = 0; i < H; ++i)
      for (int j = 0; j < W; ++j) {
        const Spot p = Place(s.dir, j, i);
        EXPECT_EQ(At(e, s.x0 + p.x, s.y0 + p.y), Alpha(j, i))
            << "direction " << static_cast<int>(s.dir) << " template " << j << "," << i;
      }
}

// Lays a 3 × 3 grid of pieces at their cells and returns how many pixels are not covered
// exactly once in sum (a knob's alpha plus what the neighbour's socket leaves) or are covered
// past the border.
int GridCoverageFaults(int B, int w, int h, const std::vector<std::uint8_t>& topPixels,
                       const std::vector<std::uint8_t>& leftPixels) {
  const int cols = 3, rows = 3, margin = h;
  // Sides of the inner edges, row 0 at the bottom: right of (c, r), top of (c, r).
  const int rightSide[rows][cols - 1] = {{1, -1}, {-1, -1}, {1, 1}};
  const int topSide[rows - 1][cols] = {{1, -1, 1}, {-1, 1, -1}};
  const int worldW = cols * B + 2 * margin, worldH = rows * B + 2 * margin;
  std::vector<std::uint64_t> cover(static_cast<std::size_t>(worldW) * worldH, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int top = r + 1 < rows ? topSide[r][c] : 0;
      const int bottom = r > 0 ? -topSide[r - 1][c] : 0;
      const int right = c + 1 < cols ? rightSide[r][c] : 0;
      const int left = c > 0 ? -rightSide[r][c - 1] : 0;
      const PuzzleElement e(top, left, bottom, right, B, w, h, topPixels, leftPixels);
      const int x0 = margin + c * B - static_cast<int>(e.pixelOffset.x);
      const int y0 = margin + r * B - static_cast<int>(e.pixelOffset.height);
      for (int y = 0; y < e.maskHeight; ++y)
        for (int x = 0; x < e.maskWidth; ++x) cover[(y0 + y) * worldW + x0 + x] += At(e, x, y);
    }
  int faults = 0;
  for (int y = 0; y < worldH; ++y)
    for (int x = 0; x < worldW; ++x) {
      const bool inside = x >= margin && x < worldW - margin && y >= margin && y < worldH - margin;
      faults += cover[y * worldW + x] != (inside ? One : 0u);
    }
  return faults;
}

TEST(PieceShape, NeighboursAddUpToTheWholePicture) {
  EXPECT_EQ(GridCoverageFaults(10, W, H, TopPixels(), LeftPixels()), 0);
}

// The knob template the game ships, at the smallest, the usual and the largest cell size.
TEST(PieceShape, ShippedKnobTemplateFitsNeighboursTogether) {
  const auto knob = engine::ImageCodec::LoadFile(std::string(PB_TEST_SOURCE_DIR) + "/data/sprites/knob.png");
  ASSERT_NE(knob, nullptr);
  const int w = knob->Width(), h = knob->Height();
  const std::vector<std::uint8_t> topPixels(knob->Data(), knob->Data() + knob->SizeBytes());
  std::vector<std::uint8_t> leftPixels(topPixels.size());
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) std::memcpy(&leftPixels[4u * (j * h + (h - 1 - i))], &topPixels[4u * (i * w + j)], 4);

  int baseRow = 0;
  for (int j = 0; j < w; ++j) baseRow += topPixels[4u * j + 3] == 255;
  EXPECT_GT(baseRow, w / 4) << "the knob stands on the bottom row";
  for (int B : {2 * w, 200, 4 * w}) EXPECT_EQ(GridCoverageFaults(B, w, h, topPixels, leftPixels), 0) << B;
}

// With a cell as narrow as the template, the top and left sockets overlap: there the cut is
// the product of both, (1 − a_top)(1 − a_left), which a byte cannot hold.
TEST(PieceShape, SocketsMeetingInACornerMultiplyExactly) {
  const int B = W, c = 0;
  const auto e = Piece(-1, -1, 0, 0, B);
  ASSERT_EQ(e.maskWidth, B);
  ASSERT_EQ(e.maskHeight, B);
  std::vector<std::uint64_t> expected(B * B, One);
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) {
      const Spot t = Place(Dir::Down, j, i), l = Place(Dir::Right, j, i);
      auto& top = expected[(B - H + t.y) * B + c + t.x];
      top = top * (255 - kAlpha[i][j]) / 255;
      auto& left = expected[(c + l.y) * B + l.x];
      left = left * (255 - kAlpha[i][j]) / 255;
    }
  bool needsMoreThanBytes = false;
  for (int y = 0; y < B; ++y)
    for (int x = 0; x < B; ++x) {
      EXPECT_EQ(At(e, x, y), expected[y * B + x]) << x << "," << y;
      needsMoreThanBytes |= expected[y * B + x] % (One / 255) != 0;
    }
  EXPECT_TRUE(needsMoreThanBytes) << "the fixture must hold a corner a byte cannot";
}

TEST(PieceShape, ApplyMaskScalesTheMaskToTheResultByNearestPixel) {
  // Knobs and a socket; two sockets meeting; three sockets meeting in a cell as narrow as the knob.
  const PuzzleElement pieces[] = {Piece(1, -1, 0, 1, 8), Piece(-1, -1, 0, 0, W), Piece(-1, 0, -1, -1, W)};
  for (const auto& e : pieces) {
    struct Size {
      int w, h;
    };
    const Size sizes[] = {{e.maskWidth, e.maskHeight},
                          {2 * e.maskWidth, 3 * e.maskHeight},
                          {e.maskWidth * 3 / 2 + 1, e.maskHeight - 3},
                          {1, 1}};
    for (const auto& s : sizes) {
      SCOPED_TRACE(std::to_string(e.maskWidth) + " mask, result " + std::to_string(s.w) + "x" + std::to_string(s.h));
      std::vector<std::uint8_t> src(4u * s.w * s.h), out(src.size());
      for (std::size_t p = 0; p < src.size(); ++p) src[p] = static_cast<std::uint8_t>(p * 37 + 11);
      e.ApplyMask(src.data(), {s.w, s.h, out.data()});

      std::vector<std::uint8_t> inPlace = src;
      e.ApplyMask(inPlace.data(), {s.w, s.h, inPlace.data()});
      EXPECT_EQ(inPlace, out);

      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
          const std::size_t p = 4u * (y * s.w + x);
          const std::uint64_t m = At(e, e.maskWidth * x / s.w, e.maskHeight * y / s.h);
          EXPECT_EQ(out[p + 3], (src[p + 3] * m + One / 2) / One) << x << "," << y;
          for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(out[p + ch], src[p + ch]);
        }
    }
  }
}

TEST(PieceShape, ApplyMaskIntoATextureGivesTheTemplateAlphaOnOpaquePixels) {
  const int B = 8, c = (B - W) / 2;
  const auto e = Piece(1, 0, -1, 0, B);
  const std::vector<std::uint8_t> px(4u * e.maskWidth * e.maskHeight, 255);
  engine::Texture piece(e.maskWidth, e.maskHeight);
  const auto revision = piece.Revision();
  e.ApplyMask(px.data(), piece);
  EXPECT_GT(piece.Revision(), revision) << "applied for upload";
  auto alphaAt = [&](int x, int y) { return piece.GetPixel(x, y).a; };
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) {
      EXPECT_EQ(alphaAt(c + j, B + i), kAlpha[i][j]);    // top knob
      EXPECT_EQ(alphaAt(c + j, i), 255 - kAlpha[i][j]);  // bottom socket
    }
  EXPECT_EQ(alphaAt(0, 0), 255);
  EXPECT_EQ(alphaAt(0, B), 0);
}

TEST(PieceShape, TemplateThatDoesNotFitLeavesAPlainSquare) {
  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  const auto wide = PuzzleElement(1, 0, 0, -1, W - 1, W, H, TopPixels(), LeftPixels());
  const auto shortData = PuzzleElement(1, 0, 0, 0, 8, W, H, {}, LeftPixels());
  EXPECT_EQ(log.Errors().size(), 2u);
  for (const auto* e : {&wide, &shortData}) {
    EXPECT_EQ(e->maskWidth, e->maskHeight);
    for (auto m : e->mask) EXPECT_EQ(m, 255);
  }
}
