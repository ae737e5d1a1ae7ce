// PNG and JPEG decoding, PNG encoding. Works without a renderer or a window.
//
// Decoding reads the picture's header first and refuses (returns null, logs an error) a
// picture wider or taller than the size limit, before anything of its size is allocated.
// Formats other than PNG and JPEG are refused too.
//
// Memory. Pictures decode row by row. A whole decode holds the texture and one row; a
// resampled decode (DecodeOptions width and height) holds the small texture and one row, or,
// for an interlaced PNG, only the rows the resample keeps. A decode that would hold more pixels
// than the pixel budget (a whole decode of a big picture, a resample to a huge size) is refused
// from its header; the picture's own size is otherwise bound by the size limit alone, as the
// memory of a resampled decode or a scale-down does not grow with it.
//
// A JPEG's EXIF orientation tag (phones and cameras store the sensor's rows as they came and
// say in the tag how to turn them) is applied while decoding, so the texture stands the way
// the photo was taken. A missing, damaged or unknown tag counts as 1 (as stored).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {

struct DecodeOptions {
  // When above 0, a picture whose width or height exceeds it is scaled down (keeping its
  // aspect ratio, bilinear) so that neither does. A picture over twice that size is first
  // resampled to twice it by nearest neighbour as it decodes, so it is never held whole.
  int maxSize = 0;
  // When both are above 0, the picture (turned upright first) is resampled as it is decoded to
  // exactly width × height by nearest neighbour: output column c (from the left) and row r
  // (from the bottom) take the upright picture's column min(W − 1, ⌊c · W/width⌋) and row
  // min(H − 1, ⌊r · H/height⌋) from the bottom, in single-precision floats — the result equals
  // ImageCodec::Resample of the whole decode, bit for bit. maxSize is then ignored.
  int width = 0;
  int height = 0;
};

struct ImageInfo {
  enum class Format { Unknown, Png, Jpeg };
  Format format = Format::Unknown;
  int width = 0;  // as stored in the file (before the orientation is applied)
  int height = 0;
  // EXIF orientation 1..8 of a JPEG (1 = as stored, 2 mirrored, 3 turned half round,
  // 4 flipped, 5 transposed, 6 turned a quarter clockwise to stand upright, 7 transversed,
  // 8 turned a quarter anticlockwise); always 1 for PNG.
  int orientation = 1;
};

class ImageCodec {
 public:
  // The largest picture decoding accepts (a setting; 8192 × 8192 unless changed).
  static void SetSizeLimit(int maxWidth, int maxHeight);
  static int MaxWidth();
  static int MaxHeight();
  // The most pixels a whole decode (or a scale-down) may hold: 4096 × 4096 (64 MiB as RGBA)
  // unless changed.
  static void SetPixelBudget(std::int64_t pixels);
  static std::int64_t PixelBudget();

  // Format and size from the header alone; format Unknown when it cannot be read.
  static ImageInfo ReadInfo(std::span<const std::uint8_t> bytes);

  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});
  static std::shared_ptr<Texture> LoadFile(const std::string& path, const DecodeOptions& options = {});
  // A deferred texture (Texture::CreateDeferred) of a picture file, of the size `options` gives
  // it (width × height when both are set, else the picture's upright size; maxSize is not used):
  // only the header is read now, the pixels are decoded on first use. The file stays open with
  // the texture, so its pixels (and any copy made from its source) are this file's even after
  // the file is renamed or deleted. Null (logged) when the file is no readable PNG or JPEG.
  static std::shared_ptr<Texture> LoadFileDeferred(const std::string& path, const DecodeOptions& options = {});

  // The nearest-neighbour resample described at DecodeOptions::width; null for a size below 1.
  static std::shared_ptr<Texture> Resample(const Texture& source, int width, int height);

  // PNG bytes of the texture's CPU buffer (empty on failure).
  static std::vector<std::uint8_t> EncodePng(const Texture& texture);
  static bool SavePng(const Texture& texture, const std::string& path);
};

}  // namespace engine
