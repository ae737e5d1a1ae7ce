// Row-by-row PNG and JPEG decoding into RGBA8 rows, top row first, on libpng and libjpeg.
// Internal to the picture codec: ImageCodec builds whole and resampled decodes on it.
//
// The conversions are those of the decoder the game used before (SDL_image): 16-bit channels
// keep their high byte, palettes and grey levels expand to RGB, a transparent colour or palette
// entries with transparency become alpha, no gamma is applied; a JPEG decodes with the library's
// defaults (accurate integer transform, smooth upsampling), a four-channel (CMYK) JPEG's channels
// landing as that decoder placed them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "engine/gfx/ImageCodec.h"

namespace engine::detail {

class RowDecoder {
 public:
  // Null (logged) when the bytes are no picture of `format` the libraries can start decoding.
  static std::unique_ptr<RowDecoder> Open(std::span<const std::uint8_t> bytes, ImageInfo::Format format);
  // The same, reading the picture from an open file as it goes (the file stays the caller's).
  static std::unique_ptr<RowDecoder> Open(std::FILE* file, ImageInfo::Format format);
  virtual ~RowDecoder() = default;

  int Width() const { return width; }
  int Height() const { return height; }
  // An interlaced PNG comes in seven passes over every row: a row is complete only after the
  // last one, and each pass adds to what the buffer already holds. One pass otherwise.
  int Passes() const { return passes; }
  // The next row of the current pass into `rgba` (Width() × 4 bytes); false (logged) when the
  // data is damaged, after which the decoder is unusable.
  virtual bool ReadRow(std::uint8_t* rgba) = 0;
  // After the last row: false (logged) when the picture's end is damaged.
  virtual bool Finish() = 0;

 protected:
  int width = 0;
  int height = 0;
  int passes = 1;
};

}  // namespace engine::detail
