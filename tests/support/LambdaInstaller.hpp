#pragma once
// An installer written as a lambda in a test.

#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"

#include <functional>
#include <utility>

namespace testing_support {

class LambdaInstaller final : public di::Installer {
 public:
  explicit LambdaInstaller(std::function<void(di::DiContainer&)> install) : install_(std::move(install)) {}
  void InstallBindings(di::DiContainer& container) override { install_(container); }

 private:
  std::function<void(di::DiContainer&)> install_;
};

}  // namespace testing_support
