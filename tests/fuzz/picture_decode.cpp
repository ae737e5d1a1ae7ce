// libFuzzer target for the whole picture decode (PNG and JPEG, EXIF orientation, scaling down):
// any bytes. A picture that decodes has a size within the limit and every pixel in memory.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/ImageCodec.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  static const bool once = [] {
    engine::ImageCodec::SetSizeLimit(2048, 2048);  // the fuzzer's memory, not the game's limit
    return true;
  }();
  (void)once;
  for (int maxSize : {0, 64}) {
    auto texture = engine::ImageCodec::Decode({data, size}, engine::DecodeOptions{maxSize});
    if (!texture) continue;
    if (texture->Width() <= 0 || texture->Height() <= 0) __builtin_trap();
    if (texture->Width() > 2048 || texture->Height() > 2048) __builtin_trap();
    if (maxSize > 0 && (texture->Width() > maxSize || texture->Height() > maxSize)) __builtin_trap();
    volatile std::uint8_t last =
        texture->Data()[static_cast<std::size_t>(texture->Width()) * texture->Height() * 4 - 1];
    (void)last;
  }
  return 0;
}
