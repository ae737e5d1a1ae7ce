/*
 * Checks the picture-difference detector on synthetic RGBA pictures and on the shipped pairs. A
 * test edits the second of two equal pictures, hands both to a Differentiator, runs CompareImage
 * to build the mismatch map, then taps it, lists its regions or reads the map directly. Taps
 * report through a recording board, whose lines are compared in order, so both the results and the
 * sequence of calls are fixed. A find clears its region from the map, so the order of taps within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "spotdiff/Differentiator.h"

namespace {

// Two equal pictures with some texture in them; the edits go into the second.
struct PicturePair {
  // The pattern keeps red in 20 … 219, green in 40 … 189 and blue in 60 … 179, which leaves room
  // for moderate edits in both directions. Alpha is 255 throughout.
  PicturePair(int w, int h) : width(w), height(h), first(4u * w * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &first[4u * (y * w + x)];
        p[0] = static_cast<std::uint8_t>(20 + (x * 7 + y * 13) % 200);
        p[1] = static_cast<std::uint8_t>(40 + (x * 3 + y * 5) % 150);
        p[2] = static_cast<std::uint8_t>(60 + (x + y * 11) % 120);
        p[3] = 255;
      }
    second = first;
  }
  // Writes reach only `second`, and nothing checks the range: x and y must lie inside the picture,
  // as the index is y × width + x.
  std::uint8_t& At(int x, int y, int channel) { return second[4u * (y * width + x) + channel]; }
  // Adds `delta` to one channel over columns x0 … x1−1 and rows y0 … y1−1, within 0 … 255.
  void Paint(int x0, int y0, int x1, int y1, int channel, int delta) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        At(x, y, channel) = static_cast<std::uint8_t>(std::clamp(At(x, y, channel) + delta, 0, 255));
  }
  // Changes the channel's sum over the 7 × 7 block of lattice point (kx, ky) by exactly `total`.
  void ChangeBlockSum(int kx, int ky, int channel, int total) {
    // Spreads the total evenly, the remainder going one each to the first pixels: 1499 = 49 × 30 +
    // 29, so 29 pixels change by 31 and 20 by 30. Unlike Paint it does not clamp, since a clamped
    // pixel would spoil the exact sum; the share per pixel must therefore fit the pattern's range
    // or the byte wraps.
    const int sign = total < 0 ? -1 : 1, n = total * sign;
    for (int p = 0; p < 49; ++p) At(kx * 7 + p % 7, ky * 7 + p / 7, channel) += sign * (n / 49 + (p < n % 49 ? 1 : 0));
  }
  // The returned picture points into this object's vector, so the pair must outlive that pointer
  // and the vector must not be resized meanwhile.
  Differentiator::Picture First() const { return {width, height, first.data()}; }
  Differentiator::Picture Second() const { return {width, height, second.data()}; }

  int width, height;
  std::vector<std::uint8_t> first, second;
};

// Writes down what the board is told. A find carries the radius of the circle just recorded.
struct Board : IDifferenceBoard {
  explicit Board(const Differentiator& d) : detector(d) {}
  void SpawnCircles(int x, int y, bool isCorrect) override {
    std::string line = (isCorrect ? "found " : "miss ") + std::to_string(x) + "," + std::to_string(y);
    // Relies on the detector appending to `circle` before it calls the board; back() on an empty
    // list would be undefined. For a find, x and y are the region's centre, for a miss the tapped
    // point itself.
    if (isCorrect) line += " r" + std::to_string(detector.circle.back().radius);
    events.push_back(line);
  }
  void UpdateProgressBar(int d) override { events.push_back("progress " + std::to_string(d)); }
  void UpdateLivesHeart(int d) override { events.push_back("lives " + std::to_string(d)); }
  const Differentiator& detector;
  std::vector<std::string> events;
};

struct Tap {
  int x, y;
};

// One row of the table: `edit` changes the second picture, then the taps run in order on the same
// detector, so an earlier find affects later taps. The trailing fields have defaults, and rows
// that override them do so by position: subsquare, expand, width, height.
struct DetectorCase {
  const char* name;
  std::function<void(PicturePair&)> edit;
  std::vector<Tap> taps;
  std::vector<std::string> expected;  // "found"/"miss" lines only; progress/lives are checked too
  int subsquare = 7;
  int expand = 2;
  int width = 210, height = 140;  // 30 × 20 lattice points
};

// Block (kx, ky) of the 7-pixel lattice, centre (3 + 7·kx, 3 + 7·ky); 40 / 255 is well beyond
// the tolerance.
void Block(PicturePair& p, int kx, int ky, int channel = 0, int delta = 40) {
  // Red can start as high as 219, where +40 clamps to a change of 36. That still exceeds the mean
  // of about 30.6 per pixel (1500 / 49) at which the table's cases place the limit.
  p.Paint(kx * 7, ky * 7, kx * 7 + 7, ky * 7 + 7, channel, delta);
}

// The expected circles follow from the marked lattice points. With expand 2 a lone block (5, 5)
// marks points 3 … 7 on both axes, pixels 24 … 52: centre 38, and radius 28, half the sum of the
// two spans. At a corner the marks are cut off, so block (0, 0) leaves pixels 3 … 17, centre 10
// and radius 14.
const std::vector<DetectorCase>& Cases() {
  static const std::vector<DetectorCase> cases = {
      {"identical pictures",
       [](PicturePair&) {},
       {{70, 35}, {3, 3}, {209, 139}},
       {"miss 70,35", "miss 3,3", "miss 209,139"}},
      {"alpha only", [](PicturePair& p) { Block(p, 5, 5, 3, -100); }, {{38, 38}}, {"miss 38,38"}},
      {"block sum 1499 is within tolerance",
       [](PicturePair& p) { p.ChangeBlockSum(5, 5, 0, 1499); },
       {{38, 38}},
       {"miss 38,38"}},
      {"block sum 1500 is beyond it",
       [](PicturePair& p) { p.ChangeBlockSum(5, 5, 0, 1500); },
       {{38, 38}},
       {"found 38,38 r28"}},
      {"negative green difference",
       [](PicturePair& p) { p.ChangeBlockSum(5, 5, 1, -1500); },
       {{38, 38}},
       {"found 38,38 r28"}},
      {"found region tapped again is a miss",
       [](PicturePair& p) { Block(p, 5, 5, 2); },
       {{40, 36}, {40, 36}},
       {"found 38,38 r28", "miss 40,36"}},
      {"blocks 5 steps apart form one region",
       [](PicturePair& p) {
         // The marks cover columns 1 … 5 and 6 … 10, which touch. The x span is 73 − 10 = 63 and
         // the y span 28, so the radius is 91 / 2 = 45 in whole numbers, and the centre 41.5
         // becomes 41.
         Block(p, 3, 3);
         Block(p, 8, 3);
       },
       {{24, 24}, {59, 24}},
       {"found 41,24 r45", "miss 59,24"}},
      {"blocks 5 steps apart diagonally form one region",
       [](PicturePair& p) {
         // The two 5 × 5 patches meet only at the corner between points (5, 5) and (6, 6), so this
         // holds only if the fill also steps diagonally.
         Block(p, 3, 3);
         Block(p, 8, 8);
       },
       {{59, 59}, {24, 24}},
       {"found 41,41 r63", "miss 24,24"}},
      {"the centre is the mean of the region's points",
       [](PicturePair& p) {
         // Three patches of 25 points have a mean of (24 + 59 + 24) / 3 = 35.67, cut to 35 on both
         // axes. The middle of the bounding box would be 41 instead.
         Block(p, 3, 3);
         Block(p, 8, 3);
         Block(p, 3, 8);
       },
       {{24, 24}},
       {"found 35,35 r63"}},
      {"blocks 6 steps apart stay two regions",
       [](PicturePair& p) {
         // The marks cover columns 1 … 5 and 7 … 11; the unmarked column 6 keeps the regions
         // apart.
         Block(p, 3, 3);
         Block(p, 9, 3);
       },
       {{66, 24}, {24, 24}},
       {"found 66,24 r28", "found 24,24 r28"}},
      {"difference in the bottom-left corner, tapped on the corner",
       [](PicturePair& p) { Block(p, 0, 0); },
       {{0, 0}},
       {"found 10,10 r14"}},
      {"difference in the top-right corner, tapped one past the corner",
       [](PicturePair& p) { Block(p, 29, 19); },
       {{210, 140}},
       {"found 199,129 r14"}},
      {"tap outside the picture", [](PicturePair& p) { Block(p, 0, 0); }, {{-8, -8}}, {"miss -8,-8"}},
      {"window reaches exactly subsquare pixels",
       [](PicturePair& p) { Block(p, 5, 5); },
       {{46, 38}, {38, 46}, {45, 31}},
       {"miss 46,38", "miss 38,46", "found 38,38 r0"},
       7,
       0},
      {"in one window the smaller x wins, then the smaller y",
       [](PicturePair& p) {
         // The centres (52, 38), (38, 52) and (38, 38) are each 7 pixels from the tap (45, 45) on
         // both axes, so all three are in its window. Expand 0 keeps them single points, and each
         // find clears one, letting the same tap reach the next.
         Block(p, 7, 5);
         Block(p, 5, 7);
         Block(p, 5, 5);
       },
       {{45, 45}, {45, 45}, {45, 45}, {45, 45}},
       {"found 38,38 r0", "found 38,52 r0", "found 52,38 r0", "miss 45,45"},
       7,
       0},
      {"subsquare 1: the edge row and column are never marked",
       [](PicturePair& p) { p.Paint(0, 0, 1, 1, 0, 40); },
       {{0, 0}, {0, 0}},
       {"found 1,1 r1", "miss 0,0"},
       1,
       2,
       10,
       10},
  };
  return cases;
}

}  // namespace

TEST(Differentiator, TableOfPicturesAndTaps) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    PicturePair pair(c.width, c.height);
    c.edit(pair);
    Differentiator d;
    d.subsquare = c.subsquare;
    d.expandMisMatch = c.expand;
    Board board(d);
    d.differenceImages = &board;
    d.SetImage1(pair.First());
    d.SetImage2(pair.Second());
    d.CompareImage();
    // Tells a map without marks from no map at all; without this check the cases that expect only
    // misses would fail less clearly.
    ASSERT_TRUE(d.HasMap());
    for (const auto& t : c.taps) d.SearchNearestMisMatch(t.x, t.y);

    std::vector<std::string> expected;
    for (const auto& line : c.expected) {
      expected.push_back(line);
      // rfind with position 0 tests for a prefix. Each tap thus yields two events, the circle
      // first: "found 38,38 r28", "progress 1", then "miss 40,36", "lives -1".
      expected.push_back(line.rfind("found", 0) == 0 ? "progress 1" : "lives -1");
    }
    EXPECT_EQ(board.events, expected);
  }
}

TEST(Differentiator, BlockCentresStayHalfABlockInsideThePicture) {
  // Block centres x = 3, 10, … while below width − 3: for 1024 up to 1018; for 1028 the next,
  // 1025, is a lattice point but not below 1025; for 1029 it is.
  const struct { int width, lastCentre; } widths[] = {{1024, 1018}, {1028, 1018}, {1029, 1025}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    Differentiator d;
    // Without expansion the map holds just the centres of differing blocks, so the marked points
    // show where blocks exist.
    d.expandMisMatch = 0;
    PicturePair all(w.width, 8);
    all.Paint(0, 0, w.width, 8, 1, 60);
    d.SetImage1(all.First());
    d.SetImage2(all.Second());
    d.CompareImage();
    std::vector<int> marked;
    for (int x = 0; x < w.width; ++x)
      for (int y = 0; y < 8; ++y)
        if (d.Mismatch(x, y)) marked.push_back(x * 10 + y);
    ASSERT_EQ(marked.size(), static_cast<std::size_t>((w.lastCentre - 3) / 7 + 1));
    for (std::size_t k = 0; k < marked.size(); ++k) EXPECT_EQ(marked[k], (3 + 7 * int(k)) * 10 + 3);
  }

  // Columns 1022 and 1023 of a 1024-wide picture belong to no block.
  Differentiator d;
  PicturePair edge(1024, 8);
  // The last block centre, 1018, covers columns 1015 … 1021. Even the strongest change beyond them
  // leaves a map with nothing marked.
  edge.Paint(1022, 0, 1024, 8, 0, 255);
  d.SetImage1(edge.First());
  d.SetImage2(edge.Second());
  d.CompareImage();
  EXPECT_TRUE(d.HasMap());
  for (int x = 0; x < 1024; ++x) EXPECT_FALSE(d.Mismatch(x, 3)) << x;
}

TEST(Differentiator, PicturesOfDifferentSizesGiveNoMapAndTapsDoNothing) {
  PicturePair a(70, 70), b(70, 77);
  Differentiator d;
  Board board(d);
  d.differenceImages = &board;
  d.SetImage1(a.First());
  d.SetImage2(b.Second());
  // Must exist before CompareImage runs, so that the error logged there is captured.
  engine::LogCapture log;
  {
    engine::ScopedLogEcho quietLog;
    d.CompareImage();
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"The images are not of same resolution!"});
  EXPECT_FALSE(d.HasMap());
  // Without a map a tap is not even a miss: no marker is spawned and no life is lost.
  d.SearchNearestMisMatch(10, 10);
  EXPECT_TRUE(board.events.empty());
  EXPECT_TRUE(d.circle.empty());
}

TEST(Differentiator, RegionOfManyThousandPointsIsFoundInOneTap) {
  PicturePair pair(2048, 2048);
  // Block centres end at 2040, the last below 2048 − 3; expansion also marks lattice point 2047.
  // Hence 293 points a side, 85,849 in all, a size at which a fill recursing once per point would
  // need a very deep stack.
  pair.Paint(0, 0, 2048, 2048, 2, 50);
  Differentiator d;
  Board board(d);
  d.differenceImages = &board;
  d.SetImage1(pair.First());
  d.SetImage2(pair.Second());
  d.CompareImage();
  d.SearchNearestMisMatch(1000, 1000);
  // 293 × 293 lattice points (x, y = 3 … 2047), all in one region around the middle.
  EXPECT_EQ(board.events, (std::vector<std::string>{"found 1025,1025 r2044", "progress 1"}));
  ASSERT_EQ(d.circle.size(), 1u);
  EXPECT_EQ(d.StartFloodFill(3, 3), 0);  // cleared for good
  d.SearchNearestMisMatch(3, 3);
  EXPECT_EQ(board.events.back(), "lives -1");
}

TEST(Differentiator, ColourHelpers) {
  // Six RGBA pixels in rows of three: pixel (x, y) is element y × 3 + x, while the result is
  // indexed by x first.
  const std::uint8_t px[] = {255, 0, 51, 10, 0, 102, 0, 20, 1, 2, 3, 30, 4, 5, 6, 40, 7, 8, 9, 50, 10, 11, 12, 60};
  const auto grid = Differentiator::GetPixelsIn2d(px, 3, 2);
  ASSERT_EQ(grid.size(), 3u);
  ASSERT_EQ(grid[0].size(), 2u);
  EXPECT_EQ(grid[0][0], glm::vec4(1.0f, 0.0f, 0.2f, 10 / 255.0f));
  EXPECT_EQ(grid[1][0].g, 0.4f);
  EXPECT_EQ(grid[0][1].r, 4 / 255.0f);   // element 3: x = 0, y = 1
  EXPECT_EQ(grid[2][1].a, 60 / 255.0f);  // element 5: x = 2, y = 1

  // These values are exact in binary, so a difference of 0.25 equals the tolerance exactly and
  // shows that the bound is inclusive. The first match also differs by 1.0 in alpha, which does
  // not count.
  const glm::vec4 c(0.5f, 0.25f, 0.75f, 1.0f);
  EXPECT_TRUE(Differentiator::MatchColor(c, {0.75f, 0.0f, 0.5f, 0.0f}, 0.25f));  // bounds, alpha
  EXPECT_TRUE(Differentiator::MatchColor(c, {0.25f, 0.5f, 1.0f, 1.0f}, 0.25f));
  EXPECT_FALSE(Differentiator::MatchColor(c, {0.5f, 0.25f, 0.5f - 1e-6f, 1.0f}, 0.25f));
  EXPECT_FALSE(Differentiator::MatchColor(c, {0.76f, 0.25f, 0.75f, 1.0f}, 0.25f));
}

TEST(Differentiator, ComparesBeforeItsFirstFrameInTheScene) {
  PicturePair pair(70, 70);
  Block(pair, 5, 5);
  engine::World world;
  // The world owns the component, hence the plain pointer. The pair is declared before the world,
  // so its pixels outlive the detector that was given them.
  auto* detector = world.CreateScene("Spot").Root().CreateChild("Differentiator")->AddComponent<Differentiator>();
  detector->SetImage1(pair.First());
  detector->SetImage2(pair.Second());
  EXPECT_FALSE(detector->HasMap());
  // No call to CompareImage here: a single step of the scene has to run the comparison.
  world.Step(0.016f);
  EXPECT_TRUE(detector->Mismatch(38, 38));
}

TEST(Differentiator, EachShippedPairYieldsExactlyItsEdits) {
  std::ifstream file(std::string(PB_TEST_SOURCE_DIR) + "/data/catalogues/pairs.json");
  ASSERT_TRUE(file.good());
  const auto catalogue = nlohmann::json::parse(file);
  // The edits' rectangles are compared with circle centres without flipping y, so both must count
  // rows from the bottom.
  ASSERT_EQ(catalogue.at("origin"), "bottom-left");
  ASSERT_FALSE(catalogue.at("pairs").empty());
  for (const auto& pair : catalogue.at("pairs")) {
    const std::string name = pair.at("a");
    SCOPED_TRACE(name);
    const std::string data = std::string(PB_TEST_SOURCE_DIR) + "/data/";
    auto first = engine::ImageCodec::LoadFile(data + pair.at("a").get<std::string>());
    auto second = engine::ImageCodec::LoadFile(data + pair.at("b").get<std::string>());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Width(), pair.at("width").get<int>());
    EXPECT_EQ(first->Height(), pair.at("height").get<int>());

    Differentiator d;
    // Ownership moves to the detector, which is why the sizes are checked before this point.
    d.SetImage1(std::move(first));
    d.SetImage2(std::move(second));
    d.CompareImage();
    ASSERT_TRUE(d.HasMap());
    d.FindAllRegions();

    const auto& edits = pair.at("edits");
    ASSERT_EQ(d.circle.size(), edits.size());
    std::vector<int> regionsInEdit(edits.size(), 0);
    for (const auto& c : d.circle) {
      int inside = 0;
      for (std::size_t e = 0; e < edits.size(); ++e) {
        const int x = edits[e].at("x"), y = edits[e].at("y"), w = edits[e].at("w"), h = edits[e].at("h");
        // Half-open on both axes: x = 10 with w = 5 covers 10 … 14, so edits that share a border
        // never both claim a centre.
        if (c.centerX >= x && c.centerX < x + w && c.centerY >= y && c.centerY < y + h) {
          ++regionsInEdit[e];
          ++inside;
        }
      }
      EXPECT_EQ(inside, 1) << "region at " << c.centerX << "," << c.centerY;
    }
    // Equal totals alone would accept two regions in one edit and none in another. One edit for
    // each region and one region for each edit make the match one to one.
    EXPECT_EQ(regionsInEdit, std::vector<int>(edits.size(), 1));
  }
}

namespace {

// A hollow square frame and a small square: the frame's centre is not part of it, so a tap
// there misses, while the pending regions name a point of each that a tap finds. Listing them
// leaves the map as it was.
TEST(Differentiator, PendingRegionsLeaveTheMapAndNameAPointThatFindsEachRegion) {
  PicturePair pair(400, 400);
  // The upright sides fill only rows 50 … 279, between the other two, so no pixel is painted
  // twice. The small square starts 60 pixels beyond the frame, enough to remain a region of its
  // own.
  pair.Paint(30, 30, 300, 50, 0, 120);  // the frame: bottom, top, left, right sides
  pair.Paint(30, 280, 300, 300, 0, 120);
  pair.Paint(30, 50, 50, 280, 0, 120);
  pair.Paint(280, 50, 300, 280, 0, 120);
  pair.Paint(360, 360, 380, 380, 1, 120);  // a small square in the far corner
  Differentiator d;
  Board board(d);
  d.differenceImages = &board;
  d.SetImage1(pair.First());
  d.SetImage2(pair.Second());
  d.CompareImage();

  // Taken before any tap, because finds clear the map while the loops below still need each
  // region's points and circle.
  const auto pending = d.PendingRegions();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(d.PendingRegions().size(), 2u) << "listing clears nothing";
  EXPECT_TRUE(d.AnyMismatchLeft());
  EXPECT_TRUE(board.events.empty());
  for (const auto& region : pending) {
    EXPECT_TRUE(d.Mismatch(region.seedX, region.seedY));
    EXPECT_TRUE(d.Mismatch(region.tapX, region.tapY));
  }
  // The frame's centre lies in its hole.
  const auto& frame = pending[0];
  EXPECT_NEAR(frame.circle.centerX, 165, 7);
  EXPECT_NEAR(frame.circle.centerY, 165, 7);
  // This miss costs a life but clears nothing, so both regions are still there for the loop that
  // follows.
  d.SearchNearestMisMatch(frame.circle.centerX, frame.circle.centerY);
  EXPECT_EQ(board.events.back(), "lives -1");

  // Each region's tap point finds it, with the circle the list gave.
  for (const auto& region : pending) {
    d.SearchNearestMisMatch(region.tapX, region.tapY);
    ASSERT_FALSE(d.circle.empty());
    EXPECT_EQ(d.circle.back().centerX, region.circle.centerX);
    EXPECT_EQ(d.circle.back().centerY, region.circle.centerY);
    EXPECT_EQ(d.circle.back().radius, region.circle.radius);
  }
  EXPECT_FALSE(d.AnyMismatchLeft());
  EXPECT_TRUE(d.PendingRegions().empty());
}

}  // namespace
