#include "spotdiff/Differentiator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/log/Log.h"

namespace {

// Rounds down where plain division would round toward zero. With a spacing of 7, a tap at x = -6
// has a window ending at pixel 1, and FloorDiv(1 - 3, 7) is -1, so no column is visited;
// truncation would give 0 and admit the point at 3, which is 9 pixels away.
long long FloorDiv(long long a, long long b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// Adds `rows` rows of bytes (`count` bytes each, `stride` apart) into `sums`, byte by byte.
// A strip of columns at a time is summed over every row in registers and stored once, rather
// than reading and writing `sums` once a row.
template <typename Sum>
void SumRows(const std::uint8_t* first, std::size_t stride, int rows, std::size_t count, Sum* __restrict sums) {
  constexpr std::size_t kStrip = 64;  // 64 sums of 16 bits: eight vector registers
  std::size_t i = 0;
  for (; i + kStrip <= count; i += kStrip) {
    Sum strip[kStrip];
    for (std::size_t k = 0; k < kStrip; ++k) strip[k] = first[i + k];
    for (int r = 1; r < rows; ++r) {
      const std::uint8_t* __restrict row = first + stride * r + i;
      for (std::size_t k = 0; k < kStrip; ++k) strip[k] = static_cast<Sum>(strip[k] + row[k]);
    }
    for (std::size_t k = 0; k < kStrip; ++k) sums[i + k] = strip[k];
  }
  for (std::size_t j = i; j < count; ++j) sums[j] = first[j];
  for (int r = 1; r < rows; ++r) {
    const std::uint8_t* __restrict row = first + stride * r;
    for (std::size_t j = i; j < count; ++j) sums[j] = static_cast<Sum>(sums[j] + row[j]);
  }
}

}  // namespace

namespace {
Differentiator::Picture ViewOf(const std::shared_ptr<const engine::Texture>& texture) {
  // A null texture becomes a 0 × 0 view, which CompareImage accepts as an empty picture.
  if (!texture) return {};
  return {texture->Width(), texture->Height(), texture->Data()};
}
}  // namespace

void Differentiator::SetImage1(std::shared_ptr<const engine::Texture> texture) {
  // The same texture again keeps a map built from it.
  mapCurrent = mapCurrent && texture == texture1;
  image1 = ViewOf(texture);
  texture1 = std::move(texture);
}

void Differentiator::SetImage2(std::shared_ptr<const engine::Texture> texture) {
  mapCurrent = mapCurrent && texture == texture2;
  image2 = ViewOf(texture);
  texture2 = std::move(texture);
}

struct Differentiator::Region {
  // The bounds start inverted so that the first point taken in sets all four.
  long long sumX = 0, sumY = 0;
  int count = 0;
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
};

void Differentiator::CompareImage() {
  hasMap = false;
  mapCurrent = true;
  marks.clear();
  latticeWidth = latticeHeight = 0;
  if (image1.width != image2.width || image1.height != image2.height) {
    engine::Log::Error("The images are not of same resolution!");
    return;
  }
  if (subsquare < 1) {
    engine::Log::Error("Difference blocks need a subsquare of at least 1 pixel");
    return;
  }
  width = std::max(image1.width, 0);
  height = std::max(image1.height, 0);
  if (width > 0 && height > 0 && (image1.rgba == nullptr || image2.rgba == nullptr)) {
    engine::Log::Error("Difference pictures without pixels");
    return;
  }

  const int s = subsquare;
  const int half = s / 2;
  const int side = 2 * half + 1;  // the block spans centre − half … centre + half
  latticeWidth = width > half ? (width - half - 1) / s + 1 : 0;
  latticeHeight = height > half ? (height - half - 1) / s + 1 : 0;
  marks.assign(static_cast<std::size_t>(latticeWidth) * latticeHeight, 0);
  hasMap = true;

  // Block centres half + k·s below size − half.
  const int blocksX = width - 2 * half >= 1 ? (width - 2 * half - 1) / s + 1 : 0;
  const int blocksY = height - 2 * half >= 1 ? (height - 2 * half - 1) / s + 1 : 0;
  if (blocksX == 0 || blocksY == 0) return;

  // |Δaverage| ≤ tolerance ⇔ |Δsum| ≤ tolerance · 255 · s² ⇔ |Δsum| ≤ ⌊that⌋, the sums being
  // integers. The product of a float and a small integer is exact in a long double.
  const long double limit = static_cast<long double>(colorTolerance) * 255.0L * s * s;
  long long threshold;
  if (!(limit >= 0.0L))
    threshold = -1;  // negative or not a number: nothing matches
  else if (limit >= 1e18L)
    threshold = LLONG_MAX;
  else
    threshold = static_cast<long long>(std::floor(limit));

  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  const std::size_t spanBytes = (static_cast<std::size_t>(blocksX - 1) * s + side) * 4;
  auto compareBands = [&](auto sumType) {
    using Sum = decltype(sumType);
    std::vector<Sum> sums1(spanBytes), sums2(spanBytes);
    for (int by = 0; by < blocksY; ++by) {
      const std::size_t firstRow = static_cast<std::size_t>(by) * s;
      SumRows(image1.rgba + firstRow * stride, stride, side, spanBytes, sums1.data());
      SumRows(image2.rgba + firstRow * stride, stride, side, spanBytes, sums2.data());
      for (int bx = 0; bx < blocksX; ++bx) {
        const Sum* a = sums1.data() + static_cast<std::size_t>(bx) * s * 4;
        const Sum* b = sums2.data() + static_cast<std::size_t>(bx) * s * 4;
        long long dr = 0, dg = 0, db = 0;
        for (int c = 0; c < side; ++c) {
          dr += static_cast<long long>(a[4 * c]) - b[4 * c];
          dg += static_cast<long long>(a[4 * c + 1]) - b[4 * c + 1];
          db += static_cast<long long>(a[4 * c + 2]) - b[4 * c + 2];
        }
        if (std::llabs(dr) <= threshold && std::llabs(dg) <= threshold && std::llabs(db) <= threshold) continue;
        // Mark the (2·expand + 1)² patch of lattice points around the block, clipped to the
        // picture; points on the left or bottom edge (coordinate 0) are never marked.
        const long long e = expandMisMatch;
        const int kx0 = static_cast<int>(std::max(0LL, bx - e));
        const int kx1 = static_cast<int>(std::min<long long>(latticeWidth - 1, bx + e));
        const int ky0 = static_cast<int>(std::max(0LL, by - e));
        const int ky1 = static_cast<int>(std::min<long long>(latticeHeight - 1, by + e));
        for (int kx = kx0; kx <= kx1; ++kx)
          for (int ky = ky0; ky <= ky1; ++ky)
            if (LatticeCoordinate(kx) >= 1 && LatticeCoordinate(ky) >= 1) Mark(kx, ky) = 1;
      }
    }
  };
  // Column sums of one band fit 16 bits while 255 · side does.
  if (255 * static_cast<long long>(side) <= 0xFFFF)
    compareBands(std::uint16_t{});
  else
    compareBands(std::uint32_t{});
}

bool Differentiator::Mismatch(int x, int y) const {
  if (!hasMap || x < 0 || y < 0 || x >= width || y >= height) return false;
  const int half = subsquare / 2;
  if (x < half || y < half || (x - half) % subsquare != 0 || (y - half) % subsquare != 0) return false;
  const int kx = (x - half) / subsquare, ky = (y - half) / subsquare;
  return marks[static_cast<std::size_t>(kx) * latticeHeight + ky] != 0;
}

void Differentiator::SearchNearestMisMatch(int touchX, int touchY) {
  if (!hasMap) return;
  const long long s = subsquare, half = subsquare / 2;
  const long long x0 = std::max(0LL, touchX - s), x1 = std::min<long long>(width - 1, touchX + s);
  const long long y0 = std::max(0LL, touchY - s), y1 = std::min<long long>(height - 1, touchY + s);
  if (x0 <= x1 && y0 <= y1) {
    // Only lattice points are ever marked: visit those of the window, x then y, upward.
    const long long kx0 = std::max(0LL, CeilDiv(x0 - half, s));
    const long long kx1 = std::min<long long>(latticeWidth - 1, FloorDiv(x1 - half, s));
    const long long ky0 = std::max(0LL, CeilDiv(y0 - half, s));
    const long long ky1 = std::min<long long>(latticeHeight - 1, FloorDiv(y1 - half, s));
    for (long long kx = kx0; kx <= kx1; ++kx)
      for (long long ky = ky0; ky <= ky1; ++ky)
        if (Mark(static_cast<int>(kx), static_cast<int>(ky))) {
          StartFloodFill(LatticeCoordinate(static_cast<int>(kx)), LatticeCoordinate(static_cast<int>(ky)));
          return;
        }
  }
  if (differenceImages) {
    differenceImages->SpawnCircles(touchX, touchY, false);
    differenceImages->UpdateLivesHeart(-1);
  }
}

void Differentiator::CheckMisMatch(std::vector<std::uint8_t>& map, int kx, int ky, Region& region,
                                   std::vector<LatticePoint>& pending) const {
  if (kx < 0 || ky < 0 || kx >= latticeWidth || ky >= latticeHeight) return;
  std::uint8_t& mark = map[static_cast<std::size_t>(kx) * latticeHeight + ky];
  if (!mark) return;
  mark = 0;
  const int x = LatticeCoordinate(kx), y = LatticeCoordinate(ky);
  region.sumX += x;
  region.sumY += y;
  ++region.count;
  region.minX = std::min(region.minX, x);
  region.maxX = std::max(region.maxX, x);
  region.minY = std::min(region.minY, y);
  region.maxY = std::max(region.maxY, y);
  pending.push_back({kx, ky});
}

Differentiator::Region Differentiator::FillRegion(std::vector<std::uint8_t>& map, int kx, int ky) const {
  Region region;
  // An explicit stack: a region can hold many thousands of lattice points. Each point is
  // cleared when it is taken in, so it is pushed once.
  std::vector<LatticePoint> pending;
  CheckMisMatch(map, kx, ky, region, pending);
  static constexpr LatticePoint kSteps[8] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  while (!pending.empty()) {
    const LatticePoint p = pending.back();
    pending.pop_back();
    for (const auto& step : kSteps) CheckMisMatch(map, p.kx + step.kx, p.ky + step.ky, region, pending);
  }
  return region;
}

Differentiator::DifferenceCircle Differentiator::CircleOf(const Region& region) {
  // The mean of the region's points and half the sum of its bounding box's sides, truncated;
  // integer division keeps the truncation exact however many points there are.
  const int centerX = static_cast<int>(region.sumX / region.count);
  const int centerY = static_cast<int>(region.sumY / region.count);
  const int radius = ((region.maxX - region.minX) + (region.maxY - region.minY)) / 2;
  return {radius, centerX, centerY};
}

int Differentiator::StartFloodFill(int seedX, int seedY) {
  if (!Mismatch(seedX, seedY)) return 0;
  const int half = subsquare / 2;
  const Region region = FillRegion(marks, (seedX - half) / subsquare, (seedY - half) / subsquare);
  const DifferenceCircle found = CircleOf(region);
  circle.push_back(found);
  if (differenceImages) {
    differenceImages->SpawnCircles(found.centerX, found.centerY, true);
    differenceImages->UpdateProgressBar(1);
  }
  return region.count;
}

std::vector<Differentiator::PendingRegion> Differentiator::PendingRegions() const {
  std::vector<PendingRegion> regions;
  std::vector<std::uint8_t> map = marks;
  for (int kx = 0; kx < latticeWidth; ++kx)
    for (int ky = 0; ky < latticeHeight; ++ky) {
      if (!map[static_cast<std::size_t>(kx) * latticeHeight + ky]) continue;
      const std::vector<std::uint8_t> before = map;
      const DifferenceCircle found = CircleOf(FillRegion(map, kx, ky));
      // The region's points are those the fill cleared; take the one nearest the centre.
      PendingRegion region{LatticeCoordinate(kx), LatticeCoordinate(ky), found, 0, 0};
      long long best = -1;
      for (std::size_t i = 0; i < map.size(); ++i) {
        if (!before[i] || map[i]) continue;
        const int x = LatticeCoordinate(static_cast<int>(i / latticeHeight));
        const int y = LatticeCoordinate(static_cast<int>(i % latticeHeight));
        const long long dx = x - found.centerX, dy = y - found.centerY, d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
          best = d;
          region.tapX = x;
          region.tapY = y;
        }
      }
      regions.push_back(region);
    }
  return regions;
}

