#pragma once
// What the notification features need from the rest of the game, for a scene of their own:
// the device's notifications (the recording fake), a configuration asset with or without the
// small icon's key, the loading-completed signal and the current menu state, all driven by the
// test.
//
//   NotificationsStandIns stand;
//   game.RunInstallers({[&](di::DiContainer& c) { stand.Bind(c); },
//                       [](di::DiContainer& c) { Common::Notifications::NotificationsInstaller().InstallBindings(c);
//                       }});
//   stand.loadingCompleted.subject.OnNext({});

#include "core/config/CommonConfigAsset.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/notifications/INotifications.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "support/FakeNotifications.hpp"
#include "support/MenuStateStandIn.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct LoadingCompletedStandIn final : Loading::ILoadingCompletedStream {
  rx::ReplaySubject<rx::Unit> subject{1};
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return subject.Subscribe(std::move(observer));
  }
};

struct NotificationsStandIns {
  static constexpr const char* kSmallIcon = "velmora_notification_icon";

  explicit NotificationsStandIns(bool withSmallIcon = true) {
    using Common::Configuration::Assets::CommonConfigAsset;
    std::vector<CommonConfigAsset::KeyValueValueUnion> entries;
    CommonConfigAsset::KeyValueValueUnion other{"SomeOtherKey"};
    other.value->stringValue = "other";
    entries.push_back(std::move(other));
    if (withSmallIcon) {
      CommonConfigAsset::KeyValueValueUnion icon{"FirebaseAndroidFlatIcon"};
      icon.value->stringValue = kSmallIcon;
      entries.push_back(std::move(icon));
    }
    config = std::make_unique<CommonConfigAsset>(std::move(entries));
    config->SetName("NotificationsConfig");
  }

  void Bind(di::DiContainer& c) {
    c.BindInstance(device, di::Interfaces<sdk::INotifications>{}, {.bindSelf = false});
    c.BindInstance(static_cast<Common::Configuration::Assets::AbstractConfigAsset&>(*config), di::Interfaces<>{},
                   {.bindSelf = true});
    c.BindInstance(loadingCompleted, di::Interfaces<Loading::ILoadingCompletedStream>{}, {.bindSelf = false});
    c.BindInstance(menu,
                   di::Interfaces<Transitions::ICurrentMenuStateStream, Transitions::ICurrentMenuStateController>{},
                   {.bindSelf = false});
  }

  FakeNotifications device;
  std::unique_ptr<Common::Configuration::Assets::CommonConfigAsset> config;
  LoadingCompletedStandIn loadingCompleted;
  menu_test::MenuStateStandIn menu{Transitions::MenuState(Transitions::MenuType::LoadingMenu,
                                                          Transitions::MenuType::LoadingMenu,
                                                          Transitions::TransitionState::Opening, false)};
};

}  // namespace testing_support
