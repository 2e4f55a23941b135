// What the application reports about the network and the folders of the program.

#include "platform/di/InstallerRegistry.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/NetworkReachability.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>
#include <optional>
#include <vector>

namespace engine {
namespace {

// A made-up interface list, as getifaddrs would give it.
class InterfaceList {
 public:
  // One row of the list. An entry stands for an interface together with one address, so an
  // interface with several addresses appears once for each.
  struct Entry {
    const char* name;
    unsigned flags;
    int family;  // AF_UNSPEC: no address
  };

  // Builds the linked list in two passes: first a node and its address for each entry, then the
  // links. Both containers are deques because adding at the end of a deque leaves pointers to
  // earlier elements valid. With vectors, a reallocation would leave ifa_addr pointing at freed
  // memory.
  explicit InterfaceList(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      // emplace_back() value-initialises the element, so whatever is not set here stays zero or
      // null, ifa_next included.
      sockaddr_storage& address = addresses_.emplace_back();
      address.ss_family = static_cast<sa_family_t>(e.family);
      ifaddrs& node = nodes_.emplace_back();
      node.ifa_name = const_cast<char*>(e.name);
      node.ifa_flags = e.flags;
      node.ifa_addr = e.family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&address);
    }
    // Writing i + 1 < size() keeps an empty list from wrapping below zero. Three nodes get the
    // links 0 to 1 and 1 to 2, and the last keeps its null ifa_next, which ends the list.
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].ifa_next = &nodes_[i + 1];
  }
  // The pointer leads into this object's own storage, so the list must outlive its use. An empty
  // list gives null, as the head of a list without nodes.
  const ifaddrs* Head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  std::deque<sockaddr_storage> addresses_;
  std::deque<ifaddrs> nodes_;
};

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

struct InterfaceCase {
  const char* name;
  std::vector<InterfaceList::Entry> entries;
  bool expected;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const InterfaceCase& c, std::ostream* out) { *out << c.name; }

class NetworkInterfaces : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(NetworkInterfaces, CountOnlyAnInterfaceThatCarriesAnAddress) {
  InterfaceList list(GetParam().entries);
  EXPECT_EQ(HasNetworkInterface(list.Head()), GetParam().expected);
}

