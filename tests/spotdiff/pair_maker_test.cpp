// Making a picture pair from a scene and its changed copy: fitting both the same way, refusing a
// copy without a difference, and keeping only the largest differences, with nothing left in the
// pair that the detector does not find.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "spotdiff/Differentiator.h"
#include "spotdiff/MadePairStore.h"
#include "spotdiff/PairMaker.h"

namespace {

using Outcome = PairMaker::Result::Outcome;

std::shared_ptr<engine::Texture> Plain(int w, int h, engine::Color32 c = {90, 160, 60, 255}) {
  auto t = engine::Texture::Create(w, h);
  t->Fill(c);
  return t;
}

void Square(engine::Texture& t, int x, int y, int side, engine::Color32 c = {230, 40, 40, 255}) {
  for (int j = y; j < y + side; ++j)
    for (int i = x; i < x + side; ++i) t.SetPixel(i, j, c);
}

// The regions the board's detector finds in a pair, largest first (in lattice points).
std::vector<int> Regions(const engine::Texture& a, const engine::Texture& b) {
  Differentiator d;
  d.SetImage1(Differentiator::Picture{a.Width(), a.Height(), a.Data()});
  d.SetImage2(Differentiator::Picture{b.Width(), b.Height(), b.Data()});
  d.CompareImage();
  std::vector<int> sizes = d.FindAllRegions();
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

bool SameIn(const engine::Texture& a, const engine::Texture& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  return true;
}

TEST(PairMaker, OutcomesOfPairs) {
  auto scene = Plain(320, 180);
  auto same = Plain(320, 180);
  auto faint = Plain(320, 180);
  Square(*faint, 100, 80, 30, {100, 170, 70, 255});  // +10 of 255 a channel: under the tolerance
  auto changed = Plain(320, 180);
  Square(*changed, 100, 80, 30);
  auto other = Plain(200, 180);
  struct Case {
    const char* what;
    std::shared_ptr<engine::Texture> copy;
    Outcome outcome;
    int found;
  };
  for (const Case& c :
       {Case{"unchanged", same, Outcome::NoDifference, 0},
        Case{"changed too faintly to find", faint, Outcome::NoDifference, 0},
        Case{"one sticker added", changed, Outcome::Made, 1}, Case{"another size", other, Outcome::Unusable, 0}}) {
    SCOPED_TRACE(c.what);
    const PairMaker::Result r = PairMaker::Make(*scene, *c.copy, {900, 700});
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.first != nullptr, c.outcome == Outcome::Made);
    if (r.outcome != Outcome::Made) continue;
    ASSERT_EQ(r.first->Width(), 900);
    ASSERT_EQ(r.second->Height(), 700);
    EXPECT_EQ(Regions(*r.first, *r.second).size(), 1u);
  }
}

TEST(PairMaker, FitsWholeAndCentredWithBands) {
  auto wide = Plain(160, 90, {10, 20, 30, 255});
  const auto fitted = PairMaker::FitInto(*wide, 900, 700, {200, 210, 220, 255});
  // 900 x 506 in the middle, bands of 97 rows above and below.
  EXPECT_EQ(fitted->GetPixel(450, 96).r, 200);
  EXPECT_EQ(fitted->GetPixel(450, 97).r, 10);
  EXPECT_EQ(fitted->GetPixel(0, 350).b, 30);
  EXPECT_EQ(fitted->GetPixel(899, 602).r, 10);
  EXPECT_EQ(fitted->GetPixel(450, 603).r, 200);
}

TEST(PairMaker, KeepsTheLargestDifferencesAndPutsTheRestBack) {
  // Nine squares far apart, sides 10 … 58: only the seven largest may stay, and where the two
  // smallest were the copy shows the scene again. A faint change outside them goes too.
  auto scene = Plain(900, 700);
  auto copy = Plain(900, 700);
  std::vector<glm::ivec3> squares;  // x, y, side
  for (int k = 0; k < 9; ++k) squares.push_back({40 + (k % 3) * 300, 40 + (k / 3) * 230, 10 + 6 * k});
  for (const glm::ivec3& s : squares) Square(*copy, s.x, s.y, s.z);
  Square(*copy, 840, 660, 10, {95, 165, 65, 255});
  const PairMaker::Result r = PairMaker::Make(*scene, *copy, {900, 700});
  ASSERT_EQ(r.outcome, Outcome::Made);
  EXPECT_EQ(r.found, 9);
  EXPECT_EQ(r.kept, PairMaker::kMostDifferences);
  EXPECT_EQ(Regions(*r.first, *r.second).size(), static_cast<std::size_t>(PairMaker::kMostDifferences));
  for (int k = 0; k < 9; ++k) {
    const glm::ivec3 s = squares[static_cast<std::size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(SameIn(*r.first, *r.second, s.x, s.y, s.x + s.z, s.y + s.z), k < 2);
  }
  EXPECT_TRUE(SameIn(*r.first, *r.second, 820, 640, 900, 700));
}

TEST(MadePairStore, KeepsTenNewestNumberedFromOne) {
  engine::Files::Delete(MadePairStore::Folder());
  EXPECT_EQ(MadePairStore::Count(), 0);
  for (int k = 1; k <= MadePairStore::kMostPairs + 1; ++k) {
    bool dropped = true;
    const int number = MadePairStore::Add(*Plain(9, 7, {static_cast<std::uint8_t>(k), 0, 0, 255}),
                                          *Plain(9, 7, {0, static_cast<std::uint8_t>(k), 0, 255}), &dropped);
    EXPECT_EQ(number, std::min(k, MadePairStore::kMostPairs));
    EXPECT_EQ(dropped, k > MadePairStore::kMostPairs);
  }
  EXPECT_EQ(MadePairStore::Count(), MadePairStore::kMostPairs);
  // Pair 1 is now the second one made, the newest the eleventh.
  EXPECT_EQ(MadePairStore::LoadPicture(1, 0)->GetPixel(0, 0).r, 2);
  EXPECT_EQ(MadePairStore::LoadPicture(10, 1)->GetPixel(0, 0).g, 11);
  EXPECT_EQ(MadePairStore::LoadPicture(11, 0), nullptr);
  engine::Files::WriteText(MadePairStore::Folder() + "0.txt", "ten");
  EXPECT_EQ(MadePairStore::Count(), 0);
  engine::Files::Delete(MadePairStore::Folder());
}

}  // namespace
