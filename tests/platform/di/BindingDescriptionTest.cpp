// The description of a container's bindings: every key with its identifier and producer, in
// binding order, without making anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Di.hpp"

namespace binding_description_test {

struct IFoo {
  virtual ~IFoo() = default;
};
struct IBar {
  virtual ~IBar() = default;
};

// Counts constructions of FooBar and Lazy. It is shared by the whole namespace, so the test sets
// it to 0 before binding anything.
int made = 0;

struct FooBar : IFoo, IBar {
  using Contracts = di::Interfaces<IFoo, IBar>;
  FooBar() { ++made; }
};
struct Lazy : IFoo {
  Lazy() { ++made; }
};
struct Button {};

namespace {
// Sits in an unnamed namespace to show how such a type is printed: its name in the last expected
// line contains {anonymous}.
struct Hidden : IBar {};
}  // namespace

TEST(BindingDescription, ListsEveryKeyWithItsIdentifierAndProducerInBindingOrderAndMakesNothing) {
  made = 0;
  di::DiContainer parent;
  // The parent has a binding of its own that does not appear in the expected lines, so a
  // description covers one container and not its ancestors.
  parent.BindSingle<FooBar>(di::Interfaces<IFoo>{});
  di::DiContainer container(&parent);
  Button play;
  Button back;
  Hidden hidden;

  container.BindInstance(play, di::Interfaces<>{}, {.id = "Menu/PlayButton"});
  // One call produces three lines, first the contracts in their listed order, IFoo and IBar, and
  // then FooBar itself because of bindSelf.
  container.BindSingle<FooBar>(FooBar::Contracts{}, {.bindSelf = true});
  // A getter's line names no producing type, since the container only knows the function to call.
  container.BindGetter<IBar>([&]() -> IBar& { return hidden; });
  container.BindSingle<Lazy>(di::Interfaces<IFoo>{}, {.lazy = true, .id = "later"});
  container.BindInstance(back, di::Interfaces<>{}, {.id = "Menu/BackButton"});
  // A custom factory is described like a default one, and without bindSelf there is a single line,
  // for IBar.
  container.BindSingle<FooBar>(di::Interfaces<IBar>{}, {}, [] { return std::make_unique<FooBar>(); });
  // The same object bound again later is described where the second binding was made.
  container.BindInstance(play, di::Interfaces<>{}, {.id = "Menu/OtherName"});
  container.BindInstance(hidden, di::Interfaces<IBar>{}, {.bindSelf = false});

  const std::vector<std::string> expected = {
      R"(binding_description_test::Button "Menu/PlayButton" <- instance binding_description_test::Button)",
      "binding_description_test::IFoo <- single binding_description_test::FooBar",
      "binding_description_test::IBar <- single binding_description_test::FooBar",
      "binding_description_test::FooBar <- single binding_description_test::FooBar",
      "binding_description_test::IBar <- getter",
      R"(binding_description_test::IFoo "later" <- lazy single binding_description_test::Lazy)",
      R"(binding_description_test::Button "Menu/BackButton" <- instance binding_description_test::Button)",
      "binding_description_test::IBar <- single binding_description_test::FooBar",
      R"(binding_description_test::Button "Menu/OtherName" <- instance binding_description_test::Button)",
      "binding_description_test::IBar <- instance binding_description_test::{anonymous}::Hidden",
  };
  std::vector<std::string> lines;
  for (const di::BindingDescription& binding : container.DescribeBindings()) lines.push_back(binding.Line());
  EXPECT_EQ(lines, expected);
  // Checked before Start, when even the eager singletons must not exist yet.
  EXPECT_EQ(made, 0) << "describing makes no object";

  // The same after Start: what was made does not change the account.
  container.Start();
  // The text form is each line followed by a newline, including the last one, so a container
  // without bindings gives an empty text.
  std::string text;
  for (const std::string& line : expected) text += line + "\n";
  EXPECT_EQ(di::DescriptionText(container.DescribeBindings()), text);
  EXPECT_EQ(di::DescriptionText(di::DiContainer().DescribeBindings()), "");
}

}  // namespace binding_description_test
