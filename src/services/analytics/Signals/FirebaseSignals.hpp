#pragma once
// The analytics step of start-up: the request to start analytics and the answer once its user properties are set. Both
// carry nothing.

namespace PluginsAdditions::FirebaseAdditions {

struct WantToInitializeFirebaseInfo {
  friend bool operator==(const WantToInitializeFirebaseInfo&, const WantToInitializeFirebaseInfo&) = default;
};

struct FirebaseInitializedInfo {
  friend bool operator==(const FirebaseInitializedInfo&, const FirebaseInitializedInfo&) = default;
};

}  // namespace PluginsAdditions::FirebaseAdditions
