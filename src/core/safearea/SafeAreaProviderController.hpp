#pragma once
// SafeAreaProviderController: the engine's current safe area of the screen, read at each call
// from the running engine (on the desktop the whole window, less any simulated inset). It has
// no state; a component that must work without the container makes its own.

#include "core/injection/AbstractController.hpp"
#include "core/safearea/Contracts/ISafeAreaProvider.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::Engine {

class SafeAreaProviderController final : public Injection::AbstractController, public ISafeAreaProvider {
 public:
  using Contracts = di::Interfaces<ISafeAreaProvider>;

  // std::logic_error when no engine runtime is running on this thread.
  engine::ScreenRect SafeArea() const override;

 protected:
  void InitializeController() override {}
};

}  // namespace Common::Engine
