// The container's life cycle: construction, injection, Initialize, Dispose, destruction, and
// what happens when a hook throws.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Di.hpp"
#include "platform/log/Log.hpp"
#include "support/RecordingLogSink.hpp"

namespace lifecycle_test {

// Every tracked object writes what happens to it here.
std::vector<std::string> journal;

// The derived type passes itself as Self, so the name is found at compile time. A virtual name
// function would not work here, because the constructor and destructor of this base run while the
// derived part does not exist.
template <class Self>
struct Tracked : di::IInitializable, di::IDisposable {
  Tracked() { Note("construct"); }
  ~Tracked() override { Note("destroy"); }
  void Initialize() override { Note("initialize"); }
  void Dispose() override { Note("dispose"); }
  static void Note(std::string_view what) { journal.push_back(fmt::format("{} {}", what, Self::kName)); }
};

struct Lazy : Tracked<Lazy> {
  static constexpr const char* kName = "Lazy";
};
// First and Third point at each other, so one of them has to be declared ahead.
struct Third;
struct First : Tracked<First> {
  static constexpr const char* kName = "First";
  Third* third = nullptr;
  void Inject(di::Injector& in) {
    // Written before the request, so anything made because of it appears after "inject" in the
    // journal. That is how "construct Lazy" comes right after "inject Second".
    Note("inject");
    in(third);
  }
};
struct Second : Tracked<Second> {
  static constexpr const char* kName = "Second";
  Lazy* lazy = nullptr;
  void Inject(di::Injector& in) {
    Note("inject");
    in(lazy);
  }
};
struct Third : Tracked<Third> {
  static constexpr const char* kName = "Third";
  First* first = nullptr;
  void Inject(di::Injector& in) {
    Note("inject");
    in(first);
  }
};

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is shared by all tests in the namespace, so each test starts from an empty one.
  void SetUp() override { journal.clear(); }
  void TearDown() override { journal.clear(); }
};

TEST_F(Lifecycle, ConstructsAllThenInjectsAllThenHooksInBindingOrderAndDestroysInReverseCreationOrder) {
  // Lazy shows that the orders are independent. It is bound first, so its hooks come first, but it
  // is created last, during the injection of Second, so it is also the first to be destroyed.
  const std::vector<std::string> expected = {
      "construct First", "construct Second", "construct Third",                        // eager ones, binding order
      "inject First",    "inject Second",    "construct Lazy",    "inject Third",      // Lazy is made when Second asks
      "initialize Lazy", "initialize First", "initialize Second", "initialize Third",  // binding order
      "running",         "dispose Lazy",     "dispose First",     "dispose Second",   "dispose Third",  // binding order
      "destroy Lazy",    "destroy Third",    "destroy Second",    "destroy First",  // reverse creation order
  };
  {
    di::DiContainer container;
    container.BindSingle<Lazy>({}, {.bindSelf = true, .lazy = true});
    container.BindSingle<First>({}, {.bindSelf = true});
    container.BindSingle<Second>({}, {.bindSelf = true});
    container.BindSingle<Third>({}, {.bindSelf = true});
    container.Start();
    journal.push_back("running");

    // The cycle First -> Third -> First is wired because every object exists before injection.
    EXPECT_EQ(container.Resolve<First>().third, &container.Resolve<Third>());
    EXPECT_EQ(container.Resolve<Third>().first, &container.Resolve<First>());
    EXPECT_EQ(container.Resolve<Second>().lazy, &container.Resolve<Lazy>());
    container.Dispose();
  }
  // Compared after the block, so that anything the container's destructor might add on top of
  // Dispose would be noticed.
  EXPECT_EQ(journal, expected);
}

