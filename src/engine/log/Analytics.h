#pragma once
// The analytics sink. Events are written to the log and go nowhere else: nothing about the
// player leaves the device.
#include <string_view>

namespace engine::Analytics {

// Logs "Analytics: NAME" or "Analytics: NAME = VALUE".
void Event(std::string_view name, std::string_view value = {});

}  // namespace engine::Analytics
