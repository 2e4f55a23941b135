#pragma once
// How the machine can reach the internet, as the game asks it: not at all, through a carrier's
// data network, or through a local network.
//
// A desktop has no carrier network; the probe reports the local network as soon as one network
// interface other than the loopback is up, running and holds an IPv4 or IPv6 address. It tells
// whether a network is there, not whether a given server answers.

#include <cstdint>

struct ifaddrs;

namespace engine {

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// Whether `interfaces` (a getifaddrs list, possibly null) holds an interface that counts as a
// network: up, running, not the loopback, with an IPv4 or IPv6 address.
bool HasNetworkInterface(const ifaddrs* interfaces);

// Reads the machine's interfaces (getifaddrs); false when they cannot be read.
bool ProbeNetworkInterfaces();

}  // namespace engine
