/*
 * Turns an event into one ordinary log line, leaving out the " = " part when the value is empty.
 */
#include "engine/log/Analytics.h"

#include <string>

#include "engine/log/Log.h"

namespace engine::Analytics {

void Event(std::string_view name, std::string_view value) {
  std::string line = "Analytics: ";
  line += name;
  if (!value.empty()) {
    line += " = ";
    line += value;
  }
  Log::Message(line);
}

}  // namespace engine::Analytics
