// libFuzzer target for the language file loader: any bytes as a language file. The load must
// end ready, without a crash, whatever the bytes.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  static const std::filesystem::path assets = [] {
    auto folder = std::filesystem::temp_directory_path() / ("pb-fuzz-localization-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "localization");
    engine::Files::SetAssetsFolder(folder);
    return folder;
  }();
  {
    std::ofstream out(assets / "localization" / "fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LocalizationManager local;
  local.LoadLocalizedText("fuzz.json");
  if (!local.GetIsReady()) __builtin_trap();
  return 0;
}
