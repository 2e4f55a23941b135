/*
 * Queues the callback of each fetch and, when the test answers, posts its delivery to the runtime;
 * a store keeps defaults, fetched and activated values apart.
 */
#include "support/FakeRemoteConfig.hpp"

#include "platform/engine/Runtime.hpp"

#include <algorithm>

namespace testing_support {

int FakeRemoteConfig::Count(std::string_view name) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), name));
}

bool FakeRemoteConfig::AnswerFetch(sdk::RemoteFetchStatus status) {
  if (waiting_.empty()) return false;
  // Taken from the front, so fetches are answered in the order they were made.
  FetchDone onDone = std::move(waiting_.front());
  waiting_.pop_front();
  runtime_.Post(life_, [this, status, onDone = std::move(onDone)] {
    // Stored before the callback runs, so a callback that calls Activate already finds the new
    // values. remote_ is read at delivery, so values set between AnswerFetch and the next frame
    // still count.
    if (status == sdk::RemoteFetchStatus::Completed) store_.SetFetched(remote_);
    if (onDone) onDone(status);
  });
  return true;
}

void FakeRemoteConfig::SetDefaults(const sdk::RemoteValues& defaults, std::string_view ns) {
  store_.SetDefaults(defaults, ns);
  calls_.push_back("SetDefaults(" + std::string(ns) + ")");
}

void FakeRemoteConfig::Fetch(double cacheAgeSeconds, FetchDone onDone) {
  cacheAges_.push_back(cacheAgeSeconds);
  waiting_.push_back(std::move(onDone));
  calls_.emplace_back("Fetch");
}

bool FakeRemoteConfig::Activate() {
  calls_.emplace_back("Activate");
  return store_.Activate();
}

sdk::ConfigValue FakeRemoteConfig::GetValue(std::string_view key, std::string_view ns) const {
  calls_.push_back(ns.empty() ? "GetValue(" + std::string(key) + ")"
                              : "GetValue(" + std::string(key) + ", " + std::string(ns) + ")");
  return store_.Get(key, ns);
}

}  // namespace testing_support
