/*
 * Checks how the binding helpers publish objects in a container and how a controller lives between
 * Start and Dispose. A service can be resolved through its contracts alone, while a controller
 * also answers to its own class and is initialised by Start. The last test forwards a resolve from
 * a parent container to a named sub-context, where an unknown name fails at the resolve and not at
 * the binding.
 */
#include "core/injection/AbstractController.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/Di.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Common::Injection::AbstractController;
using Common::Injection::ContainerExtensions;

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};

class Greeter : public IGreeter, public di::IInitializable {
 public:
  using Contracts = di::Interfaces<IGreeter>;
  std::string Greet() override { return "hello"; }
  void Initialize() override { initialized = true; }
  bool initialized = false;
};

class CountingController : public AbstractController {
 public:
  using Contracts = di::Interfaces<>;
  // Static because the container builds the controller, leaving the test no instance to hand a log
  // to. It must point at a live vector from before Start until after Dispose, since both phases
  // write through it.
  static inline std::vector<std::string>* log = nullptr;

 protected:
  void InitializeController() override {
    log->push_back("init");
    // Disposing the controller releases these in the order they were added, so the second entry
    // may rely on the first being gone already.
    Disposable.Add(rx::Subscription::Create([] { log->push_back("first released"); }));
    Disposable.Add(rx::Subscription::Create([] { log->push_back("second released"); }));
  }
};

}  // namespace

TEST(ContainerExtensions, ControllerIsBoundUnderItselfServiceOnlyUnderItsContracts) {
  di::DiContainer container;
  ContainerExtensions::BindService<Greeter>(container);
  container.Start();
  EXPECT_EQ(container.Resolve<IGreeter>().Greet(), "hello");
  EXPECT_EQ(container.TryResolve<Greeter>(), nullptr);
  container.Dispose();

  di::DiContainer other;
  ContainerExtensions::BindController<Greeter>(other);
  other.Start();
  // Comparing addresses after the downcast shows one shared object behind both keys; two separate
  // instances would also greet correctly.
  EXPECT_EQ(&other.Resolve<Greeter>(), &static_cast<Greeter&>(other.Resolve<IGreeter>()));
  EXPECT_TRUE(other.Resolve<Greeter>().initialized);  // created eagerly and initialised
}

TEST(AbstractController, InitializeRunsTheSubclassAndDisposeReleasesInOrder) {
  std::vector<std::string> log;
  CountingController::log = &log;
  {
    di::DiContainer container;
    ContainerExtensions::BindController<CountingController>(container);
    container.Start();
    EXPECT_EQ(log, std::vector<std::string>{"init"});
    container.Dispose();
    EXPECT_THROW(container.Resolve<CountingController>(), di::ResolutionError);  // gone after teardown
  }
  // Checked once the container is destroyed as well, so a second release by its destructor would
  // show up as extra entries.
  EXPECT_EQ(log, (std::vector<std::string>{"init", "first released", "second released"}));
  CountingController::log = nullptr;
}

TEST(ContainerExtensions, BindFromResolveGetterResolvesFromTheNamedSubContext) {
  di::DiContainer child;
  Greeter greeter;
  child.BindInstance(greeter, di::Interfaces<IGreeter>{});

  di::DiContainer parent;
  parent.AddSubContext("Board", child);
  ContainerExtensions::BindFromResolveGetter<IGreeter>(parent, "Board");
  // Binding to an absent context is accepted, and so is Start; the name is looked up when Greeter
  // is resolved.
  ContainerExtensions::BindFromResolveGetter<Greeter>(parent, "Nowhere");
  parent.Start();
  EXPECT_EQ(&parent.Resolve<IGreeter>(), static_cast<IGreeter*>(&greeter));

  testing_support::RecordingLogSink log;
  EXPECT_THROW(parent.Resolve<Greeter>(), Common::NullReferenceException);
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Context Nowhere is null!, impossible to bind Greeter"));
  parent.RemoveSubContext("Board");
}
