/*
 * Checks which interface addresses count as a usable network connection, given their flags and
 * address. Each row's text is parsed into a socket address and passed to the check, so no real
 * interface is needed.
 */
#include "engine/platform/reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

namespace engine {
namespace {

// sockaddr_storage is large and aligned enough for both IPv4 and IPv6. The pointer from get() is
// valid only as long as the Address lives.
struct Address {
  sockaddr_storage storage{};
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

Address Parse(const char* text) {
  Address a;
  // Only IPv6 text contains a colon, so it decides the family.
  if (std::strchr(text, ':')) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    in6->sin6_family = AF_INET6;
    ::inet_pton(AF_INET6, text, &in6->sin6_addr);
  } else {
    auto* in = reinterpret_cast<sockaddr_in*>(&a.storage);
    in->sin_family = AF_INET;
    ::inet_pton(AF_INET, text, &in->sin_addr);
  }
  return a;
}

TEST(DesktopReachability, OnlyRunningNonLoopbackRoutableAddressesCount) {
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  struct Case {
    const char* address;
    unsigned flags;
    bool routable;
  };
  const Case cases[] = {
      {"192.168.1.20", kUp, true},
      {"2001:db8::5", kUp, true},
      {"192.168.1.20", IFF_UP, false},  // cable unplugged
      {"192.168.1.20", 0, false},
      {"127.0.0.1", kUp | IFF_LOOPBACK, false},
      {"127.0.0.1", kUp, false},
      {"::1", kUp, false},
      {"169.254.3.4", kUp, false},
      {"fe80::1", kUp, false},
      {"0.0.0.0", kUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsRoutableInterface(c.flags, Parse(c.address).get()), c.routable);
  }
  EXPECT_FALSE(IsRoutableInterface(kUp, nullptr));
}

}  // namespace
}  // namespace engine
