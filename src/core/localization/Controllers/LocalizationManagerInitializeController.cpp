/*
 * Turns a start-up request into loaded texts, a chosen language and a signal. InitializeController
 * listens to the request stream and passes a request to OnWantToInitialize, which works on the
 * shared manager. Subscribe hands observers to the subject that this method emits on.
 */
#include "core/localization/Controllers/LocalizationManagerInitializeController.hpp"

#include "core/localization/LocalizationHelper.hpp"
#include "platform/log/Log.hpp"

#include <exception>

namespace Localization {

void LocalizationManagerInitializeController::Inject(di::Injector& in) {
  in(wantToInitializeLocalizationStream);
  in(textAsset, "Localization/TextAsset");
  in(localizationManager);
}

rx::Subscription LocalizationManagerInitializeController::Subscribe(
    rx::ObserverPtr<LocalizationInitializedInfo> observer) {
  return subject.Subscribe(std::move(observer));
}

void LocalizationManagerInitializeController::InitializeController() {
  Disposable.Add(rx::Observable<WantToInitializeLocalizationInfo>(*wantToInitializeLocalizationStream)
                     .Subscribe([this](const WantToInitializeLocalizationInfo&) { OnWantToInitialize(); }));
}

void LocalizationManagerInitializeController::OnWantToInitialize() {
  try {
    localizationManager->LoadFromString(textAsset->text);
  } catch (const std::exception& error) {
    logging::Error("The localisation table {} cannot be loaded: {}", textAsset->name, error.what());
    throw;
  }
  // The signal comes last so that a subscriber calling Get from its handler finds both the table
  // and the language in place.
  localizationManager->SetLanguage(LocalizationHelper::GetLanguageFromPhoneSettings());
  subject.OnNext(LocalizationInitializedInfo{});
}

}  // namespace Localization
