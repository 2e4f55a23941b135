#pragma once
// The remote-configuration step of start-up: the request to fetch and activate the tunable values and the answer once
// that has ended. Both carry nothing.

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

struct WantToInitializeFirebaseRemoteConfigInfo {
  friend bool operator==(const WantToInitializeFirebaseRemoteConfigInfo&,
                         const WantToInitializeFirebaseRemoteConfigInfo&) = default;
};

struct FirebaseRemoteConfigInitializedInfo {
  friend bool operator==(const FirebaseRemoteConfigInitializedInfo&,
                         const FirebaseRemoteConfigInitializedInfo&) = default;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
