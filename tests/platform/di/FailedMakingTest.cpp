// Objects the container fails to make: a lazy singleton whose making fails is never handed out
// and fails every later resolution with the same error; factories that resolve each other in a
// circle are reported as one error naming the circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Di.hpp"

namespace failed_making_test {

// No test here binds this type, so an injection that asks for it fails.
struct IMissing {
  virtual ~IMissing() = default;
};

// The text of the ResolutionError `resolve` throws, or a marker saying what happened instead.
std::string ResolutionErrorOf(const std::function<void()>& resolve) {
  // Only a ResolutionError comes back as its bare text. Another standard exception is wrapped in a
  // marker, so a comparison with an expected message fails and still shows what was thrown.
  try {
    resolve();
  } catch (const di::ResolutionError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("<not a resolution error: ") + error.what() + ">";
  }
  return "<no error>";
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The faults strike at different moments: FactoryThrows before a Broken exists, InjectThrows at
// the start of its injection, and MissingBinding when the injection asks for IMissing.
enum class Fault { MissingBinding, InjectThrows, FactoryThrows };

struct Counts {
  int made = 0;
  int injected = 0;
  int initialized = 0;
  int disposed = 0;
  int destroyed = 0;
};
Counts counts;
// Broken::Inject reads this when the container makes the object, so a test has to set it before
// the first resolution, or before Start if an eager object needs Broken.
Fault fault = Fault::MissingBinding;

struct Broken : di::IInitializable, di::IDisposable {
  Broken() { ++counts.made; }
  ~Broken() override { ++counts.destroyed; }
  void Inject(di::Injector& in) {
    // Counted before anything can fail, so a failed injection is counted as well and a second
    // attempt would show up as 2.
    ++counts.injected;
    if (fault == Fault::InjectThrows) throw std::runtime_error("no data folder");
    // Reached for the MissingBinding fault, where the absence of a binding makes the container
    // report the failure instead of this method throwing it.
    in(missing);
  }
  void Initialize() override { ++counts.initialized; }
  void Dispose() override { ++counts.disposed; }
  IMissing* missing = nullptr;
};

// Depends on Broken through injection, which shows how the failure of one object reaches the
// object that asked for it.
struct NeedsBroken {
  Broken* broken = nullptr;
  void Inject(di::Injector& in) { in(broken); }
};
struct AlsoNeedsBroken {
  Broken* broken = nullptr;
  void Inject(di::Injector& in) { in(broken); }
};

TEST(FailedMaking, ALazySingletonThatFailedIsNeverHandedOutAndEveryResolutionFailsTheSame) {
  struct Case {
    const char* name;
    Fault fault;
    const char* cause;  // what the error must mention besides the type
    // The number of constructor runs expected. It is 0 when the factory throws, because the throw
    // comes before any Broken is built.
    int made;
  };
  const std::vector<Case> cases = {
      {"injection failure", Fault::MissingBinding, "missing binding", 1},
      {"Inject throws", Fault::InjectThrows, "no data folder", 1},
      {"factory throws", Fault::FactoryThrows, "no data folder", 0},
  };
  const std::string broken(di::TypeName<Broken>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts = {};
    fault = c.fault;
    {
      // The container lives in an inner block so that the final counts are read after it has gone.
      di::DiContainer container;
      if (c.fault == Fault::FactoryThrows) {
        // The return type is written out because the body only throws. Without it the lambda would
        // be deduced to return void and could not serve as a factory.
        container.BindSingle<Broken>({}, {.bindSelf = true, .lazy = true},
                                     []() -> std::unique_ptr<Broken> { throw std::runtime_error("no data folder"); });
      } else {
        container.BindSingle<Broken>({}, {.bindSelf = true, .lazy = true});
      }
      container.BindSingle<NeedsBroken>({}, {.bindSelf = true, .lazy = true});
      // Both bindings are lazy, so Start makes nothing and cannot fail. The fault appears at the
      // first Resolve below.
      container.Start();

      const std::string first = ResolutionErrorOf([&] { container.Resolve<Broken>(); });
      EXPECT_TRUE(Contains(first, broken)) << first;
      EXPECT_TRUE(Contains(first, c.cause)) << first;
      // TryResolve and ResolveAll have to throw too. Returning null or an empty list would pass a
      // failed object off as one that was never bound. The full texts are compared, so the stored
      // error must come back unchanged.
      const std::vector<std::function<void()>> later = {
          [&] { container.Resolve<Broken>(); },
          [&] { container.TryResolve<Broken>(); },
          [&] { container.ResolveAll<Broken>(); },
      };
      for (const auto& resolve : later) EXPECT_EQ(ResolutionErrorOf(resolve), first);

      // A consumer made afterwards fails too, and is told why.
      const std::string consumer = ResolutionErrorOf([&] { container.Resolve<NeedsBroken>(); });
      EXPECT_TRUE(Contains(consumer, "requested by " + std::string(di::TypeName<NeedsBroken>()))) << consumer;
      EXPECT_TRUE(Contains(consumer, c.cause)) << consumer;

      // Five resolutions have asked for Broken by now, directly or through NeedsBroken, and the
      // count must still be that of a single attempt.
      EXPECT_EQ(counts.made, c.made);
      EXPECT_EQ(counts.injected, c.made);  // made and injected once, never again
      EXPECT_EQ(counts.initialized, 0);
      container.Dispose();
    }
    EXPECT_EQ(counts.disposed, 0);  // never initialised, so never disposed
    // An object that was built but failed its injection is still destroyed, so the counts are 1
    // and 1, or 0 and 0 when the factory threw.
    EXPECT_EQ(counts.destroyed, counts.made);
  }
}

TEST(FailedMaking, StartReportsALazySingletonThatFailedToEveryRequester) {
  counts = {};
  fault = Fault::MissingBinding;
  di::DiContainer container;
  container.BindSingle<Broken>({}, {.bindSelf = true, .lazy = true});
  // Both consumers are eager, so Start injects them in binding order. NeedsBroken triggers the
  // making of Broken, and AlsoNeedsBroken then meets a singleton that has already failed.
  container.BindSingle<NeedsBroken>({}, {.bindSelf = true});
  container.BindSingle<AlsoNeedsBroken>({}, {.bindSelf = true});
  const std::string text = ResolutionErrorOf([&] { container.Start(); });
  // Broken's own failure once, then the second requester is told that Broken is not available.
  EXPECT_TRUE(Contains(text, "missing binding: " + std::string(di::TypeName<IMissing>()) + ", requested by " +
                                 std::string(di::TypeName<Broken>())))
      << text;
  EXPECT_TRUE(Contains(text, "requested by " + std::string(di::TypeName<AlsoNeedsBroken>()))) << text;
  // The heading and two failures make three lines, with two newlines between them.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;  // a heading, then one line per failure
  // Two requesters share one attempt, so Broken is neither built nor injected a second time for
  // the second one.
  EXPECT_EQ(counts.made, 1);
  EXPECT_EQ(counts.injected, 1);
}

// Factories that resolve one another in a circle.
struct CycleA {};
struct CycleB {};
struct CycleC {};
struct Self {};
// Asks for CycleA in its injection instead of in a factory, so the circle closes by a different
// route.
struct InjectsA {
  CycleA* a = nullptr;
  void Inject(di::Injector& in) { in(a); }
};

// Each row lists the types in the order they are entered, with the first one repeated at the end
// to close the circle.
TEST(FailedMaking, FactoriesThatResolveOneAnotherInACircleFailWithOneErrorNamingTheCircle) {
  struct Case {
    const char* name;
    std::function<void(di::DiContainer&)> bind;
    std::function<void(di::DiContainer&)> resolve;
    std::vector<std::string_view> circle;
  };
  const auto a = di::TypeName<CycleA>();
  const auto b = di::TypeName<CycleB>();
  const auto c = di::TypeName<CycleC>();
  const auto self = di::TypeName<Self>();
  const auto injectsA = di::TypeName<InjectsA>();
  const std::vector<Case> cases = {
      {"three factories",
       [](di::DiContainer& container) {
         // The factories return nothing useful from their inner Resolve. It is there to enter the
         // next factory: A asks for B, B for C, and C for A, which is still being made. The
         // container is captured by reference and is the one that holds the binding, so it is
         // alive whenever the factory runs.
         container.BindSingle<CycleA>({}, {.bindSelf = true, .lazy = true}, [&container] {
           container.Resolve<CycleB>();
           return std::make_unique<CycleA>();
         });
         container.BindSingle<CycleB>({}, {.bindSelf = true, .lazy = true}, [&container] {
           container.Resolve<CycleC>();
           return std::make_unique<CycleB>();
         });
         container.BindSingle<CycleC>({}, {.bindSelf = true, .lazy = true}, [&container] {
           container.Resolve<CycleA>();
           return std::make_unique<CycleC>();
         });
       },
       [](di::DiContainer& container) { container.Resolve<CycleA>(); },
       {a, b, c, a}},
      {"a factory that resolves its own type",
       [](di::DiContainer& container) {
         container.BindSingle<Self>({}, {.bindSelf = true, .lazy = true}, [&container] {
           // Uses TryResolve to show that a type still being made is an error even there, not a
           // null result.
           container.TryResolve<Self>();
           return std::make_unique<Self>();
         });
       },
       [](di::DiContainer& container) { container.Resolve<Self>(); },
       {self, self}},
      {"through the injection of what a factory resolves",
       [](di::DiContainer& container) {
         // InjectsA is built without trouble, but its injection asks for CycleA, whose factory has
         // not returned an object yet. There is no pointer to hand out, so this counts as a circle
         // even though only one side uses a factory.
         container.BindSingle<CycleA>({}, {.bindSelf = true, .lazy = true}, [&container] {
           container.Resolve<InjectsA>();
           return std::make_unique<CycleA>();
         });
         container.BindSingle<InjectsA>({}, {.bindSelf = true, .lazy = true});
       },
       [](di::DiContainer& container) { container.Resolve<CycleA>(); },
       {a, injectsA, a}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    di::DiContainer container;
    test.bind(container);
    // Every binding in the table is lazy, so Start enters no factory and the circle is met only by
    // the resolve step.
    container.Start();
    const std::string first = ResolutionErrorOf([&] { test.resolve(container); });
    // Joins the names the way the message prints them, so {a, b, c, a} becomes "a -> b -> c -> a".
    // The separator is skipped while the text is still empty.
    std::string circle;
    for (const std::string_view type : test.circle) {
      if (!circle.empty()) circle += " -> ";
      circle += type;
    }
    EXPECT_TRUE(Contains(first, "cycle")) << first;
    EXPECT_TRUE(Contains(first, circle)) << first;
    EXPECT_EQ(ResolutionErrorOf([&] { test.resolve(container); }), first);  // and again, the same
    container.Dispose();
  }
}

}  // namespace failed_making_test
