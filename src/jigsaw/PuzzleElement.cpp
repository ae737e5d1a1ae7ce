#include "jigsaw/PuzzleElement.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

PuzzleElement::PuzzleElement(int _top, int _left, int _bottom, int _right, int _baseSize, int knobWidth, int knobHeight,
                             std::span<const std::uint8_t> _topPixels, std::span<const std::uint8_t> _leftPixels)
    : top(_top), left(_left), bottom(_bottom), right(_right) {
  const int B = std::max(_baseSize, 1);
  const int W = knobWidth;
  const int H = knobHeight;
  const std::size_t templateBytes =
      4u * static_cast<std::size_t>(std::max(W, 0)) * static_cast<std::size_t>(std::max(H, 0));
  auto isSide = [](int side) { return side >= -1 && side <= 1; };
  const bool templateFits = W >= 1 && H >= 1 && W <= B && H <= B && _topPixels.size() == templateBytes &&
                            _leftPixels.size() == templateBytes && isSide(top) && isSide(left) && isSide(bottom) &&
                            isSide(right);
  if (!templateFits) {
    engine::Log::Error("Piece shape without knobs: template " + std::to_string(W) + "x" + std::to_string(H) +
                       ", base size " + std::to_string(B) + ", sides " + std::to_string(top) + " " +
                       std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(right));
  }

  maskWidth = B;
  maskHeight = B;
  if (templateFits) {
    if (top == 1) {
      maskHeight += H;
      pixelOffset.y = static_cast<float>(H);
    }
    if (bottom == 1) {
      maskHeight += H;
      pixelOffset.height = static_cast<float>(H);
    }
    if (left == 1) {
      maskWidth += H;
      pixelOffset.x = static_cast<float>(H);
    }
    if (right == 1) {
      maskWidth += H;
      pixelOffset.width = static_cast<float>(H);
    }
  }
  baseSize = B;
  templateWidth = W;
  templateHeight = H;
  sidesStamped = templateFits;
  if (BuildMask(mask, 255u, B, W, H, _topPixels, _leftPixels, templateFits)) return;

  // Two cuts with partial alpha met: keep the exact values, and their rounded bytes in `mask`.
  BuildMask(exactMask, MaskOne, B, W, H, _topPixels, _leftPixels, true);
  for (std::size_t p = 0; p < exactMask.size(); ++p)
    mask[p] = static_cast<std::uint8_t>((static_cast<std::uint64_t>(exactMask[p]) * 255u + MaskOne / 2) / MaskOne);
}

template <typename T>
bool PuzzleElement::BuildMask(std::vector<T>& _mask, std::uint32_t one, int B, int W, int H,
                              std::span<const std::uint8_t> _topPixels, std::span<const std::uint8_t> _leftPixels,
                              bool stampSides) {
  // Row by row, each value written once: 0 in the margins, 1 in the core.
  const int L = static_cast<int>(pixelOffset.x);
  const int Rb = maskHeight - static_cast<int>(pixelOffset.y) - B;
  _mask.clear();
  _mask.reserve(static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(maskHeight));
  for (int y = 0; y < maskHeight; ++y) {
    if (y < Rb || y >= Rb + B) {
      _mask.insert(_mask.end(), static_cast<std::size_t>(maskWidth), T{0});
      continue;
    }
    _mask.insert(_mask.end(), static_cast<std::size_t>(L), T{0});
    _mask.insert(_mask.end(), static_cast<std::size_t>(B), static_cast<T>(one));
    _mask.insert(_mask.end(), static_cast<std::size_t>(maskWidth - L - B), T{0});
  }
  if (!stampSides) return true;

  const int c = (B - W) / 2;
  bool exact = true;
  if (top != 0) exact &= FillMask(L + c, maskHeight - H, L + c + W, maskHeight, maskWidth, _mask, _topPixels, top, top);
  if (bottom != 0) exact &= FillMask(L + c, 0, L + c + W, H, maskWidth, _mask, _topPixels, -bottom, bottom);
  if (left != 0) exact &= FillMask(0, Rb + c, H, Rb + c + W, maskWidth, _mask, _leftPixels, left, left);
  if (right != 0)
    exact &= FillMask(maskWidth - H, Rb + c, maskWidth, Rb + c + W, maskWidth, _mask, _leftPixels, -right, right);
  return exact;
}

