/*
 * Turns a picture into three shares from 0 to 1 and those into a verdict. Measure averages the
 * pixels into a grid of samples, then one pass over that grid gathers the brightness, the edges
 * per cell and the colour counts. Judge compares the results with the limits and needs no pixels.
 */
#include "photo/PhotoCheck.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/gfx/Texture.h"

namespace {

struct Sample {
  float r = 0, g = 0, b = 0;
  float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// Twelve hue sectors for coloured samples, then dark, middle and light greys.
int ColourBin(const Sample& s) {
  const float high = std::max({s.r, s.g, s.b}), low = std::min({s.r, s.g, s.b});
  const float chroma = high - low;
  // Near-black or weakly coloured samples count as greys, since their hue means little: luma below
  // 86 gives bin 12, below 172 bin 13, the rest bin 14. Past this line chroma is at least 4.8, so
  // the divisions below never meet zero.
  if (high < 24.0f || chroma < 0.2f * high) return 12 + std::min(2, static_cast<int>(s.Luma() / 86.0f));
  float hue;  // 0..6
  if (high == s.r)
    hue = (s.g - s.b) / chroma;
  else if (high == s.g)
    hue = 2.0f + (s.b - s.r) / chroma;
  else
    hue = 4.0f + (s.r - s.g) / chroma;
  // Reds leaning to blue come out negative and wrap round: (200, 0, 100) gives -0.5, then 5.5, bin
  // 11.
  if (hue < 0.0f) hue += 6.0f;
  // A tiny negative hue can round to exactly 6 after the wrap; the clamp keeps it out of bin 12, a
  // grey.
  return std::min(11, static_cast<int>(hue * 2.0f));
}

}  // namespace

PhotoDetail PhotoCheck::Measure(std::span<const std::uint8_t> rgba, int width, int height) {
  PhotoDetail detail;
  // The cast comes first so that the product is computed in size_t, not int.
  if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return detail;

  // Box averages: sample (sx, sy) covers columns [sx·W/S, (sx+1)·W/S) and the like for rows,
  // at least one pixel each, so a picture smaller than the grid repeats its pixels.
  constexpr int S = kSamples;
  std::vector<Sample> samples(static_cast<std::size_t>(S) * S);
  for (int sy = 0; sy < S; ++sy) {
    const int y0 = sy * height / S, y1 = std::max(y0 + 1, (sy + 1) * height / S);
    for (int sx = 0; sx < S; ++sx) {
      // At width 650, sample 0 averages columns 0 to 8 and sample 71 columns 640 to 649.
      const int x0 = sx * width / S, x1 = std::max(x0 + 1, (sx + 1) * width / S);
      std::uint64_t r = 0, g = 0, b = 0;
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          r += p[0];
          g += p[1];
          b += p[2];
        }
      }
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      samples[static_cast<std::size_t>(sy) * S + sx] = {r / n, g / n, b / n};
    }
  }

  std::array<int, kCells * kCells> edges{};
  std::array<int, 15> bins{};
  double luma = 0.0;
  constexpr int cellSide = S / kCells;
  for (int sy = 0; sy < S; ++sy) {
    for (int sx = 0; sx < S; ++sx) {
      const Sample& s = samples[static_cast<std::size_t>(sy) * S + sx];
      const float y = s.Luma();
      luma += y;
      ++bins[static_cast<std::size_t>(ColourBin(s))];
      float step = 0.0f;
      // The last column and the last row have no neighbour on that side and compare only the other
      // way. Taking the larger step counts a sample as one edge at most.
      if (sx + 1 < S) step = std::max(step, std::abs(samples[static_cast<std::size_t>(sy) * S + sx + 1].Luma() - y));
      if (sy + 1 < S) step = std::max(step, std::abs(samples[static_cast<std::size_t>(sy + 1) * S + sx].Luma() - y));
      // Cells are 12 samples wide: sample (30, 13) falls in column 2 of row 1, entry 8.
      if (step >= kEdgeStep) ++edges[static_cast<std::size_t>((sy / cellSide) * kCells + sx / cellSide)];
    }
  }
  const float total = static_cast<float>(S * S);
  detail.brightness = static_cast<float>(luma / total / 255.0);
  detail.detailedCells =
      static_cast<float>(std::count_if(edges.begin(), edges.end(), [](int e) { return e >= kEdgesPerCell; })) /
      static_cast<float>(edges.size());
  detail.mainColour = static_cast<float>(*std::max_element(bins.begin(), bins.end())) / total;
  return detail;
}

PhotoDetail PhotoCheck::Measure(const engine::Texture& picture) {
  return Measure({picture.Data(), picture.SizeBytes()}, picture.Width(), picture.Height());
}

PhotoVerdict PhotoCheck::Judge(const PhotoDetail& detail) {
  // The limits themselves pass: 18 detailed cells of 36 give 0.5, which is not flat, while 17 are.
  if (detail.brightness < kMinBrightness) return PhotoVerdict::Dark;
  if (detail.detailedCells < kMinDetailedCells) return PhotoVerdict::Flat;
  if (detail.mainColour > kMaxMainColour) return PhotoVerdict::OneColour;
  return PhotoVerdict::Fine;
}

const char* PhotoCheck::VerdictName(PhotoVerdict verdict) {
  switch (verdict) {
    case PhotoVerdict::Fine: return "fine";
    case PhotoVerdict::Dark: return "dark";
    case PhotoVerdict::Flat: return "flat";
    case PhotoVerdict::OneColour: return "one colour";
  }
  return "fine";
}
