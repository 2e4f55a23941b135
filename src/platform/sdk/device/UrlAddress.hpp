#pragma once
// Checking and escaping the addresses the game opens. Addresses come from data (localised
// texts, settings), so nothing in them is trusted:
//
// CheckAddress accepts only the schemes https:, http:, mailto: and market: (in any letter
// case; the scheme is written back in lower case). Surrounding white space is trimmed. Empty,
// scheme-less, other-scheme addresses, an http(s) address without "//host" and a mailto: or
// market: address with nothing after the colon are refused with the reason. In an accepted
// address every byte that may not stand in a URL as it is — controls, space, bytes above 0x7F,
// and " < > \ ^ ` { | } — is percent-escaped, as is a "%" that does not start an escape; what
// is escaped already stays as it is.

#include <string>
#include <string_view>

namespace sdk {

struct CheckedAddress {
  std::string address;  // the address to open, when `error` is empty
  std::string error;    // why the address is refused
  bool Accepted() const { return error.empty(); }
};

CheckedAddress CheckAddress(std::string_view address);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX (upper-case
// hexadecimal): a space is "%20" and a plus sign "%2B".
std::string PercentEscape(std::string_view text);

// "mailto:" + recipient + "?subject=" + subject + "&body=" + body, each part percent-escaped
// (the recipient keeps its "@").
std::string MailtoAddress(std::string_view to, std::string_view subject, std::string_view body);

}  // namespace sdk
