/*
 * Stands in for sdk::IUrlOpener; a test reads the two lists directly, in call order, and repeated
 * calls add repeated entries because nothing here clears them.
 */
#pragma once
// FakeUrlOpener: records every address and mail as given; opens nothing.

#include "platform/sdk/device/IUrlOpener.hpp"

#include <string>
#include <vector>

namespace testing_support {

class FakeUrlOpener final : public sdk::IUrlOpener {
 public:
  struct Mail {
    // Owned strings, since the views passed in may not outlive the call.
    std::string to;
    std::string subject;
    std::string body;
  };
  void OpenUrl(std::string_view address) override { opened.emplace_back(address); }
  void ComposeMail(std::string_view to, std::string_view subject, std::string_view body) override {
    mails.push_back({std::string(to), std::string(subject), std::string(body)});
  }
  std::vector<std::string> opened;
  std::vector<Mail> mails;
};

}  // namespace testing_support
