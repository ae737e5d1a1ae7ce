// libFuzzer target for the save file reader: any bytes, read as a save. Whatever is read must
// write back and read again to the same record.
#include <cstddef>
#include <cstdint>

#include "core/nrbf/GameDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = nrbf::ReadGameData({data, size});
  if (!result.data) {
    if (result.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const auto again = nrbf::ReadGameData(nrbf::WriteGameData(*result.data, "Assembly-CSharp"));
  if (!again.data || !(*again.data == *result.data)) __builtin_trap();
  return 0;
}
