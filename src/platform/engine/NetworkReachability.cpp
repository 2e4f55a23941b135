/*
 * Walks the linked list that getifaddrs allocates, stops at the first usable entry, and frees the
 * list once the answer is held in a plain bool.
 */
#include "platform/engine/NetworkReachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool HasNetworkInterface(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    // An entry may have no address, so the pointer is tested before its family is read.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

bool ProbeNetworkInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return false;
  const bool found = HasNetworkInterface(interfaces);
  ::freeifaddrs(interfaces);
  return found;
}

}  // namespace engine
