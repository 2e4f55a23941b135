/*
 * Records the subject and text of a share through the shared recorder, then logs the subject
 * alone.
 */
#include "platform/sdk/device/DesktopShare.hpp"

#include "platform/log/Log.hpp"

namespace sdk {

void DesktopShare::Share(std::string_view subject, std::string_view text) {
  nlohmann::ordered_json line;
  line["service"] = "share";
  line["subject"] = subject;
  line["text"] = text;
  recorder_.Record(std::move(line));
  logging::Info("Share: \"{}\"", subject);
}

}  // namespace sdk
