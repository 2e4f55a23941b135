/*
 * Checks an event when it is raised, then schedules a callback that ends in Deliver, which records
 * it and publishes to the subject at the event's number. The life token guards both the posted and
 * the timed path, since their callbacks hold a plain pointer to the hub.
 */
#include "platform/sdk/ads/AdEventHub.hpp"

#include "platform/engine/Runtime.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace sdk {
namespace {

template <std::size_t... I>
std::array<engine::GuardedSubject<std::string>, sizeof...(I)> MakeSubjects(std::index_sequence<I...>) {
  // The index is discarded; it only repeats the element once per event.
  return {engine::GuardedSubject<std::string>((static_cast<void>(I), "ad event observer"))...};
}

}  // namespace

AdEventHub::AdEventHub(engine::Runtime& runtime)
    : runtime_(runtime), subjects_(MakeSubjects(std::make_index_sequence<kAdEventCount>{})) {}

AdEventHub::~AdEventHub() { life_.Kill(); }

rx::Observable<std::string> AdEventHub::On(AdEvent event) {
  const auto index = static_cast<int32_t>(event);
  if (index < 0 || index >= kAdEventCount) throw std::invalid_argument("not an ad event: " + std::to_string(index));
  return subjects_[static_cast<std::size_t>(index)].AsObservable();
}

void AdEventHub::Raise(AdEvent event, std::string message) {
  // Throws at the raising call, since Deliver indexes the array unchecked.
  On(event);  // checks the value
  runtime_.Post(life_, [this, event, message = std::move(message)] { Deliver(event, message); });
}

rx::Subscription AdEventHub::RaiseAfter(double seconds, AdEvent event, std::string message) {
  // NaN, infinite, zero and negative delays all take this path, and the empty subscription
  // returned cannot cancel the event.
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    Raise(event, std::move(message));
    return {};
  }
  On(event);  // checks the value
  return runtime_.scheduler().Schedule(rx::TimeKind::Real, seconds,
                                       [this, watch = life_.Watch(), event, message = std::move(message)] {
                                         if (!watch.expired()) Deliver(event, message);
                                       });
}

void AdEventHub::Deliver(AdEvent event, const std::string& message) {
  // Recorded before publishing, so an observer reading Delivered() already finds the current
  // event.
  delivered_.push_back({event, message});
  subjects_[static_cast<std::size_t>(event)].Publish(message);
}

}  // namespace sdk