// The rejected rows each miss something: LoopbackOnly has the flags and addresses but is loopback,
// UpWithoutCarrier lacks IFF_RUNNING, Down lacks IFF_UP, and AF_PACKET or a null address is no IP
// address. FoundAfterOthers puts its match third, so a search that gives up at the first
// unsuitable entry fails.
const InterfaceCase kInterfaceCases[] = {
    {"NoInterfaces", {}, false},
    {"LoopbackOnly", {{"lo", kUpRunning | IFF_LOOPBACK, AF_INET}, {"lo", kUpRunning | IFF_LOOPBACK, AF_INET6}}, false},
    {"EthernetWithIPv4", {{"eth0", kUpRunning, AF_INET}}, true},
    {"WirelessWithIPv6Only", {{"wlan0", kUpRunning, AF_INET6}}, true},
    {"UpWithoutCarrier", {{"eth0", IFF_UP, AF_INET}}, false},
    {"Down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
    {"LinkLayerEntryOnly", {{"eth0", kUpRunning, AF_PACKET}}, false},
    {"NoAddress", {{"tun0", kUpRunning, AF_UNSPEC}}, false},
    {"FoundAfterOthers",
     {{"lo", kUpRunning | IFF_LOOPBACK, AF_INET}, {"eth0", kUpRunning, AF_PACKET}, {"eth0", kUpRunning, AF_INET}},
     true},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reachability, NetworkInterfaces, ::testing::ValuesIn(kInterfaceCases),
                         [](const ::testing::TestParamInfo<InterfaceCase>& c) { return c.param.name; });

struct ReachabilityCase {
  const char* name;
  // Empty means that no override is set, which differs from an override of false.
  std::optional<bool> override;
  bool probeAnswer;
  NetworkReachability expected;
  int expectedProbes;
};

void PrintTo(const ReachabilityCase& c, std::ostream* out) { *out << c.name; }

class InternetReachability : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(InternetReachability, TheOverrideWinsElseTheProbeDecides) {
  const ReachabilityCase& c = GetParam();
  Application application;
  int probes = 0;
  application.SetReachabilityProbe(
      [&] {
        ++probes;
        return c.probeAnswer;
      },
      std::chrono::nanoseconds(0));
  application.SetInternetReachableOverride(c.override);
  EXPECT_EQ(application.InternetReachability(), c.expected);
  EXPECT_EQ(probes, c.expectedProbes);
}

// In the override rows the probe would answer the opposite, so a result taken from the wrong
// source shows. Their expected count of 0 also requires that the probe is not even called.
const ReachabilityCase kReachabilityCases[] = {
    {"ProbeFindsANetwork", std::nullopt, true, NetworkReachability::ReachableViaLocalAreaNetwork, 1},
    {"ProbeFindsNone", std::nullopt, false, NetworkReachability::NotReachable, 1},
    {"OfflineOverride", false, true, NetworkReachability::NotReachable, 0},
    {"OnlineOverride", true, false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
};

INSTANTIATE_TEST_SUITE_P(Reachability, InternetReachability, ::testing::ValuesIn(kReachabilityCases),
                         [](const ::testing::TestParamInfo<ReachabilityCase>& c) { return c.param.name; });

TEST(Reachability, AProbeAnswerIsKeptForItsTimeAndRemovingTheOverrideAsksAgain) {
  Application application;
  int probes = 0;
  bool network = true;
  application.SetReachabilityProbe(
      [&] {
        ++probes;
        return network;
      },
      std::chrono::hours(1));
  EXPECT_EQ(application.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // The network goes away, but the first answer is kept for an hour, so the next query neither
  // changes its result nor calls the probe.
  network = false;
  EXPECT_EQ(application.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);  // kept
  EXPECT_EQ(probes, 1);

  application.SetInternetReachableOverride(false);
  EXPECT_EQ(application.InternetReachability(), NetworkReachability::NotReachable);
  // Clearing the override brings back the kept answer: network is already false here, yet the
  // result is still reachable and the count stays at 1.
  application.SetInternetReachableOverride(std::nullopt);
  EXPECT_EQ(application.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(probes, 1);

  // A new probe starts afresh.
  application.SetReachabilityProbe([&] { return network; }, std::chrono::hours(1));
  EXPECT_EQ(application.InternetReachability(), NetworkReachability::NotReachable);
}

TEST(ProgramFolders, AreKeptAbsoluteAndTheAssetsFolderIsTheDefaultStreamingAssetsFolder) {
  Application application;
  EXPECT_TRUE(application.StreamingAssetsPath().empty());
  EXPECT_TRUE(application.PersistentDataPath().empty());
  // Paths compare element by element without touching the disk, so the "." must be gone and the
  // current directory put in front for the check below to hold. Likewise "/tmp/velmora/../data"
  // becomes "/tmp/data".
  application.SetStreamingAssetsPath("assets/./shipped");
  application.SetPersistentDataPath("/tmp/velmora/../data");
  EXPECT_EQ(application.StreamingAssetsPath(), std::filesystem::current_path() / "assets/shipped");
  EXPECT_EQ(application.PersistentDataPath(), std::filesystem::path("/tmp/data"));

  // Both registries are declared outside the blocks because the scene managers are given pointers
  // to them, so they outlive either runtime.
  ComponentRegistry components;
  di::InstallerRegistry installers;
  {
    Runtime runtime;
    runtime.SetSceneManager(std::make_unique<SceneManager>(
        runtime, SceneManagerOptions{"/opt/velmora/assets", &components, &installers, nullptr}));
    EXPECT_EQ(runtime.application().StreamingAssetsPath(), std::filesystem::path("/opt/velmora/assets"));
  }
  {
    Runtime runtime;
    // A folder set before the scene manager arrives wins over the assets folder. In the block
    // above none was set, so the assets folder filled the gap.
    runtime.application().SetStreamingAssetsPath("/srv/shipped");
    runtime.SetSceneManager(std::make_unique<SceneManager>(
        runtime, SceneManagerOptions{"/opt/velmora/assets", &components, &installers, nullptr}));
    EXPECT_EQ(runtime.application().StreamingAssetsPath(), std::filesystem::path("/srv/shipped"));
  }
}

}  // namespace
}  // namespace engine
