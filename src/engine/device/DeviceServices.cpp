/*
 * Holds the process-wide choice of device services and the check on links that may be opened.
 * Current() follows one unowned pointer that SetCurrent and ScopedDeviceServices change; while it
 * is null, a desktop instance built on first use answers instead.
 */
#include "engine/device/DeviceServices.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/device/DesktopDeviceServices.h"

namespace engine {
namespace {

DeviceServices* current = nullptr;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

const char* PermissionStateName(PermissionState state) {
  switch (state) {
    case PermissionState::Granted: return "Granted";
    case PermissionState::Denied: return "Denied";
    case PermissionState::DeniedForGood: return "DeniedForGood";
  }
  return "Denied";
}

bool IsOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces, control characters, line breaks
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (!rest.starts_with("//")) return false;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    return !authority.empty() && !authority.starts_with('@') && !authority.starts_with(':');
  }
  if (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss") return rest.size() > 2;
  return false;
}

DeviceServices& DeviceServices::Current() {
  if (current) return *current;
  static DesktopDeviceServices desktop;
  return desktop;
}

void DeviceServices::SetCurrent(DeviceServices* services) { current = services; }

// `previous` is read before the body replaces `current`, so nested scopes must end in reverse
// order.
ScopedDeviceServices::ScopedDeviceServices(DeviceServices& services) : previous(current) { current = &services; }

ScopedDeviceServices::~ScopedDeviceServices() { current = previous; }

}  // namespace engine
