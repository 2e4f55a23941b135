// Resolution: keys and identifiers, single against list resolution, pointer adjustment for
// multiple inheritance, the failures Start collects, parents, sub-contexts and getters.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "platform/di/Di.hpp"

namespace resolution_test {

struct IFoo {
  virtual ~IFoo() = default;
  virtual int Foo() const = 0;
};
struct IBar {
  virtual ~IBar() = default;
  virtual int Bar() const = 0;
};
struct IMissing {
  virtual ~IMissing() = default;
};

// Two polymorphic bases with data, so IBar sits at a non-zero offset inside FooBar.
struct FooBar : IFoo, IBar {
  using Contracts = di::Interfaces<IFoo, IBar>;
  // The two values differ so that a call through a wrongly adjusted pointer would be noticed.
  int foo = 11;
  int bar = 22;
  int Foo() const override { return foo; }
  int Bar() const override { return bar; }
};

// The number tells which producer an object came from when several are bound under IFoo.
struct Numbered : IFoo {
  explicit Numbered(int n) : number(n) {}
  int number;
  int Foo() const override { return number; }
};

struct Button {
  int tag = 0;
};

// Takes the pointer by injection, so the adjustment is checked on that path as well as through
// Resolve.
struct BarUser {
  IBar* bar = nullptr;
  void Inject(di::Injector& in) { in(bar); }
};

TEST(Resolution, BoundUnderAnInterfaceTheStoredPointerIsAdjustedForThatInterface) {
  struct Case {
    const char* name;
    // Binds FooBar, starts the container and returns the object that the interfaces are expected
    // to lead to: the container's own one, or the one passed in.
    std::function<FooBar&(di::DiContainer&, FooBar& outside)> bind;
  };
  const std::vector<Case> cases = {
      {"singleton",
       [](di::DiContainer& c, FooBar&) -> FooBar& {
         // bindSelf is needed here so that the object's real address can be obtained through its
         // own type.
         c.BindSingle<FooBar>(di::ContractsOf<FooBar>{}, {.bindSelf = true});
         c.Start();
         return c.Resolve<FooBar>();
       }},
      {"instance",
       [](di::DiContainer& c, FooBar& outside) -> FooBar& {
         c.BindInstance(outside, di::ContractsOf<FooBar>{});
         c.Start();
         return outside;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FooBar outside;
    di::DiContainer container;
    // Has to be bound before the case runs, because the case calls Start and binding is rejected
    // after that.
    container.BindSingle<BarUser>({}, {.bindSelf = true});
    FooBar& object = c.bind(container, outside);

    IBar& bar = container.Resolve<IBar>();
    IFoo& foo = container.Resolve<IFoo>();
    // Compared as void pointers, since typed pointers would first be converted to a common type.
    // If both addresses were equal, the checks below would prove nothing, so the test stops here
    // in that case.
    ASSERT_NE(static_cast<void*>(&bar), static_cast<void*>(&object));  // the adjustment is real
    EXPECT_EQ(&bar, static_cast<IBar*>(&object));
    EXPECT_EQ(&foo, static_cast<IFoo*>(&object));
    EXPECT_EQ(bar.Bar(), 22);
    EXPECT_EQ(foo.Foo(), 11);
    EXPECT_EQ(container.Resolve<BarUser>().bar, &bar);
  }
}

struct FooListUser {
  std::vector<IFoo*> foos{nullptr};  // stale content must be replaced
  void Inject(di::Injector& in) { in(foos); }
};

TEST(Resolution, SingleResolutionNeedsExactlyOneProducerListResolutionTakesAllInBindingOrder) {
  for (int producers = 0; producers <= 3; ++producers) {
    SCOPED_TRACE(producers);
    di::DiContainer container;
    for (int n = 0; n < producers; ++n) {
      // The factory runs in Start, after the loop has ended, so n is captured by value. Three
      // producers give 100, 101 and 102.
      container.BindSingle<Numbered>(di::Interfaces<IFoo>{}, {}, [n] { return std::make_unique<Numbered>(100 + n); });
    }
    container.BindSingle<FooListUser>({}, {.bindSelf = true});
    container.Start();

    std::vector<int> listed;
    for (IFoo* foo : container.ResolveAll<IFoo>()) listed.push_back(foo->Foo());
    std::vector<int> injected;
    for (IFoo* foo : container.Resolve<FooListUser>().foos) injected.push_back(foo->Foo());
    // With 3 producers this becomes {100, 101, 102}, and with none it stays empty. An empty list
    // is a valid result of a list resolution.
    std::vector<int> expected(static_cast<std::size_t>(producers));
    std::iota(expected.begin(), expected.end(), 100);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(injected, expected);

    // TryResolve forgives absence but not ambiguity: without a producer it returns null, while
    // with two or three it throws just as Resolve does.
    if (producers == 1) {
      EXPECT_EQ(container.Resolve<IFoo>().Foo(), 100);
      EXPECT_EQ(container.TryResolve<IFoo>(), &container.Resolve<IFoo>());
    } else if (producers == 0) {
      EXPECT_THROW(container.Resolve<IFoo>(), di::ResolutionError);
      EXPECT_EQ(container.TryResolve<IFoo>(), nullptr);
    } else {
      EXPECT_THROW(container.Resolve<IFoo>(), di::ResolutionError);
      EXPECT_THROW(container.TryResolve<IFoo>(), di::ResolutionError);
    }
  }
}

TEST(Resolution, ResolveErrorsNameTheKeyAndTheReason) {
  di::DiContainer container;
  Button play;
  Button plain;
  container.BindInstance(play, {}, {.id = "Menu/Play"});
  container.BindInstance(plain);
  container.BindSingle<Numbered>(di::Interfaces<IFoo>{}, {}, [] { return std::make_unique<Numbered>(1); });
  container.BindSingle<Numbered>(di::Interfaces<IFoo>{}, {}, [] { return std::make_unique<Numbered>(2); });
  container.Start();

  struct Case {
    std::function<void()> resolve;
    std::vector<std::string> expectedParts;
  };
  const std::string button(di::TypeName<Button>());
  // When a type is bound but not under the requested identifier, the message also lists what does
  // exist: here "Menu/Play" and the button bound with no identifier.
  const std::vector<Case> cases = {
      {[&] { container.Resolve<IMissing>(); }, {"missing binding", std::string(di::TypeName<IMissing>())}},
      {[&] { container.Resolve<Button>("Menu/Quit"); },
       {"missing identifier", button, "\"Menu/Quit\"", "\"Menu/Play\"", "no identifier"}},
      {[&] { container.Resolve<IFoo>(); }, {"ambiguous", std::string(di::TypeName<IFoo>()), "2 producers"}},
  };
  for (const Case& c : cases) {
    try {
      c.resolve();
      // The second part is the type's name in each row, so it serves to label the case.
      ADD_FAILURE() << "no error for " << c.expectedParts[1];
    } catch (const di::ResolutionError& error) {
      for (const std::string& part : c.expectedParts)
        EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what() << " lacks " << part;
    }
  }
}

TEST(Resolution, IdentifiersKeepKeysOfOneTypeApart) {
  Button play{1};
  Button quit{2};
  Button plain{3};
  di::DiContainer container;
  container.BindInstance(play, {}, {.id = "Menu/Play"});
  container.BindInstance(quit, {}, {.id = "Menu/Quit"});
  container.BindInstance(plain);
  // The contract IFoo gets the identifier "Boss", and FooBar is not bound under its own type.
  container.BindSingle<FooBar>(di::Interfaces<IFoo>{}, {.id = "Boss"});
  container.Start();

  EXPECT_EQ(&container.Resolve<Button>("Menu/Play"), &play);
  EXPECT_EQ(&container.Resolve<Button>("Menu/Quit"), &quit);
  EXPECT_EQ(&container.Resolve<Button>(), &plain);
  // A list resolution is also limited to the requested identifier, so the other two buttons stay
  // out.
  EXPECT_EQ(container.ResolveAll<Button>("Menu/Play"), std::vector<Button*>{&play});
  EXPECT_EQ(container.Resolve<IFoo>("Boss").Foo(), 11);
  // A request without an identifier does not match a binding that has one.
  EXPECT_EQ(container.TryResolve<IFoo>(), nullptr);
  EXPECT_EQ(container.TryResolve<FooBar>("Boss"), nullptr);  // not bound under itself
}

// Start reports every failure of every object in one error.
struct MenuController {
  IMissing* missing = nullptr;
  Button* quit = nullptr;
  IFoo* foo = nullptr;
  Button* play = nullptr;
  void Inject(di::Injector& in) {
    // Three requests fail and the fourth succeeds. It stands last to show that a failure is
    // recorded and the injection carries on.
    in(missing);
    in(quit, "Menu/Quit");
    in(foo);
    in(play, "Menu/Play");  // fine: the others do not stop the injection
  }
};
// Something non-null to start from, so that a null afterwards shows the injector wrote to the
// field.
IMissing sentinel;
struct ScoreStream {
  std::vector<IMissing*> none;
  IMissing* optional = &sentinel;  // must be reset to null
  IBar* bar = nullptr;
  void Inject(di::Injector& in) {
    // An empty list is not a failure, so this line and the optional one add nothing to the report.
    // Only the request for IBar does.
    in(none);
    in.Optional(optional);
    in(bar, "Hud");
  }
};
struct OptionalOfAmbiguous {
  IFoo* foo = nullptr;
  // Optional covers a binding that is absent. Two producers remain an error, and the report must
  // say so.
  void Inject(di::Injector& in) { in.Optional(foo); }
};

TEST(Resolution, StartThrowsOneErrorListingEveryFailureWithTypeIdentifierAndRequester) {
  Button play;
  di::DiContainer container;
  container.BindInstance(play, {}, {.id = "Menu/Play"});
  // Two producers for IFoo make every single request for it ambiguous, including the optional one.
  container.BindSingle<Numbered>(di::Interfaces<IFoo>{}, {}, [] { return std::make_unique<Numbered>(1); });
  container.BindSingle<Numbered>(di::Interfaces<IFoo>{}, {}, [] { return std::make_unique<Numbered>(2); });
  container.BindSingle<MenuController>({}, {.bindSelf = true});
  container.BindSingle<ScoreStream>({}, {.bindSelf = true});
  // Bound without a key, yet it is injected by Start and appears in the report as a requester.
  container.BindSingle<OptionalOfAmbiguous>();

  const std::string menu(di::TypeName<MenuController>());
  const std::string score(di::TypeName<ScoreStream>());
  const std::string optional(di::TypeName<OptionalOfAmbiguous>());
  struct Expected {
    std::string kind, type, id, requester;
  };
  // Listed in the order in which the objects are bound and their fields requested: three failures
  // from MenuController, one from ScoreStream and one from OptionalOfAmbiguous.
  const std::vector<Expected> expected = {
      {"missing binding", std::string(di::TypeName<IMissing>()), "", menu},
      {"missing identifier", std::string(di::TypeName<Button>()), "\"Menu/Quit\"", menu},
      {"ambiguous binding", std::string(di::TypeName<IFoo>()), "", menu},
      {"missing binding", std::string(di::TypeName<IBar>()), "\"Hud\"", score},
      {"ambiguous binding", std::string(di::TypeName<IFoo>()), "", optional},
  };

  std::string text;
  try {
    container.Start();
  } catch (const di::ResolutionError& error) {
    text = error.what();
  }
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // The five failures and the heading make six lines. The test has to stop on another count,
  // because the loop below reads lines[i + 1].
  ASSERT_EQ(lines.size(), expected.size() + 1) << text;  // a heading, then one line per failure

  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = lines[i + 1];
    SCOPED_TRACE(line);
    // A reverse search from position 0 can only match at the very beginning, so this checks that
    // the line starts with the kind of failure.
    EXPECT_EQ(line.rfind(expected[i].kind, 0), 0u);
    EXPECT_NE(line.find(expected[i].type), std::string::npos);
    EXPECT_NE(line.find(expected[i].id), std::string::npos);
    EXPECT_NE(line.find("requested by " + expected[i].requester), std::string::npos);
  }

  // The injection went on past each failure.
  EXPECT_EQ(container.Resolve<MenuController>().play, &play);
  EXPECT_EQ(container.Resolve<ScoreStream>().optional, nullptr);
  EXPECT_TRUE(container.Resolve<ScoreStream>().none.empty());
}

// One request can be met, one has no binding at all, and one names an identifier under which no
// button is bound.
struct OptionalUser {
  IFoo* foo = nullptr;
  IMissing* missing = nullptr;
  Button* button = nullptr;
  void Inject(di::Injector& in) {
    in.Optional(foo);
    in.Optional(missing);
    in.Optional(button, "Menu/Play");
  }
};

TEST(Resolution, OptionalInjectionLeavesNullWithoutFailure) {
  Button plain;
  di::DiContainer container;
  container.BindSingle<FooBar>(di::Interfaces<IFoo>{});
  container.BindInstance(plain);
  container.BindSingle<OptionalUser>({}, {.bindSelf = true});
  container.Start();
  const OptionalUser& user = container.Resolve<OptionalUser>();
  EXPECT_EQ(user.foo, &container.Resolve<IFoo>());
  EXPECT_EQ(user.missing, nullptr);
  // A button without an identifier is bound, but it must not stand in for the one requested by
  // name.
  EXPECT_EQ(user.button, nullptr);
}

struct ParentAndChildUser {
  IFoo* foo = nullptr;
  IBar* bar = nullptr;
  std::vector<IBar*> bars;
  // The child has its own IBar but no IFoo, so these three requests show the fallback, the nearest
  // producer and the combined list in turn.
  void Inject(di::Injector& in) {
    in(foo);
    in(bar);
    in(bars);
  }
};
struct ChildBar : IBar {
  int Bar() const override { return 3; }
};

TEST(Resolution, ChildFallsBackToParentNearestWinsForOneAndListsTakeChildThenParent) {
  di::DiContainer parent;
  // FooBar supplies both IFoo and IBar in the parent, so IBar has a producer at each level.
  parent.BindSingle<FooBar>(di::ContractsOf<FooBar>{});
  parent.Start();

  di::DiContainer child(&parent);
  child.BindSingle<ChildBar>(di::Interfaces<IBar>{});
  child.BindSingle<ParentAndChildUser>({}, {.bindSelf = true});
  child.Start();

  const ParentAndChildUser& user = child.Resolve<ParentAndChildUser>();
  EXPECT_EQ(user.foo, &parent.Resolve<IFoo>());
  // The child's ChildBar answers with 3 where the parent's FooBar would give 22. One producer in
  // each container is no ambiguity, because the nearer one wins.
  EXPECT_EQ(user.bar->Bar(), 3);
  EXPECT_EQ(user.bars, (std::vector<IBar*>{user.bar, &parent.Resolve<IBar>()}));
  EXPECT_EQ(parent.TryResolve<ParentAndChildUser>(), nullptr);  // never the other way
  EXPECT_EQ(child.Parent(), &parent);
}

TEST(Resolution, SubContextsAreFoundByNameAndGettersResolveThroughThemEachTime) {
  // The two menus hold only instances and are never started, which is enough because instances can
  // be resolved without Start.
  di::DiContainer scene;
  di::DiContainer menuA(&scene);
  di::DiContainer menuB(&scene);
  FooBar inA;
  FooBar inB;
  // Differs from the default 11, so the value shows which menu the getter went through.
  inB.foo = 99;
  menuA.BindInstance(inA, di::ContractsOf<FooBar>{});
  menuB.BindInstance(inB, di::ContractsOf<FooBar>{});

  int calls = 0;
  // Returns a pointer so that it can say "nothing at the moment". It looks the menu up by name on
  // each call and therefore follows whichever menu is registered.
  scene.BindGetter<IFoo>([&]() -> IFoo* {
    ++calls;
    di::DiContainer* menu = scene.FindSubContext("Menu");
    return menu != nullptr ? menu->TryResolve<IFoo>() : nullptr;
  });
  // Bound to menuA directly and not through the name, so replacing the sub-context later does not
  // affect it.
  scene.BindGetter<IBar>([&]() -> IBar& { return menuA.Resolve<IBar>(); }, "MenuBar");
  scene.Start();

  EXPECT_EQ(scene.TryResolve<IFoo>(), nullptr);  // a getter returning null counts as not bound
  EXPECT_THROW(scene.Resolve<IFoo>(), di::ResolutionError);

  scene.AddSubContext("Menu", menuA);
  EXPECT_EQ(scene.FindSubContext("Menu"), &menuA);
  EXPECT_EQ(scene.FindSubContext("Shop"), nullptr);
  // A name in use is rejected, not replaced. The old entry has to be removed first, as done below.
  EXPECT_THROW(scene.AddSubContext("Menu", menuB), di::BindingError);
  EXPECT_EQ(scene.Resolve<IFoo>().Foo(), 11);

  scene.RemoveSubContext("Menu");
  scene.AddSubContext("Menu", menuB);
  EXPECT_EQ(scene.Resolve<IFoo>().Foo(), 99);
  // One call each for the null result, the throwing Resolve, the 11 and the 99. Start made no
  // call, and no result was kept between resolutions.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(&scene.Resolve<IBar>("MenuBar"), static_cast<IBar*>(&inA));
}

TEST(Resolution, ContainerMadeObjectsAreAvailableOnlyBetweenStartAndDestruction) {
  Button plain;
  di::DiContainer container;
  container.BindInstance(plain);
  container.BindSingle<FooBar>(di::Interfaces<IFoo>{});
  // Never resolved before disposal begins, so the request after DisposeHooks would have to create
  // it.
  container.BindSingle<ChildBar>(di::Interfaces<IBar>{}, {.lazy = true});

  EXPECT_EQ(&container.Resolve<Button>(), &plain);  // instances are there from the start
  // The singleton is bound but does not exist before Start, so asking for it is an error and does
  // not make it early.
  EXPECT_THROW(container.Resolve<IFoo>(), di::ResolutionError);
  container.Start();
  EXPECT_EQ(container.Resolve<IFoo>().Foo(), 11);
  container.DisposeHooks();
  EXPECT_EQ(container.Resolve<IFoo>().Foo(), 11);                // still alive until destroyed
  EXPECT_THROW(container.Resolve<IBar>(), di::ResolutionError);  // no lazy creation once disposing
  container.DestroyOwned();
  // The binding is still there but its object has been destroyed, so the request fails instead of
  // returning a dangling reference.
  EXPECT_THROW(container.Resolve<IFoo>(), di::ResolutionError);
}

TEST(Resolution, BindingAndStartingAfterStartAreRejected) {
  Button plain;
  di::DiContainer container;
  container.Start();
  // The calls are wrapped in functions so that each runs inside its own EXPECT_THROW. A second
  // Start is rejected in the same way as a late binding.
  const std::vector<std::function<void()>> lateCalls = {
      [&] { container.BindSingle<FooBar>(); },
      [&] { container.BindInstance(plain); },
      [&] { container.BindGetter<Button>([&]() -> Button& { return plain; }); },
      [&] { container.Start(); },
  };
  for (std::size_t i = 0; i < lateCalls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(lateCalls[i](), di::BindingError);
  }
}

struct LazyWithMissing {
  IMissing* missing = nullptr;
  void Inject(di::Injector& in) { in(missing); }
};

// A lazy singleton with an unmet dependency passes Start unnoticed. The error comes from the first
// Resolve instead and has to carry the same details: the type that is missing and the one that
// requested it.
TEST(Resolution, LazySingletonIsValidatedWhenMade) {
  di::DiContainer container;
  container.BindSingle<LazyWithMissing>({}, {.bindSelf = true, .lazy = true});
  container.Start();  // not made, so nothing to report yet
  try {
    container.Resolve<LazyWithMissing>();
    ADD_FAILURE() << "no error";
  } catch (const di::ResolutionError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find(std::string(di::TypeName<IMissing>())), std::string::npos) << text;
    EXPECT_NE(text.find("requested by " + std::string(di::TypeName<LazyWithMissing>())), std::string::npos) << text;
  }
}

}  // namespace resolution_test
