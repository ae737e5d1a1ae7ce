#include "engine/net/Network.h"

#include <arpa/inet.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace engine::Network {

std::string HostOf(std::string_view url) {
  size_t scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host;
  if (rest.starts_with('[')) {
    size_t close = rest.find(']');
    // For "[::1]:80" the bracket closes at 4, so 3 characters from 1 give "::1".
    host = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool IsLoopbackHost(std::string_view url) {
  std::string host = HostOf(url);
  if (host == "localhost" || host.ends_with(".localhost")) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool HasExternalInterface() {
#if defined(__EMSCRIPTEN__)
  // A page sees no interfaces: the browser says whether it is online.
  // clang-format off
  return EM_ASM_INT({ return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0; }) != 0;
  // clang-format on
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    int family = i->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
#endif
}

bool IsReachable(std::string_view url) { return IsLoopbackHost(url) || HasExternalInterface(); }

}  // namespace engine::Network
