#include "Recorder.hpp"

#include <gtest/gtest.h>

namespace {

using rxtest::Join;
using rxtest::Log;
using rxtest::Record;

TEST(Publish, SharesOneSourceSubscriptionFromConnectOn) {
  rx::Subject<int> source;
  auto shared = source.AsObservable().Publish();
  Log log;
  auto a = shared.Subscribe(Record<int>(log, "A"));
  auto b = shared.AsObservable().Subscribe(Record<int>(log, "B"));
  source.OnNext(1);
  EXPECT_FALSE(source.HasObservers()) << "nothing reaches the source before Connect";

  auto connection = shared.Connect();
  EXPECT_EQ(source.ObserverCount(), 1u);
  EXPECT_EQ(shared.Connect().Get(), connection.Get()) << "a second Connect returns the same connection";
  source.OnNext(2);
  connection.Dispose();
  EXPECT_FALSE(source.HasObservers());
  source.OnNext(3);

  auto again = shared.Connect();
  source.OnNext(4);
  source.OnCompleted();
  EXPECT_EQ(Join(log), "A:2 B:2 A:4 B:4 A:| B:|");
  again.Dispose();
}

TEST(Replay, ALateObserverFirstReceivesTheKeptValues) {
  rx::Subject<int> source;
  auto replayed = source.AsObservable().Replay(1);
  auto connection = replayed.Connect();
  source.OnNext(5);
  source.OnNext(6);
  Log log;
  auto late = replayed.Subscribe(Record<int>(log));
  source.OnNext(7);
  EXPECT_EQ(Join(log), "6 7");
  late.Dispose();
  connection.Dispose();
}

}  // namespace
