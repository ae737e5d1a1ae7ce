// libFuzzer target for the kept permission answers, "permissions.json" in the data folder: any
// bytes as that file. Reading never crashes nor throws, and keeps only text answers.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/device/DesktopDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  static engine::DesktopDeviceServices* services = [] {
    auto folder = std::filesystem::temp_directory_path() / ("pb-fuzz-permissions-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::Files::SetDataFolder(folder);
    return new engine::DesktopDeviceServices();
  }();
  if (!engine::Files::WriteBytes(engine::DesktopDeviceServices::kPermissionsFile, {data, size})) __builtin_trap();
  for (const auto& [name, answer] : services->KeptAnswers())
    if (answer.size() > size || name.size() > size) __builtin_trap();
  return 0;
}
