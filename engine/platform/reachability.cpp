/*
 * Walks the system's interface addresses until one passes the routable test, then answers
 * local-area network; when none passes, or the listing fails, the answer is not reachable.
 */
#include "engine/platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdint>

namespace engine {

bool IsRoutableInterface(unsigned int flags, const sockaddr* address) {
  // getifaddrs can list an interface that has no address.
  if (address == nullptr) return false;
  if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) return false;
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    std::uint32_t host = ntohl(in->sin_addr.s_addr);
    bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254.0.0/16
    bool loopback = (host >> 24) == 0x7F;
    return !linkLocal && !loopback && host != 0;
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    const std::uint8_t* b = in6->sin6_addr.s6_addr;
    // A ten-bit prefix takes the top two bits of the second byte, so 0x80 to 0xBF match.
    bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;  // fe80::/10
    return !linkLocal && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) && !IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr);
  }
  return false;
}

NetworkReachability DesktopReachability() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool found = false;
  for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
    found = IsRoutableInterface(a->ifa_flags, a->ifa_addr);
  }
  ::freeifaddrs(list);
  return found ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
