// Whether the internet can be reached, and over which kind of network.
#pragma once

#include <sys/socket.h>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ViaCarrierDataNetwork,  // mobile data
  ViaLocalAreaNetwork,    // Wi-Fi or cable
};

// The desktop answer: a local-area network when some interface other than
// loopback is up and running with a routable address. It says nothing about
// whether a server answers; it is what a phone reports too.
NetworkReachability DesktopReachability();

// One interface address as getifaddrs lists it: up, running, not loopback,
// and an IPv4 or IPv6 address outside the link-local ranges.
bool IsRoutableInterface(unsigned int flags, const sockaddr* address);

}  // namespace engine