template <typename T>
bool PuzzleElement::FillMask(int _x, int _y, int _width, int _height, int _rowWidth, std::vector<T>& _mask,
                             std::span<const std::uint8_t> _fill, int invertion, int _negative) {
  // One template alpha step in the units of T: 1 for bytes, 255³ for MaskOne.
  const std::uint64_t unit = sizeof(T) == 1 ? 1u : MaskOne / 255u;
  const long pixelCount = static_cast<long>(_fill.size() / 4);
  long k = invertion >= 0 ? 0 : pixelCount - 1;
  bool exact = true;
  // The value 1 in the units of T; cutting into it or into 0 is exact in any type.
  const std::uint64_t one = 255u * unit;
  for (int y = _y; y < _height; ++y) {
    T* row = _mask.data() + static_cast<std::size_t>(y) * _rowWidth;
    if (_negative >= 0) {
      for (int x = _x; x < _width; ++x, k += invertion)
        row[x] = static_cast<T>(_fill[static_cast<std::size_t>(k) * 4 + 3] * unit);
      continue;
    }
    for (int x = _x; x < _width; ++x, k += invertion) {
      const std::uint64_t a = _fill[static_cast<std::size_t>(k) * 4 + 3];
      T& m = row[x];
      if (m == one) {
        m = static_cast<T>((255u - a) * unit);
      } else if (m != 0) {
        // m · (1 − a): in MaskOne units every value stays a multiple of 255 until four cuts
        // have met, so this is exact there; a byte may not hold it.
        const std::uint64_t product = static_cast<std::uint64_t>(m) * (255u - a);
        exact &= product % 255u == 0;
        m = static_cast<T>(product / 255u);
      }
    }
  }
  return exact;
}

int PuzzleElement::StampedSpans(int my, Span (&spans)[3]) const {
  if (!sidesStamped) return 0;
  const int B = baseSize, W = templateWidth, H = templateHeight;
  const int L = static_cast<int>(pixelOffset.x);
  const int Rb = maskHeight - static_cast<int>(pixelOffset.y) - B;
  const int c = (B - W) / 2;
  Span found[3];
  int n = 0;
  if (left != 0 && my >= Rb + c && my < Rb + c + W) found[n++] = {0, H};
  // Top and bottom stamps share the same columns, so one span serves both and three are enough.
  if ((top != 0 && my >= maskHeight - H) || (bottom != 0 && my < H)) found[n++] = {L + c, L + c + W};
  if (right != 0 && my >= Rb + c && my < Rb + c + W) found[n++] = {maskWidth - H, maskWidth};
  int merged = 0;
  for (int i = 0; i < n; ++i) {
    // Touching or overlapping spans become one, since cutting a column twice in place would
    // multiply its alpha twice. With B = 60, W = 30, H = 20 and sockets on the left and bottom,
    // row 17 gives [0, 20) and [15, 45), merged to [0, 45).
    if (merged > 0 && found[i].from <= spans[merged - 1].to)
      spans[merged - 1].to = std::max(spans[merged - 1].to, found[i].to);
    else
      spans[merged++] = found[i];
  }
  return merged;
}

namespace {

// Pixels as 32-bit words with alpha in the top byte (the byte order of every target we build for).
static_assert(std::endian::native == std::endian::little);
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// GCC vectorises loops only from -O3 unless asked; clang does at -O2 and knows no such attribute.
#if defined(__GNUC__) && !defined(__clang__)
#define PB_VECTORISE __attribute__((optimize("tree-vectorize")))
#else
#define PB_VECTORISE
#endif

// Alpha of n pixels times the mask bytes m: round(alpha · m / 255), exact for all bytes without
// a division; colours copied. In place when src is dst. Written for the vectoriser.
PB_VECTORISE void MultiplyAlpha(const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* m, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t v;
    std::memcpy(&v, src + 4 * i, 4);
    const std::uint32_t t = (v >> 24) * m[i] + 128u;
    v = (v & kColourBits) | (((t + (t >> 8)) >> 8) << 24);
    std::memcpy(dst + 4 * i, &v, 4);
  }
}

}  // namespace

