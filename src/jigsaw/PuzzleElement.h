#pragma once
// One jigsaw piece: the kind of each of its four sides, the margins its knobs need around the
// cell, and an alpha mask at the cell's mask resolution saying which pixels belong to the piece.
//
// The knob outline comes from a knob template picture (W wide along the side, H deep, pointing
// up, base on its bottom row): its alpha is set into the margin as a knob, or cut out of the
// cell's edge as a socket. A knob and the facing socket of the neighbour have the same outline at
// the same place, so the two halves of a shared edge always add up to a full pixel.
//
// Pixels are RGBA8, 4 bytes a pixel, rows from the bottom, each row left to right.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Texture.h"

class PuzzleElement {
 public:
  // Margins in mask pixels, stored as a rectangle: x = left, y = top, width = right,
  // height = bottom.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  // A writable block of RGBA8 pixels, rows from the bottom.
  struct Pixels {
    int width = 0;
    int height = 0;
    std::uint8_t* rgba = nullptr;
  };

  // Exact mask values are fractions v / MaskOne. A template alpha A (0..255) set as a knob is
  // A/255, each socket cut multiplies by (255 − A)/255; at most four cuts meet in a pixel, so
  // 255⁴ keeps every value exact in 32 bits.
  static constexpr std::uint32_t MaskOne = 255u * 255u * 255u * 255u;

  // Sides: 0 = flat, +1 = knob, −1 = socket. `_baseSize` is the cell's mask size B.
  // `_topPixels` is the knob template (knobWidth × knobHeight, RGBA8), `_leftPixels` the same
  // turned a quarter turn counterclockwise (knobHeight × knobWidth), knob pointing left.
  // The template must fit the cell (knobWidth ≤ B, knobHeight ≤ B) and each side be −1, 0 or
  // +1; anything else is a setup error: it is logged and the piece is left a plain square.
  PuzzleElement(int _top, int _left, int _bottom, int _right, int _baseSize, int knobWidth, int knobHeight,
                std::span<const std::uint8_t> _topPixels, std::span<const std::uint8_t> _leftPixels);

  // The same with the knob template picture itself giving W and H.
  PuzzleElement(int _top, int _left, int _bottom, int _right, int _baseSize, const engine::Texture& _subElement,
                std::span<const std::uint8_t> _topPixels, std::span<const std::uint8_t> _leftPixels)
      : PuzzleElement(_top, _left, _bottom, _right, _baseSize, _subElement.Width(), _subElement.Height(), _topPixels,
                      _leftPixels) {}

  // Cuts a block of the picture to the piece's shape: `_sourcePixels` holds as many pixels as
  // `_result`; every alpha is multiplied by the mask, scaled to the result's size by nearest
  // pixel (mask column = maskWidth·x ÷ w, row = maskHeight·y ÷ h), and rounded to the nearest
  // byte; colours are copied unchanged. Every byte of `_result` is written once, so it may
  // start uninitialised. `_sourcePixels` may be `_result.rgba` itself.
  // `sourceStride` is the distance between source rows in bytes (0: rows follow each other), so
  // a block can be cut straight out of a larger picture without copying it first.
  void ApplyMask(const std::uint8_t* _sourcePixels, Pixels _result, std::size_t sourceStride = 0) const;
  // The same into a texture of the block's size, which is then applied (uploaded).
  void ApplyMask(const std::uint8_t* _sourcePixels, engine::Texture& _result, std::size_t sourceStride = 0) const;

  // The mask value at (x, y): as a float in 0..1, and exactly, in MaskOne units.
  float MaskValue(int x, int y) const;
  std::uint32_t ExactMaskValue(int x, int y) const;

  int top = 0, left = 0, bottom = 0, right = 0;
  std::shared_ptr<engine::Texture> texture;  // the finished piece picture; generator
  glm::vec2 pivot{0.0f, 0.0f};               // cell's top-left corner in the piece picture, 0..1; generator
  Rect pixelOffset;                          // knob margins in mask pixels (0 or H each)
  // maskWidth × maskHeight, row 0 at the bottom: the value × 255 (bytes hold every value
  // exactly unless two socket cuts with partial alpha meet in a corner of the cell).
  std::vector<std::uint8_t> mask;
  // Empty, except when two cuts meet as above: then every value exactly, in MaskOne units, and
  // `mask` holds them rounded to bytes. ApplyMask uses whichever is exact.
  std::vector<std::uint32_t> exactMask;
  int maskWidth = 0, maskHeight = 0;

 private:
  struct Span {
    int from, to;  // mask columns, end exclusive
  };
  // The columns of mask row `my` that the side stamps wrote, sorted and merged; everything else
  // of the row is 1 in the core and 0 in the margins.
  int StampedSpans(int my, Span (&spans)[3]) const;

  int baseSize = 0, templateWidth = 0, templateHeight = 0;
  bool sidesStamped = false;

  // Builds the core and stamps the sides into `_mask`, `one` being the value 1. Returns false
  // when a cut could not be held exactly in that type.
  template <typename T>
  bool BuildMask(std::vector<T>& _mask, std::uint32_t one, int B, int W, int H,
                 std::span<const std::uint8_t> _topPixels, std::span<const std::uint8_t> _leftPixels, bool stampSides);

  // Stamps the alpha of `_fill` into columns _x … _width−1 and rows _y … _height−1 of `_mask`
  // (end column and row exclusive). The pixel index k starts at the first pixel (invertion ≥ 0)
  // or the last (invertion < 0), moves by `invertion` per pixel and runs on across rows.
  // `_negative` ≥ 0 sets the alpha, < 0 cuts it out. False when a cut was not exact in T.
  template <typename T>
  bool FillMask(int _x, int _y, int _width, int _height, int _rowWidth, std::vector<T>& _mask,
                std::span<const std::uint8_t> _fill, int invertion, int _negative);
};
