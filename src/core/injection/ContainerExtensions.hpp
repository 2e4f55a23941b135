#pragma once
// The three ways feature installers bind their classes, each as one instance per container
// created when the container starts:
// - BindController<T>: under every contract T declares and under T itself;
// - BindService<T> and BindStream<T>: under every contract T declares only.
// The container always runs Initialize and Dispose of what it creates, so binding a controller
// or stream is what starts and stops it.
//
// BindFromResolveGetter<T>(container, contextName) binds T to a getter that resolves T from the
// sub-context registered under `contextName` at each resolution.

#include "core/exceptions/Exceptions.hpp"
#include "core/text/TypeName.hpp"
#include "platform/di/Di.hpp"
#include "platform/log/Log.hpp"

#include <string>

namespace Common::Injection {

struct ContainerExtensions {
  template <typename T>
  static void BindController(di::DiContainer& container) {
    container.BindSingle<T>(di::ContractsOf<T>{}, {.bindSelf = true});
  }

  template <typename T>
  static void BindService(di::DiContainer& container) {
    container.BindSingle<T>(di::ContractsOf<T>{});
  }

  template <typename T>
  static void BindStream(di::DiContainer& container) {
    container.BindSingle<T>(di::ContractsOf<T>{});
  }

  template <typename T>
  static void BindFromResolveGetter(di::DiContainer& container, std::string contextName) {
    container.BindGetter<T>([&container, contextName]() -> T& {
      di::DiContainer* context = container.FindSubContext(contextName);
      if (context == nullptr) {
        logging::Error("Context {0} is null!, impossible to bind {1}", contextName, TypeName<T>());
        throw NullReferenceException();
      }
      return context->Resolve<T>();
    });
  }
};

}  // namespace Common::Injection
