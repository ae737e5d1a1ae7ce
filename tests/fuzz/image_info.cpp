// libFuzzer target for the picture header reader (PNG header, JPEG markers and the EXIF
// orientation): any bytes. A picture it accepts has a positive size and an orientation 1..8.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ImageInfo info = engine::ImageCodec::ReadInfo({data, size});
  if (info.orientation < 1 || info.orientation > 8) __builtin_trap();
  if (info.format != engine::ImageInfo::Format::Unknown && (info.width <= 0 || info.height <= 0)) __builtin_trap();
  return 0;
}
