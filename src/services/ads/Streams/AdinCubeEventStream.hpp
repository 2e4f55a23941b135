#pragma once
// The stream of one ad-service event. Each subscription adds its own handler to the service and
// removes it when it ends. While developer aids are on, some events can be emulated from the
// keyboard: E (both error events, with "Emulated Error"), H (both hidden events), R (rewarded
// completed) and F (rewarded fetched); a stray key never fakes an ad for a player. The rewarded-fetched stream starts
// with one value for every subscriber when the service already held a video when the stream was built.

#include "core/reactive/ObservableHelper.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"
#include "services/ads/Contracts/AdinCubeEventContracts.hpp"

#include <string>
#include <string_view>

namespace AdinCube {

// The key that emulates an event; empty when there is none.
constexpr std::string_view AdinCubeEmulationKey(sdk::AdEvent event) {
  switch (event) {
    case sdk::AdEvent::InterstitialError:
    case sdk::AdEvent::RewardedError:
      return "E";
    case sdk::AdEvent::InterstitialHidden:
    case sdk::AdEvent::RewardedHidden:
      return "H";
    case sdk::AdEvent::RewardedCompleted:
      return "R";
    case sdk::AdEvent::RewardedFetched:
      return "F";
    default:
      return {};
  }
}

template <sdk::AdEvent E>
class AdinCubeEventStream final : public IAdinCubeEventStream<E> {
 public:
  using Value = AdinCubeEventValue<E>;
  using Contracts = di::Interfaces<IAdinCubeEventStream<E>>;

  void Inject(di::Injector& in) { in(ads); }

  rx::Subscription Subscribe(rx::ObserverPtr<Value> observer) override {
    if (stream.IsEmpty()) stream = Build();
    return stream.Subscribe(std::move(observer));
  }

 private:
  static Value FromMessage(const std::string& message) {
    if constexpr (std::is_same_v<Value, std::string>)
      return message;
    else
      return rx::Unit{};
  }

  rx::Observable<Value> Build() {
    rx::Observable<Value> events = ads->On(E).Select([](const std::string& message) { return FromMessage(message); });
    constexpr std::string_view key = AdinCubeEmulationKey(E);
    if constexpr (!key.empty()) {
      events =
          events.Merge(Common::Reactive::ObservableHelper::OnKeyDownDebug(std::string(key)).Select([](const rx::Unit&) {
            return FromMessage("Emulated Error");
          }));
    }
    if constexpr (E == sdk::AdEvent::RewardedFetched) {
      if (ads->IsRewardedReady()) events = events.StartWith(rx::Unit{});
    }
    return events;
  }

  sdk::IAdMediation* ads = nullptr;
  rx::Observable<Value> stream;
};

}  // namespace AdinCube