TEST_F(Lifecycle, DisposeHooksAndDestroyOwnedAreSeparateStepsAndDisposeRunsOnce) {
  auto container = std::make_unique<di::DiContainer>();
  container->BindSingle<First>({}, {.bindSelf = true});
  container->BindSingle<Third>({}, {.bindSelf = true});
  container->Start();
  journal.clear();

  // Runs the Dispose hooks and leaves the objects in place. The journal has no destroy entry yet,
  // and resolving still works.
  container->DisposeHooks();
  EXPECT_EQ(journal, (std::vector<std::string>{"dispose First", "dispose Third"}));
  // Objects are still alive between the two steps (the engine tears the scene down there).
  EXPECT_EQ(container->Resolve<First>().third, &container->Resolve<Third>());

  // Destroys the objects in reverse creation order. The calls after it, including the destructor,
  // must add nothing, so the final journal holds each entry once.
  container->DestroyOwned();
  container->Dispose();
  container->DisposeHooks();
  container.reset();
  EXPECT_EQ(journal, (std::vector<std::string>{"dispose First", "dispose Third", "destroy Third", "destroy First"}));
}

TEST_F(Lifecycle, DestructorDisposesAndDestroysWhenDisposeWasNotCalled) {
  {
    di::DiContainer container;
    container.BindSingle<First>({}, {.bindSelf = true});
    container.BindSingle<Third>({}, {.bindSelf = true});
    container.Start();
    // Drops the entries of construction and start, leaving only what the destructor causes at the
    // end of the block.
    journal.clear();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"dispose First", "dispose Third", "destroy Third", "destroy First"}));
}

// An instance made elsewhere: the container injects it, runs its hooks only when asked, and never
// destroys it.
struct Component : di::IInitializable, di::IDisposable {
  int injections = 0;
  int initializations = 0;
  int disposals = 0;
  // First in turn needs Third, which is why the test binds both.
  First* first = nullptr;
  void Inject(di::Injector& in) {
    ++injections;
    in(first);
  }
  void Initialize() override { ++initializations; }
  void Dispose() override { ++disposals; }
};
struct IComponent {
  virtual ~IComponent() = default;
};
// IComponent is the second base, so its address inside the object differs from that of Component
// and the container has to store an adjusted pointer for it.
struct NamedComponent : Component, IComponent {
  using Contracts = di::Interfaces<IComponent>;
};

TEST_F(Lifecycle, InstancesAreInjectedOnceHookedOnlyWhenAskedAndNeverDestroyed) {
  struct Case {
    bool hooks;
    int expectedHookCalls;
  };
  // In the first row neither binding asks for hooks and both counts stay 0. In the second row only
  // the first binding asks, and each hook still runs exactly once.
  for (const Case& c : std::vector<Case>{{false, 0}, {true, 1}}) {
    SCOPED_TRACE(c.hooks ? "with hooks" : "without hooks");
    journal.clear();
    NamedComponent component;
    {
      di::DiContainer container;
      container.BindSingle<First>({}, {.bindSelf = true});
      container.BindSingle<Third>({}, {.bindSelf = true});
      // Bound twice, under itself and under its contract: still one object.
      container.BindInstance(component, {}, {.hooks = c.hooks});
      container.BindInstance(component, di::ContractsOf<NamedComponent>{}, {.bindSelf = false, .id = "Menu/Panel"});
      container.Start();
      // The cast turns the component's address into that of its IComponent part, which is the
      // pointer the container is expected to return.
      EXPECT_EQ(&container.Resolve<IComponent>("Menu/Panel"), static_cast<IComponent*>(&component));
      EXPECT_EQ(component.first, &container.Resolve<First>());
    }
    EXPECT_EQ(component.injections, 1);
    EXPECT_EQ(component.initializations, c.expectedHookCalls);
    EXPECT_EQ(component.disposals, c.expectedHookCalls);
    // The component writes nothing to the journal. First was created before Third and is therefore
    // destroyed last, which makes it the final entry.
    EXPECT_EQ(journal.back(), "destroy First");  // the container destroyed its own objects only
  }
}

