/*
 * Checks how the host is cut out of a URL and which hosts count as loopback, and so as reachable
 * whatever interfaces the machine has.
 */
#include <gtest/gtest.h>

#include "engine/net/Network.h"

using namespace engine;

TEST(Network, HostOfUrl) {
  struct Case {
    const char* url;
    const char* host;
  };
  for (const Case& c : {Case{"https://Example.com/wp-content/x.png", "example.com"},
                        Case{"http://127.0.0.1:8080/0.txt", "127.0.0.1"}, Case{"http://[::1]:99/", "::1"},
                        Case{"https://user:pw@host.org?q=1", "host.org"}, Case{"host.only", "host.only"}})
    EXPECT_EQ(Network::HostOf(c.url), c.host) << c.url;
}

TEST(Network, LoopbackServersAreAlwaysReachable) {
  for (const char* url :
       {"http://127.0.0.1:8080/", "http://127.8.9.1/", "http://localhost/", "http://[::1]/", "https://LOCALHOST:3/"}) {
    EXPECT_TRUE(Network::IsLoopbackHost(url)) << url;
    EXPECT_TRUE(Network::IsReachable(url)) << url;
  }
  for (const char* url :
       {"https://example.com/", "http://128.0.0.1/", "http://localhost.example.com/", "http://[::2]/"})
    EXPECT_FALSE(Network::IsLoopbackHost(url)) << url;
  // Anything else depends on this machine's interfaces, and only on them.
  EXPECT_EQ(Network::IsReachable("https://example.com/"), Network::HasExternalInterface());
}
