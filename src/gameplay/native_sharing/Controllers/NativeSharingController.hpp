#pragma once
// The options menu's share button: from the first readiness of the texts on, each click opens
// the share sheet with the localised invitation, "ShareApplication_Subject" and
// "ShareApplication_Content". A text missing from the table falls back to the built-in English
// one; the content's fallback ends with the game's short link (the configuration's
// "ApplicationTrackerLink").

#include "core/config/AbstractConfigAsset.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/device/IShare.hpp"

#include <string>

namespace Velmora::Scripts::NativeSharing {

class NativeSharingController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  static constexpr const char* TRACKER_LINK_CONFIG_KEY = "ApplicationTrackerLink";
  static constexpr const char* SUBJECT_KEY = "ShareApplication_Subject";
  static constexpr const char* CONTENT_KEY = "ShareApplication_Content";
  static constexpr const char* FALLBACK_SUBJECT = "Let's Play Velmora Together !";

  void Inject(di::Injector& in);

  // "Join me on Velmora, my new favorite game!", a line break, then "Available on iPhone/iPad
  // and Android: " and the short link.
  std::string FallbackContent() const;

 protected:
  void InitializeController() override;

 private:
  void OnTextsReady();

  engine::Button* nativeSharingButton = nullptr;
  Localization::ILocalizationManagerReadyStream* localizationManagerReadyStream = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  sdk::IShare* share = nullptr;
  Common::Configuration::Assets::AbstractConfigAsset* configAsset = nullptr;
};

}  // namespace Velmora::Scripts::NativeSharing
