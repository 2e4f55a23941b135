#pragma once
// AdEventHub: how an ad service hands its events to the game — one subject per event, each
// value delivered later on the main thread (the next frame's task phase, or from a real-time
// timer), never inside the call that raised it. Events raised in one frame arrive in the order
// they were raised. An event still on its way when the hub goes away is dropped.
//
// Every delivered event is also kept (Delivered()) so tests and records can read the order.

#include "platform/engine/GuardedSubject.hpp"
#include "platform/engine/LifeToken.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/sdk/ads/AdEvent.hpp"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

struct DeliveredAdEvent {
  AdEvent event = AdEvent::BannerClicked;
  std::string message;
  bool operator==(const DeliveredAdEvent&) const = default;
};

class AdEventHub {
 public:
  explicit AdEventHub(engine::Runtime& runtime);
  AdEventHub(const AdEventHub&) = delete;
  AdEventHub& operator=(const AdEventHub&) = delete;
  ~AdEventHub();

  rx::Observable<std::string> On(AdEvent event);

  // Delivers the event in the next frame's task phase.
  void Raise(AdEvent event, std::string message = {});
  // Delivers the event once `seconds` of real time have passed (a positive delay; anything
  // else is the next frame). The returned subscription cancels it.
  rx::Subscription RaiseAfter(double seconds, AdEvent event, std::string message = {});

  const std::vector<DeliveredAdEvent>& Delivered() const { return delivered_; }
  engine::Runtime& runtime() { return runtime_; }

 private:
  void Deliver(AdEvent event, const std::string& message);

  engine::Runtime& runtime_;
  std::array<engine::GuardedSubject<std::string>, kAdEventCount> subjects_;
  std::vector<DeliveredAdEvent> delivered_;
  engine::LifeToken life_;
};

}  // namespace sdk
