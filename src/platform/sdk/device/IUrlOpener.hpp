#pragma once
// IUrlOpener: opens an address with the system (browser, store, mail client), and composes a
// mail. Only https:, http:, mailto: and market: addresses are opened; anything else, an empty
// address or a malformed one is skipped with a warning. No result is awaited.

#include <string_view>

namespace sdk {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void OpenUrl(std::string_view address) = 0;
  // Opens a mailto: address to `to` whose subject and body are percent-escaped here, so any
  // text can be given as it is.
  virtual void ComposeMail(std::string_view to, std::string_view subject, std::string_view body) = 0;
};

}  // namespace sdk
