#pragma once
// Base of the feature controllers. The container calls Initialize once at start-up, which
// runs the subclass's InitializeController (where it subscribes, adding each subscription to
// Disposable), and Dispose once at teardown, which releases that group in the order the
// subscriptions were added.

#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/rx/Disposable.hpp"

namespace Common::Injection {

class AbstractController : public di::IInitializable, public di::IDisposable {
 public:
  AbstractController() = default;
  AbstractController(const AbstractController&) = delete;
  AbstractController& operator=(const AbstractController&) = delete;

  void Initialize() final { InitializeController(); }
  void Dispose() final { Disposable.Dispose(); }

  // The controller's subscriptions, released together at Dispose.
  rx::CompositeDisposable Disposable;

 protected:
  virtual void InitializeController() = 0;
};

}  // namespace Common::Injection
