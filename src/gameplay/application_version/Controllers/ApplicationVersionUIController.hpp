#pragma once
// The options menu's version label: at each readiness of the texts it shows the localised
// "Options_GameVersion" ("Version : {0}" when the table lacks it) with the game's version.

#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Velmora::Scripts::ApplicationVersion {

class ApplicationVersionUIController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr const char* VERSION_KEY = "Options_GameVersion";
  static constexpr const char* FALLBACK_VERSION_TEXT = "Version : {0}";

  void Inject(di::Injector& in);

 protected:
  void InitializeController() override;

 private:
  engine::Text* applicationVersionText = nullptr;
  Localization::ILocalizationManagerReadyStream* localizationManagerReadyStream = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
};

}  // namespace Velmora::Scripts::ApplicationVersion
