/*
 * Turns a click into a mail request: the handler reads the support address, stops if it is empty,
 * and otherwise passes it with the localised subject and the body to SendEmail, which escapes each
 * part and hands the joined string to the URL opener. The body is built anew at each click, so it
 * carries the user id held at that moment.
 */
#include "gameplay/contact_us/Controllers/ContactUsController.hpp"

#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/device/UrlAddress.hpp"

namespace Velmora::Scripts::ContactUs {
namespace {

constexpr std::string_view kSeparator = "-----------------------";
constexpr std::string_view kNewLine = "\n";

}  // namespace

void ContactUsController::Inject(di::Injector& in) {
  in(button, "OptionsMenu/ContactUsButton");
  in(localizationManager);
  in(userAccountAndPreferencesController);
  in(urlOpener);
  in(configAsset);
}

void ContactUsController::InitializeController() {
  Disposable.Add(button->OnClick().Subscribe([this](rx::Unit) {
    const std::string email = SupportEmail();
    // A missing key and a key with an empty value both end here, but only the missing key logs a
    // warning.
    if (email.empty()) return;
    SendEmail(email, localizationManager->Get(SUBJECT_KEY), Body());
  }));
}

std::string ContactUsController::Body() const {
  std::string body;
  for (int i = 0; i < 4; ++i) body += kNewLine;
  body += kSeparator;
  body += kNewLine;
  body += "uid : " + userAccountAndPreferencesController->UserAccount().Value().UserId;
  body += kNewLine;
  body += "platform : " + std::string(engine::Application::PlatformName());
  body += kNewLine;
  body += "version : " + std::string(engine::Application::Version());
  body += kNewLine;
  body += kSeparator;
  body += kNewLine;
  return body;
}

void ContactUsController::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
  std::string recipient = MyEscapeURL(email);
  // Escaping has turned "name@host" into "name%40host"; this restores the "@". A literal "%40" in
  // the input became "%2540", which does not match and stays escaped.
  for (auto at = recipient.find("%40"); at != std::string::npos; at = recipient.find("%40", at + 1))
    recipient.replace(at, 3, "@");
  // An unescaped "&" inside the subject or body would end that field early, so each is escaped
  // before the joining.
  urlOpener->OpenUrl("mailto:" + recipient + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body));
}

std::string ContactUsController::MyEscapeURL(std::string_view url) { return sdk::PercentEscape(url); }

std::string ContactUsController::SupportEmail() const {
  if (configAsset->HasKey(SUPPORT_EMAIL_CONFIG_KEY)) return configAsset->GetString(SUPPORT_EMAIL_CONFIG_KEY);
  logging::Warning("The configuration has no \"{}\"; no mail to the support is opened", SUPPORT_EMAIL_CONFIG_KEY);
  return {};
}

}  // namespace Velmora::Scripts::ContactUs
