#pragma once
// The player's answers to the rate request, published to the account store:
// - the options menu's rate button is an acceptance;
// - a rate popup (after the end-game Retry, Next or Home) closed with Next or Accept is an
//   acceptance, closed any other way (Close, the back key, a menu transition) a refusal.
// An acceptance then opens the game's store page: the localised text
// "RateApplication_Android_URL", or, when that text is missing or empty, the configuration's
// "RateApplicationStoreUrl". An address that is no absolute address opens nothing and is logged
// by its key. The subscriptions are made once the texts are ready. Only current subscribers see
// an answer.

#include "contracts/user/Signals/RateApplicationSignals.hpp"
#include "core/config/AbstractConfigAsset.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/sdk/device/IUrlOpener.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"

#include <string>

namespace Velmora::Scripts::RateApplication {

class RateApplicationController : public Common::Injection::AbstractController,
                                  public virtual rx::IObservable<::User::RateApplicationAccepted>,
                                  public virtual rx::IObservable<::User::RateApplicationRefused> {
 public:
  using Contracts =
      di::Interfaces<rx::IObservable<::User::RateApplicationAccepted>, rx::IObservable<::User::RateApplicationRefused>>;

  static constexpr const char* STORE_URL_KEY = "RateApplication_Android_URL";
  // The configuration's built-in store address.
  static constexpr const char* STORE_URL_CONFIG_KEY = "RateApplicationStoreUrl";

  void Inject(di::Injector& in);

  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationAccepted> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<::User::RateApplicationRefused> observer) override;

  // Publishes the acceptance, then opens the store page.
  void InformUserAcceptsToRateApplicationAndOpenStoreUrl();

 protected:
  void InitializeController() override;

 private:
  void OnTextsReady();
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);
  void OpenStoreUrl();
  std::string FallbackStoreUrl() const;

  engine::Button* rateApplicationButton = nullptr;
  Localization::ILocalizationManagerReadyStream* localizationManagerReadyStream = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  ::Popups::IPopupController<Popups::PopupType>* popupController = nullptr;
  sdk::IUrlOpener* urlOpener = nullptr;
  Common::Configuration::Assets::AbstractConfigAsset* configAsset = nullptr;

  rx::Subject<::User::RateApplicationAccepted> rateApplicationAcceptedSubject;
  rx::Subject<::User::RateApplicationRefused> rateApplicationRefusedSubject;
};

}  // namespace Velmora::Scripts::RateApplication
