// libFuzzer target for the scene catalogues (sounds, modes, picture pairs, builder): any bytes,
// read as each of them. Reading never crashes nor throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Catalogues.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)app::SoundCatalogue::Parse(text);
  (void)app::ParseModeContainers(text);
  (void)app::ParsePicturePairs(text);
  (void)app::BuilderCatalogue::Parse(text);
  return 0;
}
