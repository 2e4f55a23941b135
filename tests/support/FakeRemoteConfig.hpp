#pragma once
// FakeRemoteConfig: a recording remote-configuration service for tests. It records every call
// (Calls(), in order), keeps defaults and activated values like the real service (reads behave
// alike), and leaves each fetch waiting until the test answers it (AnswerFetch): the answer is
// delivered on the main thread in a later frame, never inside AnswerFetch or Fetch. A
// Completed answer fetches the values the test set with SetRemoteValues.
//
//   FakeRemoteConfig config(runtime);
//   config.SetRemoteValues({{"target_application_version", std::string("1.4")}});
//   controller.Start();                          // calls config.Fetch(0, ...)
//   config.AnswerFetch(sdk::RemoteFetchStatus::Completed);
//   runtime.Step();                              // the answer arrives now

#include "platform/engine/LifeToken.hpp"
#include "platform/sdk/remote_config/IRemoteConfig.hpp"
#include "platform/sdk/remote_config/RemoteConfigStore.hpp"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace testing_support {

class FakeRemoteConfig final : public sdk::IRemoteConfig {
 public:
  explicit FakeRemoteConfig(engine::Runtime& runtime) : runtime_(runtime) {}

  void SetRemoteValues(sdk::RemoteValues values) { remote_ = std::move(values); }
  // Answers the oldest waiting fetch; false when none waits.
  bool AnswerFetch(sdk::RemoteFetchStatus status);
  std::size_t WaitingFetches() const { return waiting_.size(); }
  const std::vector<double>& FetchCacheAges() const { return cacheAges_; }

  // "SetDefaults()", "SetDefaults(offline_defaults)", "Fetch", "Activate", "GetValue(key)",
  // "GetValue(key, ns)".
  const std::vector<std::string>& Calls() const { return calls_; }
  int Count(std::string_view name) const;

  void SetDefaults(const sdk::RemoteValues& defaults, std::string_view ns = {}) override;
  void Fetch(double cacheAgeSeconds, FetchDone onDone) override;
  bool Activate() override;
  sdk::ConfigValue GetValue(std::string_view key, std::string_view ns = {}) const override;

 private:
  engine::Runtime& runtime_;
  sdk::RemoteConfigStore store_;
  sdk::RemoteValues remote_;
  std::deque<FetchDone> waiting_;
  std::vector<double> cacheAges_;
  mutable std::vector<std::string> calls_;
  engine::LifeToken life_;
};

}  // namespace testing_support
