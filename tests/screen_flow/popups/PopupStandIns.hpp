#pragma once
// What the popup machine's tests give it: a small popup enumeration of their own, the show and
// hide request streams a game would supply, and the popup layer's animated root as a scene
// object (the real show/hide animator, its receiver and dispatcher under "Popup/AnimationRoot").

#include "core/text/EnumTraits.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/popups/Entities/PopupState.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>

namespace popup_test {

enum class TestPopup : int32_t { Quit = 2, Rate = 4, Tutorial = 8 };

}  // namespace popup_test

template <>
struct Common::EnumTraits<popup_test::TestPopup> {
  using E = popup_test::TestPopup;
  static constexpr std::array<std::pair<E, std::string_view>, 3> names{{
      {E::Quit, "Quit"},
      {E::Rate, "Rate"},
      {E::Tutorial, "Tutorial"},
  }};
};

namespace Popups {
template <typename T>
void PrintTo(const PopupState<T>& state, std::ostream* out) {
  *out << state.ToString();
}
}  // namespace Popups

namespace popup_test {

using State = Popups::PopupState<TestPopup>;

struct ShowRequestsStandIn : rx::IObservable<Popups::WantToShowPopup<TestPopup>> {
  using Contracts = di::Interfaces<rx::IObservable<Popups::WantToShowPopup<TestPopup>>>;
  rx::Subject<Popups::WantToShowPopup<TestPopup>> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Popups::WantToShowPopup<TestPopup>> o) override {
    return subject.Subscribe(std::move(o));
  }
  void Request(TestPopup popup) { subject.OnNext(Popups::WantToShowPopup<TestPopup>(popup)); }
};

struct HideRequestsStandIn : rx::IObservable<Popups::WantToHidePopup> {
  using Contracts = di::Interfaces<rx::IObservable<Popups::WantToHidePopup>>;
  rx::Subject<Popups::WantToHidePopup> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Popups::WantToHidePopup> o) override {
    return subject.Subscribe(std::move(o));
  }
  void Request(Popups::PopupClosingReason reason) { subject.OnNext(Popups::WantToHidePopup(reason)); }
};

// The popup layer's animated root, named "PopupRoot".
inline nlohmann::json PopupRootObject() {
  return {{"name", "PopupRoot"},
          {"components",
           {{{"type", "Animator"}, {"fields", {{"controller", "ShowHideAC"}}}},
            {{"type", "QX.ShowHideACReceiver"}, {"bind", "Popup/AnimationRoot"}},
            {{"type", "QX.ShowHideACDispatcher"}, {"bind", "Popup/AnimationRoot"}}}}};
}

}  // namespace popup_test
