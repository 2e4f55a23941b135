/*
 * Checks which values a ReplaySubject keeps and how it hands them to an observer that subscribes
 * later: kept values first, then live ones or the terminal event. Further tests publish from
 * inside an observer, during a replay and during a live round, and end a subscription in the
 * middle of a replay.
 */
#include "support/RxMarbles.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

struct BufferCase {
  std::string name;
  std::size_t bufferSize;
  std::string expected;  // after 1 2 3 4 were published, then 5 live
};

TEST(ReplaySubject, ANewObserverReceivesTheKeptValuesThenTheLiveOnes) {
  const std::vector<BufferCase> cases = {
      {"keeps nothing", 0, "5"},
      {"keeps one", 1, "4 5"},
      {"keeps two", 2, "3 4 5"},
      {"unbounded", rx::ReplaySubject<int>::Unbounded, "1 2 3 4 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::ReplaySubject<int> subject(c.bufferSize);
    // With a size of 2 only 3 and 4 remain, so the observer sees "3 4" and then the live 5.
    for (int v : {1, 2, 3, 4}) subject.OnNext(v);
    Log log;
    auto sub = subject.AsObservable().Subscribe(Record<int>(log));
    subject.OnNext(5);
    EXPECT_EQ(Join(log), c.expected);
    sub.Dispose();
  }
}

TEST(ReplaySubject, ALateObserverAfterATerminalEventReceivesTheKeptValuesThenTheEvent) {
  for (bool error : {false, true}) {
    SCOPED_TRACE(error ? "error" : "completion");
    rx::ReplaySubject<int> subject(2);
    for (int v : {1, 2, 3}) subject.OnNext(v);
    if (error)
      subject.OnError(rxtest::Error("boom"));
    else
      subject.OnCompleted();
    // Comes after the end and must not enter the buffer, or the replay would read "3 4" instead of
    // "2 3".
    subject.OnNext(4);
    Log log;
    subject.AsObservable().Subscribe(Record<int>(log));
    EXPECT_EQ(Join(log), error ? "2 3 #boom" : "2 3 |");
  }
}

TEST(ReplaySubject, ValuesPublishedDuringAReplayAreHandedOverAfterItInOrder) {
  for (std::size_t size : {std::size_t{2}, rx::ReplaySubject<int>::Unbounded}) {
    SCOPED_TRACE(size);
    rx::ReplaySubject<int> subject(size);
    subject.OnNext(1);
    subject.OnNext(2);
    Log log;
    auto sub = subject.AsObservable().Subscribe([&](int v) {
      log.push_back(std::to_string(v));
      // Publishes 9 while 2 is still to be replayed. It has to wait its turn, and in the buffer of
      // two it must not cost the observer the 2.
      if (v == 1) subject.OnNext(9);
    });
    subject.OnNext(10);
    EXPECT_EQ(Join(log), "1 2 9 10");
    sub.Dispose();
  }
}

TEST(ReplaySubject, ObserversGetCopiesThatSurviveTheBufferMoving) {
  rx::ReplaySubject<std::string> subject(1);
  std::vector<std::string> a;
  std::vector<std::string> b;
  auto subA = subject.AsObservable().Subscribe([&](const std::string& v) {
    // With a buffer of one, the nested publish drops the value being delivered. v is read only
    // afterwards, so it must not refer to the buffer's storage.
    if (v == "first value, long enough for the heap") subject.OnNext("second value, which drops the first");
    a.push_back(v);
  });
  auto subB = subject.AsObservable().Subscribe([&](const std::string& v) { b.push_back(v); });
  subject.OnNext("first value, long enough for the heap");
  // The second value comes first because A records only after its nested publish returns, and B
  // gets the nested round before the outer one reaches it.
  EXPECT_EQ(a,
            (std::vector<std::string>{"second value, which drops the first", "first value, long enough for the heap"}));
  EXPECT_EQ(b,
            (std::vector<std::string>{"second value, which drops the first", "first value, long enough for the heap"}));
  subA.Dispose();
  subB.Dispose();
}

TEST(ReplaySubject, TakeOneCompletesInsideSubscribeAndLeavesNoObserverBehind) {
  rx::ReplaySubject<int> subject;
  for (int v : {1, 2, 3}) subject.OnNext(v);
  Log log;
  auto sub = subject.AsObservable().Take(1).Subscribe(Record<int>(log));
  EXPECT_EQ(Join(log), "1 |");
  // Take(1) ends on the first replayed value, with 2 and 3 still in the buffer; neither may
  // follow, and the observer must be gone.
  EXPECT_FALSE(subject.HasObservers());
  sub.Dispose();
}

}  // namespace
