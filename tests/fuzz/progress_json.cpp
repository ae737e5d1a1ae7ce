// libFuzzer target for the level progress JSON kept in the save: any bytes. Progress that is
// read writes back to JSON that reads again to the same progress.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/ModeCompletionData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto progress = GameCompletionProgress::FromJson({reinterpret_cast<const char*>(data), size});
  if (!progress) return 0;
  const auto again = GameCompletionProgress::FromJson(progress->ToJson());
  if (!again || !(*again == *progress)) __builtin_trap();
  return 0;
}
