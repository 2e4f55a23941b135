#pragma once
// The trace of one ad-service event stream for the debug controllers: each value is written to
// the application log under `label` (with the value's text: the service's message for error
// events, nothing for the others), then to the service's device log and as its on-screen toast
// with `text`, which error events follow with the service's message.

#include "platform/log/Log.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/ads/IAdMediation.hpp"

#include <string>
#include <type_traits>
#include <utility>

namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug {

template <typename T>
rx::Subscription TraceAdinCubeEvent(rx::IObservable<T>& events, sdk::IAdMediation& ads, std::string label,
                                    std::string text) {
  return rx::Observable<T>(events).Subscribe([&ads, label = std::move(label), text = std::move(text)](const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      logging::Info("{} : OnNext({})", label, value);
      const std::string shown = text + value;
      ads.NativeLog(shown);
      ads.NativeToast(shown);
    } else {
      logging::Info("{} : OnNext()", label);
      ads.NativeLog(text);
      ads.NativeToast(text);
    }
  });
}

}  // namespace PluginsAdditions::AdinCubeAdditions::Rx::Controllers::Debug
