/*
 * Checks Do, which runs a callback for each value, error or completion and then passes the event
 * on unchanged, unless the callback throws.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;

TEST(Do, RunsTheSideEffectBeforePassingEachEventOn) {
  for (const std::string script : {"a1 a2 a|", "a1 a#bad"}) {
    SCOPED_TRACE(script);
    rx::Subject<int> source;
    Log log;
    auto sub = source.AsObservable()
                   .Do([&](int v) { log.push_back("do:" + std::to_string(v)); },
                       [&](const std::exception_ptr& e) { log.push_back("do:" + rxtest::ErrorText(e)); },
                       [&] { log.push_back("do:|"); })
                   .Subscribe(rxtest::Record<int>(log));
    // Callback and observer write to the same log, so "do:1 1" proves the side effect came first.
    rxtest::Play(script, {{'a', &source}});
    EXPECT_EQ(Join(log), script == "a1 a2 a|" ? "do:1 1 do:2 2 do:| |" : "do:1 1 do:#bad #bad");
    sub.Dispose();
  }
}

TEST(Do, ASideEffectThatThrowsReplacesTheEventWithItsError) {
  // The generic lambda takes any arguments, so one helper can stand in for the value, error or
  // completion callback.
  auto failing = [](const char* text) { return [text](auto&&...) { throw std::runtime_error(text); }; };
  auto ignore = [](auto&&...) {};
  EXPECT_EQ(rxtest::Marble(
                "a|", [&](const rx::Observable<int>& a) { return a.Do(ignore, ignore, failing("on completion")); }),
            "#on completion");
  // The callback's own error replaces the source's "bad", which is not delivered as well.
  EXPECT_EQ(
      rxtest::Marble("a#bad", [&](const rx::Observable<int>& a) { return a.Do(ignore, failing("on error"), ignore); }),
      "#on error");
}

}  // namespace
