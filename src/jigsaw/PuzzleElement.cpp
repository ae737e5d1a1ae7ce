#include "jigsaw/PuzzleElement.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace {
constexpr std::uint32_t kAlphaToMask = 255u * 255u * 255u;  // A/255 in MaskOne units = A·255³
}  // namespace

PuzzleElement::PuzzleElement(int _top, int _left, int _bottom, int _right, int _baseSize,
                             int knobWidth, int knobHeight,
                             std::span<const std::uint8_t> _topPixels,
                             std::span<const std::uint8_t> _leftPixels)
    : top(_top), left(_left), bottom(_bottom), right(_right) {
  const int B = std::max(_baseSize, 1);
  const int W = knobWidth;
  const int H = knobHeight;
  const std::size_t templateBytes = 4u * static_cast<std::size_t>(std::max(W, 0)) *
                                    static_cast<std::size_t>(std::max(H, 0));
  auto isSide = [](int side) { return side >= -1 && side <= 1; };
  const bool templateFits = W >= 1 && H >= 1 && W <= B && H <= B &&
                            _topPixels.size() == templateBytes &&
                            _leftPixels.size() == templateBytes && isSide(top) &&
                            isSide(left) && isSide(bottom) && isSide(right);
  if (!templateFits) {
    engine::Log::Error("Piece shape without knobs: template " + std::to_string(W) + "x" +
                       std::to_string(H) + ", base size " + std::to_string(B) + ", sides " +
                       std::to_string(top) + " " + std::to_string(left) + " " +
                       std::to_string(bottom) + " " + std::to_string(right));
  }

  maskWidth = B;
  maskHeight = B;
  if (templateFits) {
    if (top == 1) { maskHeight += H; pixelOffset.y = static_cast<float>(H); }
    if (bottom == 1) { maskHeight += H; pixelOffset.height = static_cast<float>(H); }
    if (left == 1) { maskWidth += H; pixelOffset.x = static_cast<float>(H); }
    if (right == 1) { maskWidth += H; pixelOffset.width = static_cast<float>(H); }
  }
  mask.assign(static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(maskHeight), 0u);

  const int L = static_cast<int>(pixelOffset.x);
  const int Rb = maskHeight - static_cast<int>(pixelOffset.y) - B;
  for (int y = Rb; y < Rb + B; ++y) {
    std::uint32_t* row = mask.data() + static_cast<std::size_t>(y) * maskWidth + L;
    std::fill(row, row + B, MaskOne);
  }
  if (!templateFits) return;

  const int c = (B - W) / 2;
  if (top != 0)
    FillMask(L + c, maskHeight - H, L + c + W, maskHeight, maskWidth, mask, _topPixels, top, top);
  if (bottom != 0)
    FillMask(L + c, 0, L + c + W, H, maskWidth, mask, _topPixels, -bottom, bottom);
  if (left != 0)
    FillMask(0, Rb + c, H, Rb + c + W, maskWidth, mask, _leftPixels, left, left);
  if (right != 0)
    FillMask(maskWidth - H, Rb + c, maskWidth, Rb + c + W, maskWidth, mask, _leftPixels, -right,
             right);
}

void PuzzleElement::FillMask(int _x, int _y, int _width, int _height, int _rowWidth,
                             std::vector<std::uint32_t>& _mask,
                             std::span<const std::uint8_t> _fill, int invertion, int _negative) {
  const long pixelCount = static_cast<long>(_fill.size() / 4);
  long k = invertion >= 0 ? 0 : pixelCount - 1;
  for (int y = _y; y < _height; ++y) {
    for (int x = _x; x < _width; ++x) {
      const std::uint32_t a = _fill[static_cast<std::size_t>(k) * 4 + 3];
      std::uint32_t& m = _mask[static_cast<std::size_t>(y) * _rowWidth + x];
      if (_negative >= 0) {
        m = a * kAlphaToMask;
      } else {
        // Every value is a multiple of 255 until four cuts have met, so this stays exact.
        m = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m) * (255u - a) / 255u);
      }
      k += invertion;
    }
  }
}

void PuzzleElement::ApplyMask(const std::uint8_t* _sourcePixels, Pixels _result) const {
  const int w = _result.width;
  const int h = _result.height;
  if (w <= 0 || h <= 0 || _sourcePixels == nullptr || _result.rgba == nullptr) return;

  std::vector<int> maskColumn(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x)
    maskColumn[x] = static_cast<int>(static_cast<long long>(maskWidth) * x / w);

  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    const int my = static_cast<int>(static_cast<long long>(maskHeight) * y / h);
    const std::uint32_t* maskRow = mask.data() + static_cast<std::size_t>(my) * maskWidth;
    const std::uint8_t* src = _sourcePixels + rowBytes * y;
    std::uint8_t* dst = _result.rgba + rowBytes * y;
    if (src != dst) std::memcpy(dst, src, rowBytes);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t m = maskRow[maskColumn[x]];
      std::uint8_t& alpha = dst[4 * x + 3];
      if (m == MaskOne) continue;
      if (m == 0) { alpha = 0; continue; }
      // round(alpha · m / MaskOne); MaskOne is odd, so there is never a tie.
      alpha = static_cast<std::uint8_t>((static_cast<std::uint64_t>(alpha) * m + MaskOne / 2) /
                                        MaskOne);
    }
  }
}

float PuzzleElement::MaskValue(int x, int y) const {
  const std::uint32_t m = mask[static_cast<std::size_t>(y) * maskWidth + x];
  return static_cast<float>(static_cast<double>(m) / MaskOne);
}