TEST_F(Lifecycle, LazySingletonIsMadeAtFirstResolutionAndInitialisedAtOnceAfterStart) {
  di::DiContainer container;
  container.BindSingle<Lazy>({}, {.bindSelf = true, .lazy = true});
  container.BindSingle<Third>({}, {.bindSelf = true, .lazy = true});
  container.BindSingle<First>({}, {.bindSelf = true, .lazy = true});
  container.Start();
  // With lazy bindings only, Start constructs nothing.
  EXPECT_TRUE(journal.empty());

  // The dependency is finished before the object that asked for it, so "initialize First" precedes
  // "initialize Third" although Third was constructed earlier.
  Third& third = container.Resolve<Third>();
  // Made, injected (making First on the way; the cycle back to Third resolves to the object under
  // construction) and initialised at once, each exactly once.
  EXPECT_EQ(third.first, &container.Resolve<First>());
  EXPECT_EQ(container.Resolve<First>().third, &third);
  EXPECT_EQ(journal, (std::vector<std::string>{"construct Third", "inject Third", "construct First", "inject First",
                                               "initialize First", "initialize Third"}));
  journal.clear();
  // Third comes before First in both orders that matter: it was bound first, so it is disposed
  // first, and it was created first, so it is destroyed last.
  container.Dispose();
  // Lazy was never resolved, so it never existed.
  EXPECT_EQ(journal, (std::vector<std::string>{"dispose Third", "dispose First", "destroy First", "destroy Third"}));
}

// Both hooks write their entry before throwing, so the journal proves that they were called. There
// is no Inject, so no "inject Faulty" entry is expected.
struct Faulty : Tracked<Faulty> {
  static constexpr const char* kName = "Faulty";
  void Initialize() override {
    Note("initialize");
    throw std::runtime_error("initialise failed on purpose");
  }
  void Dispose() override {
    Note("dispose");
    throw std::runtime_error("dispose failed on purpose");
  }
};

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheOtherHooksStillRun) {
  // Declared before the container so that it is still there for messages logged while the
  // container shuts down.
  testing_support::RecordingLogSink log;
  {
    di::DiContainer container;
    container.BindSingle<First>({}, {.bindSelf = true});
    // Bound under no key at all, so nothing can resolve it. It is still made, hooked and destroyed
    // like the other eager singletons.
    container.BindSingle<Faulty>();
    container.BindSingle<Third>({}, {.bindSelf = true});
    container.Start();
    container.Dispose();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"construct First", "construct Faulty", "construct Third", "inject First",
                                               "inject Third", "initialize First", "initialize Faulty",
                                               "initialize Third", "dispose First", "dispose Faulty", "dispose Third",
                                               "destroy Third", "destroy Faulty", "destroy First"}));
  const std::string faulty(di::TypeName<Faulty>());
  // Exactly two error messages are expected, each naming the type and the hook that threw. A
  // throwing hook thus neither stops Start or Dispose nor reaches the caller.
  EXPECT_EQ(log.Texts(logging::Level::Error),
            (std::vector<std::string>{faulty + ".Initialize threw: initialise failed on purpose",
                                      faulty + ".Dispose threw: dispose failed on purpose"}));
}

// Asks for Lazy, which the test below does not bind, so its injection fails.
struct NeedsMissing : Tracked<NeedsMissing> {
  static constexpr const char* kName = "NeedsMissing";
  Lazy* lazy = nullptr;
  void Inject(di::Injector& in) { in(lazy); }
};

TEST_F(Lifecycle, FailedStartRunsNoHookButStillDestroysWhatItMade) {
  di::DiContainer container;
  container.BindSingle<First>({}, {.bindSelf = true});
  container.BindSingle<Third>({}, {.bindSelf = true});
  container.BindSingle<NeedsMissing>();
  // All objects are constructed before the first injection, so three of them exist when the
  // failure is found. They are destroyed in reverse creation order, without any initialize or
  // dispose entry.
  EXPECT_THROW(container.Start(), di::ResolutionError);
  container.Dispose();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"construct First", "construct Third", "construct NeedsMissing", "inject First",
                                      "inject Third", "destroy NeedsMissing", "destroy Third", "destroy First"}));
}

}  // namespace lifecycle_test
