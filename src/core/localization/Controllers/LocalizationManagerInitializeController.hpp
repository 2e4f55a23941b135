#pragma once
// Loads the texts when the start-up chain asks for them: on each request it loads the bound
// table ("Localization/TextAsset") into the manager, chooses the language from the system
// language, then emits one LocalizationInitializedInfo to the subscribers of this controller
// (a plain subject: only those subscribed at that moment see it; late readers use
// ILocalizationManagerReadyStream).
//
// A table that cannot be loaded is logged at error level with the table's name and the
// reader's line, and the error goes on to the code that sent the request: nothing is
// emitted, so start-up does not go past its localisation step.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "core/text/TextAsset.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"

namespace Localization {

class LocalizationManagerInitializeController
    : public Common::Injection::AbstractController,
      public rx::IObservable<PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo> {
 public:
  using WantToInitializeLocalizationInfo = PluginsAdditions::LocalizationAdditions::WantToInitializeLocalizationInfo;
  using LocalizationInitializedInfo = PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
  using Contracts = di::Interfaces<rx::IObservable<LocalizationInitializedInfo>>;

  void Inject(di::Injector& in);

  rx::Subscription Subscribe(rx::ObserverPtr<LocalizationInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  void OnWantToInitialize();

  rx::IObservable<WantToInitializeLocalizationInfo>* wantToInitializeLocalizationStream = nullptr;
  Common::TextAsset* textAsset = nullptr;
  ILocalizationManager* localizationManager = nullptr;
  rx::Subject<LocalizationInitializedInfo> subject;
};

}  // namespace Localization
