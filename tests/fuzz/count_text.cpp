// libFuzzer target for the picture count's text (count file and server answer): any bytes. A
// count that is read is the number the digits say, and its plain text form reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/DownloadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto count = DownloadManager::ParseCount(text);
  if (!count) return 0;
  if (text.find_first_of("0123456789") == std::string_view::npos) __builtin_trap();
  const auto again = DownloadManager::ParseCount(" " + std::to_string(*count) + "\n");
  if (!again || *again != *count) __builtin_trap();
  return 0;
}
