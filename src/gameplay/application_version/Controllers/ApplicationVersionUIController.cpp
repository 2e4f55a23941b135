/*
 * Subscribes to the readiness stream and rewrites the label on each of its events, so the
 * localised text is looked up once the stream has announced it and not during initialisation.
 */
#include "gameplay/application_version/Controllers/ApplicationVersionUIController.hpp"

#include "platform/engine/Application.hpp"

#include <string>
#include <vector>

namespace Velmora::Scripts::ApplicationVersion {

void ApplicationVersionUIController::Inject(di::Injector& in) {
  in(applicationVersionText, "OptionsMenu/ApplicationVersionText");
  in(localizationManagerReadyStream);
  in(localizationManager);
}

void ApplicationVersionUIController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*localizationManagerReadyStream).Subscribe([this](rx::Unit) {
    // The single entry takes the place of {0}: version "1.2" makes the fallback read "Version :
    // 1.2".
    const std::vector<std::string> version{std::string(engine::Application::Version())};
    applicationVersionText->SetText(localizationManager->Get(VERSION_KEY, FALLBACK_VERSION_TEXT, version));
  }));
}

}  // namespace Velmora::Scripts::ApplicationVersion
