#pragma once
// The popup machine of a game's popup type T in a test: the layer's animated root as a scene
// object (the real show/hide animator, its receiver and dispatcher under "Popup/AnimationRoot"),
// and show and hide request streams the test drives. Bind() binds the requests and installs the
// real PopupController<T>; it needs an ICurrentMenuStateController from the test.

#include "platform/di/DiContainer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/popups/Entities/PopupRequests.hpp"
#include "screen_flow/popups/Installers/PopupInstaller.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

// The popup layer's animated root, named `name`.
inline nlohmann::json PopupAnimationRootObject(const std::string& name = "PopupRoot") {
  return {{"name", name},
          {"components",
           {{{"type", "Animator"}, {"fields", {{"controller", "ShowHideAC"}}}},
            {{"type", "QX.ShowHideACReceiver"}, {"bind", "Popup/AnimationRoot"}},
            {{"type", "QX.ShowHideACDispatcher"}, {"bind", "Popup/AnimationRoot"}}}}};
}

template <typename T>
struct PopupRequestsStandIn final : rx::IObservable<::Popups::WantToShowPopup<T>>,
                                    rx::IObservable<::Popups::WantToHidePopup> {
  rx::Subject<::Popups::WantToShowPopup<T>> shows;
  rx::Subject<::Popups::WantToHidePopup> hides;

  rx::Subscription Subscribe(rx::ObserverPtr<::Popups::WantToShowPopup<T>> o) override {
    return shows.Subscribe(std::move(o));
  }
  rx::Subscription Subscribe(rx::ObserverPtr<::Popups::WantToHidePopup> o) override {
    return hides.Subscribe(std::move(o));
  }
  void Show(T popup) { shows.OnNext(::Popups::WantToShowPopup<T>(popup)); }
  void Hide(::Popups::PopupClosingReason reason) { hides.OnNext(::Popups::WantToHidePopup(reason)); }

  // The requests, then the machine.
  void Bind(di::DiContainer& c) {
    c.BindInstance(
        *this,
        di::Interfaces<rx::IObservable<::Popups::WantToShowPopup<T>>, rx::IObservable<::Popups::WantToHidePopup>>{},
        {.bindSelf = false});
    ::Popups::PopupInstaller<T>().InstallBindings(c);
  }
};

}  // namespace testing_support