bool Differentiator::AnyMismatchLeft() const {
  return std::any_of(marks.begin(), marks.end(), [](std::uint8_t mark) { return mark != 0; });
}

std::vector<int> Differentiator::FindAllRegions() {
  std::vector<int> points;
  // Each fill clears its region, so the scan meets a region only once; when it ends the map holds
  // no marks and later taps are misses.
  for (int kx = 0; kx < latticeWidth; ++kx)
    for (int ky = 0; ky < latticeHeight; ++ky)
      if (Mark(kx, ky)) points.push_back(StartFloodFill(LatticeCoordinate(kx), LatticeCoordinate(ky)));
  return points;
}

bool Differentiator::MatchColor(const glm::vec4& color1, const glm::vec4& color2, float tolerance) {
  for (int c = 0; c < 3; ++c)
    if (!(std::fabs(color1[c] - color2[c]) <= tolerance)) return false;
  return true;
}

std::vector<std::vector<glm::vec4>> Differentiator::GetPixelsIn2d(const std::uint8_t* pixels, int width, int height) {
  std::vector<std::vector<glm::vec4>> grid(std::max(width, 0), std::vector<glm::vec4>(std::max(height, 0)));
  for (int i = 0; i < width * height; ++i) {
    const std::uint8_t* p = pixels + 4 * static_cast<std::size_t>(i);
    grid[i % width][i / width] = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  return grid;
}
