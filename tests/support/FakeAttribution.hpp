#pragma once
// FakeAttribution: records every attribution call in memory (tokens included: tests use
// placeholder values). Start answers on the next frame of the current runtime; the device id is
// whatever the test sets (absent by default, as before the service knows it).

#include "platform/engine/LifeToken.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/sdk/attribution/IAttribution.hpp"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class FakeAttribution final : public sdk::IAttribution {
 public:
  void Start(const sdk::AttributionConfig& config, std::function<void()> onStarted = {}) override {
    starts.push_back(config);
    if (started_) return;
    started_ = true;
    engine::Runtime::Current().Post(life_, [onStarted = std::move(onStarted)] {
      if (onStarted) onStarted();
    });
  }
  bool Started() const override { return started_; }
  std::optional<std::string> AdId() const override { return adId; }
  std::string AdvertisingId() const override { return advertisingId; }
  void TrackEvent(const sdk::AttributionEvent& event) override { events.push_back(event); }
  void AddSessionCallbackParameter(std::string_view name, std::string_view value) override {
    sessionCalls.push_back("add " + std::string(name) + "=" + std::string(value));
  }
  void RemoveSessionCallbackParameter(std::string_view name) override {
    sessionCalls.push_back("remove " + std::string(name));
  }
  void OnPause() override { pauses.push_back(true); }
  void OnResume() override { pauses.push_back(false); }

  std::optional<std::string> adId;
  std::string advertisingId;
  std::vector<sdk::AttributionConfig> starts;  // every Start call, the ignored ones too
  std::vector<sdk::AttributionEvent> events;
  std::vector<std::string> sessionCalls;  // "add name=value", "remove name"
  std::vector<bool> pauses;               // true: paused, false: resumed

 private:
  bool started_ = false;
  engine::LifeToken life_;
};

}  // namespace testing_support
