// libFuzzer target for the promotion index reader: any bytes as the index file. An index that
// is read has its fields as they came; a picture name that passes the plain-name rule can never
// leave its folder or be cut short.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "family/AdInHouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::ScopedLogEcho quietLog;  // the whole run
  static AdInHouse* promotion = new AdInHouse();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto index = promotion->ParseIndex(text, &error);
  if (!index) return 0;
  if (!error.empty()) __builtin_trap();
  if (index->appId.size() > size || index->link.empty()) __builtin_trap();
  const std::string name = index->appId + ".png";
  if (AdInHouse::IsPlainFileName(name)) {
    for (char c : name)
      if (c == '\0' || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x21 ||
          static_cast<unsigned char>(c) > 0x7e)
        __builtin_trap();
    if (name.find("..") != std::string::npos || name.front() == '.' || name.size() > AdInHouse::kMaxFileNameLength)
      __builtin_trap();
  }
  return 0;
}
