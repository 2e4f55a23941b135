/*
 * Checks the handles that end subscriptions and the three containers that own them. A Subscription
 * wraps an action that runs at most once, on Dispose, and is shared by its copies. The containers
 * release their contents when disposed: the composite holds a group, the serial one replaceable
 * item and the single assignment one item that can be set once. Much of the file deals with
 * re-entrancy, where a release action calls back into its own container.
 */
#include "platform/rx/Disposable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rx::Subscription;

// A subscription that appends its name to `log` each time its action runs.
Subscription Named(std::vector<std::string>& log, const std::string& name) {
  // The action refers to `log` and copies `name`, so the log has to outlive any handle that may
  // still be disposed.
  return Subscription::Create([&log, name] { log.push_back(name); });
}

TEST(Subscription, RunsItsActionOnceAndOnlyOnDispose) {
  std::vector<std::string> log;
  { Subscription dropped = Named(log, "dropped"); }
  EXPECT_TRUE(log.empty()) << "dropping a handle must not unsubscribe";

  Subscription first = Named(log, "x");
  Subscription copy = first;  // NOLINT(performance-unnecessary-copy-initialization): copies share the disposable
  first.Dispose();
  copy.Dispose();
  first.Dispose();
  EXPECT_EQ(log, std::vector<std::string>{"x"});

  Subscription empty = Subscription::Empty();
  EXPECT_TRUE(empty.IsEmpty());
  // An empty handle has no action to run, and disposing it must simply return.
  empty.Dispose();
}

TEST(Subscription, DisposingItselfFromItsOwnActionRunsOnce) {
  int runs = 0;
  // The action needs the handle that stores it, so the handle lives on the heap and the action
  // shares its ownership.
  auto self = std::make_shared<Subscription>();
  *self = Subscription::Create([&runs, self] {
    ++runs;
    // The subscription must count as disposed before its action starts. Otherwise this call would
    // run the action again and recurse without end.
    self->Dispose();
  });
  self->Dispose();
  EXPECT_EQ(runs, 1);
  *self = {};  // breaks the handle <-> action cycle this test made on purpose
}

// The three holders share one rule: once disposed, whatever they are given is released at once.
struct HolderCase {
  std::string name;
  std::function<std::shared_ptr<rx::IDisposable>()> make;
  // Add and Set are not reached through IDisposable, so each `give` casts down to the concrete
  // holder.
  std::function<void(rx::IDisposable&, Subscription)> give;
};

// In each row `make` and `give` must name the same class: the static_cast is unchecked, and a
// mismatch would be undefined behaviour.
std::vector<HolderCase> HolderCases() {
  return {
      {"Composite", [] { return std::make_shared<rx::CompositeDisposable>(); },
       [](rx::IDisposable& d, Subscription s) { static_cast<rx::CompositeDisposable&>(d).Add(std::move(s)); }},
      {"Serial", [] { return std::make_shared<rx::SerialDisposable>(); },
       [](rx::IDisposable& d, Subscription s) { static_cast<rx::SerialDisposable&>(d).Set(std::move(s)); }},
      {"SingleAssignment", [] { return std::make_shared<rx::SingleAssignmentDisposable>(); },
       [](rx::IDisposable& d, Subscription s) { static_cast<rx::SingleAssignmentDisposable&>(d).Set(std::move(s)); }},
  };
}

TEST(DisposableHolders, ReleaseWhatTheyHoldOnceAndWhatTheyAreGivenAfterDisposeAtOnce) {
  for (const auto& c : HolderCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto holder = c.make();
    c.give(*holder, Named(log, "held"));
    EXPECT_TRUE(log.empty());
    holder->Dispose();
    // The second Dispose must find nothing left to release, so "held" is logged once.
    holder->Dispose();
    EXPECT_EQ(log, std::vector<std::string>{"held"});

    auto late = c.make();
    late->Dispose();
    c.give(*late, Named(log, "late"));
    EXPECT_EQ(log, (std::vector<std::string>{"held", "late"}));
  }
}

TEST(CompositeDisposable, DisposesItemsInTheOrderTheyWereAdded) {
  std::vector<std::string> log;
  rx::CompositeDisposable group;
  for (const char* name : {"a", "b", "c"}) group.Add(Named(log, name));
  // AddTo puts the handle into the group just as Add does, so "d" is released last.
  rx::AddTo(Named(log, "d"), group);
  EXPECT_EQ(group.Count(), 4u);
  group.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(group.IsDisposed());
  EXPECT_EQ(group.Count(), 0u);
}

TEST(CompositeDisposable, AnItemAddedWhileTheGroupDisposesIsReleasedAtOnce) {
  std::vector<std::string> log;
  rx::CompositeDisposable group;
  group.Add(Subscription::Create([&] {
    log.push_back("first");
    // The group already counts as disposed while its items are being released, so the new item is
    // released inside Add. That is why its entry stands before "after add".
    group.Add(Named(log, "added during dispose"));
    log.push_back("after add");
  }));
  group.Add(Subscription::Create([&] {
    log.push_back("second");
    group.Dispose();  // re-entrant: releases nothing twice
  }));
  // The nested Dispose in the second item must not cut the outer one short: this third item is
  // still released, and once.
  group.Add(Named(log, "third"));
  group.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added during dispose", "after add", "second", "third"}));
}

TEST(CompositeDisposable, ClearReleasesItemsAndKeepsTheGroupUsable) {
  std::vector<std::string> log;
  rx::CompositeDisposable group;
  group.Add(Named(log, "a"));
  // Clear empties the group as Dispose does but leaves it open, so a later Add keeps its item.
  group.Clear();
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_FALSE(group.IsDisposed());

  group.Add(Named(log, "b"));
  EXPECT_EQ(log, std::vector<std::string>{"a"}) << "an item added after Clear is kept, not released";
  group.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(SerialDisposable, SettingANewItemReleasesThePreviousOne) {
  std::vector<std::string> log;
  rx::SerialDisposable serial;
  serial.Set(Named(log, "a"));
  serial.Set(Named(log, "b"));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  // An empty handle is a valid replacement: it releases "b" and leaves the holder ready for
  // another item.
  serial.Set({});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  serial.Set(Named(log, "c"));
  serial.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SerialDisposable, AReplacementSetFromThePreviousItemsDisposalIsKept) {
  std::vector<std::string> log;
  rx::SerialDisposable serial;
  serial.Set(Subscription::Create([&] {
    log.push_back("a");
    serial.Set(Named(log, "set while releasing a"));
  }));
  // Set has to store "b" before it releases "a". In the other order the item set by a's action
  // would be stored first and then overwritten by "b".
  serial.Set(Named(log, "b"));
  // Releasing "a" replaced "b" with the new item, which released "b".
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  serial.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "set while releasing a"}));
}

TEST(SingleAssignmentDisposable, ASecondAssignmentIsRejectedAndTheFirstIsStillReleased) {
  std::vector<std::string> log;
  rx::SingleAssignmentDisposable single;
  single.Set(Named(log, "first"));
  Subscription second = Named(log, "second");
  // The rejected handle is neither stored nor disposed. The caller still owns it, which is why
  // "second" never appears in the log.
  EXPECT_THROW(single.Set(second), std::logic_error);
  single.Dispose();
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_TRUE(single.IsDisposed());
}

}  // namespace