void PuzzleElement::ApplyMask(const std::uint8_t* _sourcePixels, Pixels _result, std::size_t sourceStride) const {
  const int w = _result.width;
  const int h = _result.height;
  if (w <= 0 || h <= 0 || _sourcePixels == nullptr || _result.rgba == nullptr) return;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  if (sourceStride == 0) sourceStride = rowBytes;

  // Result column of every mask column: mask column mx covers x = ⌈mx·w / maskWidth⌉ … .
  std::vector<int> maskColumn(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) maskColumn[x] = static_cast<int>(static_cast<long long>(maskWidth) * x / w);
  std::vector<std::uint8_t> columnMask(static_cast<std::size_t>(w));
  std::vector<int> firstColumn(static_cast<std::size_t>(maskWidth) + 1);
  for (int mx = 0; mx <= maskWidth; ++mx)
    firstColumn[mx] = static_cast<int>((static_cast<long long>(mx) * w + maskWidth - 1) / maskWidth);

  // Each result pixel is written once, straight from the source: copied in the core, with
  // alpha 0 in the margins, with alpha × mask in the stamped columns.
  const int L = static_cast<int>(pixelOffset.x);
  const int Rb = maskHeight - static_cast<int>(pixelOffset.y) - baseSize;
  for (int y = 0; y < h; ++y) {
    const int my = static_cast<int>(static_cast<long long>(maskHeight) * y / h);
    const std::uint8_t* src = _sourcePixels + sourceStride * y;
    std::uint8_t* dst = _result.rgba + rowBytes * y;

    const bool coreRow = my >= Rb && my < Rb + baseSize;
    // Mask columns [from, to) that are all 0 (margins) or all 1 (core).
    auto clear = [&](int from, int to) {
      for (int x = firstColumn[from]; x < firstColumn[to]; ++x) Store(dst + 4 * x, Load(src + 4 * x) & kColourBits);
    };
    auto copy = [&](int from, int to) {
      const int x0 = firstColumn[from], x1 = firstColumn[to];
      if (x1 > x0 && src != dst) std::memcpy(dst + 4 * x0, src + 4 * x0, 4 * static_cast<std::size_t>(x1 - x0));
    };
    auto plain = [&](int from, int to) {
      if (from >= to) return;
      if (!coreRow) return clear(from, to);
      clear(from, std::max(from, std::min(to, L)));
      copy(std::max(from, L), std::min(to, L + baseSize));
      clear(std::min(to, std::max(from, L + baseSize)), to);
    };
    // Stamped columns: the mask value pixel by pixel.
    auto stamped = [&](int from, int to) {
      const std::size_t rowStart = static_cast<std::size_t>(my) * maskWidth;
      if (!exactMask.empty()) {
        const std::uint32_t* maskRow = exactMask.data() + rowStart;
        for (int x = firstColumn[from]; x < firstColumn[to]; ++x) {
          const std::uint32_t v = Load(src + 4 * x);
          const std::uint64_t m = maskRow[maskColumn[x]];
          // round(alpha · m / MaskOne); MaskOne is odd, so there is never a tie.
          const std::uint64_t alpha = ((v >> 24) * m + MaskOne / 2) / MaskOne;
          Store(dst + 4 * x, (v & kColourBits) | static_cast<std::uint32_t>(alpha << 24));
        }
        return;
      }
      // The mask byte of each column first, then one pass over the pixels without lookups.
      const std::uint8_t* maskRow = mask.data() + rowStart;
      const int x0 = firstColumn[from], x1 = firstColumn[to];
      const std::uint8_t* alphas = maskRow + x0;
      if (w != maskWidth) {
        for (int x = x0; x < x1; ++x) columnMask[x] = maskRow[maskColumn[x]];
        alphas = columnMask.data() + x0;
      }
      MultiplyAlpha(src + 4 * x0, dst + 4 * x0, alphas, x1 - x0);
    };

    Span spans[3];
    const int n = StampedSpans(my, spans);
    int at = 0;
    for (int i = 0; i < n; ++i) {
      plain(at, spans[i].from);
      stamped(spans[i].from, spans[i].to);
      at = spans[i].to;
    }
    plain(at, maskWidth);
  }
}

void PuzzleElement::ApplyMask(const std::uint8_t* _sourcePixels, engine::Texture& _result,
                              std::size_t sourceStride) const {
  ApplyMask(_sourcePixels, Pixels{_result.Width(), _result.Height(), _result.Data()}, sourceStride);
  _result.Apply();
}

std::uint32_t PuzzleElement::ExactMaskValue(int x, int y) const {
  // x and y are not checked and must lie inside the mask. A byte v stands for v · 255³, so 255
  // becomes MaskOne itself.
  const std::size_t p = static_cast<std::size_t>(y) * maskWidth + x;
  return exactMask.empty() ? mask[p] * (MaskOne / 255u) : exactMask[p];
}

float PuzzleElement::MaskValue(int x, int y) const {
  return static_cast<float>(static_cast<double>(ExactMaskValue(x, y)) / MaskOne);
}
