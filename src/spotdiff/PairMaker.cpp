/*
 * Brings two pictures to one size, finds the regions where they differ and undoes every change
 * outside the regions kept. Make fits both with FitInto, then KeepLargest edits the second fitted
 * copy in place, so the caller's pictures are not written to. KeepLargest runs a detector of its
 * own with default settings and reads its map before and during the fills, since each fill erases
 * the marks it reports.
 */
#include "spotdiff/PairMaker.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "spotdiff/Differentiator.h"

namespace {

// Borrows the texture's pixels without owning them, so the texture must outlive the detector's
// comparison.
Differentiator::Picture View(const engine::Texture& texture) {
  return {texture.Width(), texture.Height(), texture.Data()};
}

}  // namespace

std::shared_ptr<engine::Texture> PairMaker::FitInto(const engine::Texture& picture, int width, int height,
                                                    engine::Color32 band) {
  auto out = engine::Texture::Create(width, height);
  out->Fill(band);
  const int sw = picture.Width(), sh = picture.Height();
  if (sw < 1 || sh < 1 || width < 1 || height < 1) return out;
  // The fitted rectangle: as large as fits, centred.
  int fw = width, fh = height;
  // Compares the aspects by cross-multiplying, in 64 bits so the products cannot overflow an int.
  // A 400 × 200 picture going into 100 × 100 gives 40000 > 20000, so the width is filled, fh = 200
  // · 100 / 400 = 50 and bottom = 25.
  if (static_cast<long long>(sw) * height > static_cast<long long>(sh) * width)
    fh = std::max(1, static_cast<int>(static_cast<long long>(sh) * width / sw));
  else
    fw = std::max(1, static_cast<int>(static_cast<long long>(sw) * height / sh));
  const int left = (width - fw) / 2, bottom = (height - fh) / 2;
  const std::uint8_t* src = picture.Data();
  std::uint8_t* dst = out->Data();
  for (int oy = 0; oy < fh; ++oy) {
    const int y0 = static_cast<int>(static_cast<long long>(oy) * sh / fh);
    // Shrinking 5 rows to 2 averages rows 0–1 and 2–4, with no gap or overlap. When enlarging, the
    // span could be empty, so it is held to at least one row: 2 rows to 4 read rows 0, 0, 1, 1.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(oy + 1) * sh / fh));
    for (int ox = 0; ox < fw; ++ox) {
      const int x0 = static_cast<int>(static_cast<long long>(ox) * sw / fw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(ox + 1) * sw / fw));
      unsigned sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t* p = src + (static_cast<std::size_t>(y) * sw + x) * 4;
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* q = dst + (static_cast<std::size_t>(bottom + oy) * width + left + ox) * 4;
      // Adding n / 2 rounds to the nearest value instead of down: a sum of 7 over 4 pixels gives 9
      // / 4 = 2.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
      q[3] = 255;
    }
  }
  out->Apply();
  return out;
}

int PairMaker::KeepLargest(const engine::Texture& original, engine::Texture& changed, int most) {
  const int width = original.Width(), height = original.Height();
  // The detector is not run on unequal sizes; -1 leaves `changed` as it was.
  if (changed.Width() != width || changed.Height() != height) return -1;
  Differentiator detector;
  detector.SetImage1(View(original));
  detector.SetImage2(View(changed));
  detector.CompareImage();
  if (!detector.HasMap()) return -1;

  // Every marked lattice point, then the region each one belongs to, region by region in the
  // detector's order (a fill clears exactly its region's marks).
  const int step = detector.subsquare, half = step / 2;
  std::vector<glm::ivec2> marked;
  for (int x = half; x < width; x += step)
    for (int y = half; y < height; y += step)
      if (detector.Mismatch(x, y)) marked.emplace_back(x, y);
  std::vector<int> regionOf(marked.size(), -1);
  std::vector<int> sizes;
  // The list is taken once, before the first fill, so clearing marks inside the loop does not
  // disturb it.
  for (const Differentiator::PendingRegion& region : detector.PendingRegions()) {
    detector.StartFloodFill(region.seedX, region.seedY);
    const int index = static_cast<int>(sizes.size());
    int size = 0;
    for (std::size_t i = 0; i < marked.size(); ++i)
      if (regionOf[i] < 0 && !detector.Mismatch(marked[i].x, marked[i].y)) {
        // A point that was marked at the start, has no region yet and is now clear was erased by
        // the fill just made.
        regionOf[i] = index;
        ++size;
      }
    sizes.push_back(size);
  }
  const int found = static_cast<int>(sizes.size());

  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts region indices by size; stability keeps the earlier region first among equals. Sizes 4,
  // 9, 4 give the order 1, 0, 2, so a limit of 2 keeps regions 1 and 0.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a] > sizes[b]; });
  std::vector<bool> keptRegion(sizes.size(), false);
  for (int k = 0; k < std::min(most, found); ++k) keptRegion[static_cast<std::size_t>(order[k])] = true;

  // Which pixels keep the change: the blocks of the kept regions' lattice points.
  std::vector<bool> keep(static_cast<std::size_t>(width) * height, false);
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (regionOf[i] < 0 || !keptRegion[static_cast<std::size_t>(regionOf[i])]) continue;
    // With the default step of 7, a point at x = 10 covers 7 to 13 and the next block begins at
    // 14. Clamping matters for a point whose block would reach past the picture's edge.
    for (int y = std::max(0, marked[i].y - half); y <= std::min(height - 1, marked[i].y + half); ++y)
      for (int x = std::max(0, marked[i].x - half); x <= std::min(width - 1, marked[i].x + half); ++x)
        keep[static_cast<std::size_t>(y) * width + x] = true;
  }
  const std::uint8_t* from = original.Data();
  std::uint8_t* to = changed.Data();
  for (std::size_t p = 0; p < keep.size(); ++p)
    if (!keep[p]) std::copy_n(from + p * 4, 4, to + p * 4);
  changed.Apply();
  return found;
}

PairMaker::Result PairMaker::Make(const engine::Texture& original, const engine::Texture& changed, glm::ivec2 size,
                                  int most, engine::Color32 band) {
  Result result;
  if (original.Width() != changed.Width() || original.Height() != changed.Height() || size.x < 1 || size.y < 1)
    return result;
  result.first = FitInto(original, size.x, size.y, band);
  result.second = FitInto(changed, size.x, size.y, band);
  // The limit is raised to at least 1 here and for `kept` below, so a real difference cannot yield
  // a pair with none.
  result.found = KeepLargest(*result.first, *result.second, std::max(most, 1));
  if (result.found < 0) return Result{};
  result.kept = std::min(result.found, std::max(most, 1));
  result.outcome = result.found == 0 ? Result::Outcome::NoDifference : Result::Outcome::Made;
  if (result.outcome != Result::Outcome::Made) result.first = result.second = nullptr;
  return result;
}
