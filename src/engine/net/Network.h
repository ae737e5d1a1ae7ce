#pragma once
// Network reachability: a cheap guess (one getifaddrs call) whether a server could be reached,
// meant to be asked on every screen visit. It says nothing about the server itself: a request
// can still fail, and the HTTP client reports that.
#include <string>
#include <string_view>

namespace engine::Network {

// True when `url`'s host is a loopback address or name ("localhost", 127.x.x.x, ::1), or when
// some network interface other than loopback is up and has an address.
bool IsReachable(std::string_view url);
bool HasExternalInterface();
bool IsLoopbackHost(std::string_view url);
// The host part of an http(s) URL: "https://a.b:8443/x" → "a.b", "http://[::1]/" → "::1".
std::string HostOf(std::string_view url);

}  // namespace engine::Network
