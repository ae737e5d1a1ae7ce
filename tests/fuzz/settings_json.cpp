// libFuzzer target for settings.json: any bytes. Reading never crashes nor throws.
#include <cstddef>
#include <cstdint>

#include "app/Settings.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  const app::Settings settings = app::Settings::Parse({reinterpret_cast<const char*>(data), size});
  (void)settings;
  return 0;
}
