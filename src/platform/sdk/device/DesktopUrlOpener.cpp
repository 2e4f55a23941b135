/*
 * Sends plain addresses and composed mails down one path: each public method starts a record, and
 * Open checks the address, completes the record and starts the opener. A mail without a recipient
 * is recorded and ends before that path.
 */
#include "platform/sdk/device/DesktopUrlOpener.hpp"

#include "platform/log/Log.hpp"
#include "platform/sdk/device/UrlAddress.hpp"

namespace sdk {
namespace {

// The address as one log line: control characters written as \xNN, so data cannot forge lines.
std::string Printable(std::string_view address) {
  std::string out;
  for (const char ch : address) {
    // Plain char may be signed; without the cast, bytes above 0x7F would compare as below 0x20 and
    // be escaped too.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{:02X}", c);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

void DesktopUrlOpener::OpenUrl(std::string_view address) {
  nlohmann::ordered_json line;
  line["service"] = "url";
  Open(address, std::move(line));
}

void DesktopUrlOpener::ComposeMail(std::string_view to, std::string_view subject, std::string_view body) {
  nlohmann::ordered_json line;
  line["service"] = "mail";
  line["to"] = to;
  line["subject"] = subject;
  line["body"] = body;
  if (to.empty()) {
    logging::Warning("Mail skipped: no recipient");
    line["skipped"] = "no recipient";
    recorder_.Record(std::move(line));
    return;
  }
  // The parts are already percent-escaped, and CheckAddress keeps valid escapes, so nothing is
  // escaped twice.
  Open(MailtoAddress(to, subject, body), std::move(line));
}

void DesktopUrlOpener::Open(std::string_view address, nlohmann::ordered_json line) {
  const auto checked = CheckAddress(address);
  if (!checked.Accepted()) {
    logging::Warning("Address skipped ({}): \"{}\"", checked.error, Printable(address));
    line["address"] = address;
    line["skipped"] = checked.error;
    recorder_.Record(std::move(line));
    return;
  }
  // Recorded before launching, so an address whose program fails to start still has its record. An
  // empty launcher ends the condition below before any call.
  line["address"] = checked.address;
  recorder_.Record(std::move(line));
  if (launcher_ && !launcher_({kOpenerProgram, checked.address})) {
    logging::Warning("Could not open {}", checked.address);
  }
}

}  // namespace sdk
