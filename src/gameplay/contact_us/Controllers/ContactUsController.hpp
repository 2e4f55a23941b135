#pragma once
// The options menu's contact button: each click opens a mail to the game's support (the
// configuration's "SupportEmail"), its subject the localised "Options_ContactSupport", its body
// a block that names the player's id, the platform and the game's version for the support team.
//
// The mail is one "mailto:" address whose subject and body are percent-escaped here (nothing
// else escapes them again), opened through sdk::IUrlOpener, which opens only the allowed
// schemes and never through a shell. Without a configured address nothing is opened and the
// missing key is logged.

#include "core/config/AbstractConfigAsset.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/sdk/device/IUrlOpener.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

#include <string>
#include <string_view>

namespace Velmora::Scripts::ContactUs {

class ContactUsController : public Common::Injection::AbstractController {
 public:
  using Contracts = di::Interfaces<>;

  // The configuration key of the support address.
  static constexpr const char* SUPPORT_EMAIL_CONFIG_KEY = "SupportEmail";
  static constexpr const char* SUBJECT_KEY = "Options_ContactSupport";

  void Inject(di::Injector& in);

  // Opens "mailto:<email>?subject=<subject>&body=<body>", the three parts escaped with
  // MyEscapeURL (the address keeps its "@").
  void SendEmail(std::string_view email, std::string_view subject, std::string_view body);

  // `url` escaped as a URL component: every byte but letters, digits, "-", ".", "_" and "~" as
  // %XX, so a space is "%20", a plus sign "%2B", a line break "%0A", and no "+" is left.
  static std::string MyEscapeURL(std::string_view url);

  // The mail's body: four line breaks, then the player's id, the platform and the version
  // between two dashed lines.
  std::string Body() const;

 protected:
  void InitializeController() override;

 private:
  std::string SupportEmail() const;

  engine::Button* button = nullptr;
  Localization::ILocalizationManager* localizationManager = nullptr;
  ::User::IUserAccountAndPreferencesController* userAccountAndPreferencesController = nullptr;
  sdk::IUrlOpener* urlOpener = nullptr;
  Common::Configuration::Assets::AbstractConfigAsset* configAsset = nullptr;
};

}  // namespace Velmora::Scripts::ContactUs
