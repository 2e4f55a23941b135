/*
 * Works out whether a banner should be visible from the menu that has just opened and that menu's
 * remote switch. The stream waits for remote configuration, then follows the menu state, keeps the
 * Done states and asks IsBannerEnabled about each. A switch is read at that moment, so a remote
 * value that changes while a menu stays open is first seen at the next Done state.
 */
#include "gameplay/ads/Streams/BannerVisibilityStream.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace Velmora::Scripts::Ad {

using Transitions::MenuState;
using Transitions::MenuType;
using Keys = RemoteConfig::RemoteConfigKeys;

void BannerVisibilityStream::Inject(di::Injector& in) {
  in(currentMenuStateController);
  in(configValuesService);
  in(firebaseRemoteConfigInitialized);
}

bool BannerVisibilityStream::IsBannerEnabled(MenuType menu) {
  switch (menu) {
    case MenuType::LoadingMenu:
      return false;
    case MenuType::SplashMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerSplashEnabled);
    case MenuType::LevelMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerLevelsEnabled);
    case MenuType::OptionMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerOptionsEnabled);
    case MenuType::InGameMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerInGameEnabled);
    case MenuType::PauseMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerPauseEnabled);
    case MenuType::EndGameMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerEndGameEnabled);
    case MenuType::AdvertisementMenu:
      return configValuesService->GetBoolValue(Keys::AdBannerRewardedEnabled);
  }
  // The switch has no default, so a value outside the listed menus ends here.
  throw Common::ArgumentOutOfRangeException("menu", "Menu State not recognized !");
}

rx::Observable<bool> BannerVisibilityStream::Describe() {
  // Take(1) sets up the menu subscription once; a later initialised signal would otherwise make
  // Switch start it again and send the leading false while a banner may be wanted.
  return rx::Observable<FirebaseRemoteConfigInitializedInfo>(*firebaseRemoteConfigInitialized)
      .Take(1)
      .Select([this](const FirebaseRemoteConfigInitializedInfo&) {
        // States other than Done are dropped, so the last answer holds while menus change. Opened
        // menus whose switches read true, true, false give false, true, false in all, the first
        // being the StartWith value.
        return rx::Observable<MenuState>(currentMenuStateController->CurrentMenuState())
            .Where([](const MenuState& state) { return state.TransitionState == Transitions::TransitionState::Done; })
            .Select([this](const MenuState& state) { return IsBannerEnabled(state.Current); })
            .DistinctUntilChanged()
            .StartWith(false);
      })
      .Switch();
}

}  // namespace Velmora::Scripts::Ad
