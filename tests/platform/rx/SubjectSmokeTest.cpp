/*
 * Runs one subject through a Select and Where chain and then through Replay, as a short end-to-end
 * check.
 */
#include "platform/rx/Rx.hpp"

#include <gtest/gtest.h>

TEST(SubjectSmoke, SelectWherePublishReplay) {
  rx::Subject<int> s;
  std::vector<int> got;
  auto sub = s.AsObservable().Select([](int x) { return x * 10; }).Where([](int x) { return x > 10; }).Subscribe([&](int x) {
    got.push_back(x);
  });
  s.OnNext(1);
  s.OnNext(2);
  s.OnNext(3);
  sub.Dispose();
  s.OnNext(4);
  // 1 maps to 10, which fails x > 10, and 4 comes after Dispose.
  EXPECT_EQ(got, (std::vector<int>{20, 30}));

  auto replay = s.AsObservable().Replay(1);
  auto conn = replay.Connect();
  s.OnNext(5);
  s.OnNext(6);
  std::vector<int> late;
  auto sub2 = replay.Subscribe([&](int x) { late.push_back(x); });
  s.OnNext(7);
  // Replay(1) hands the late subscriber 6 but not 5, then the live 7.
  EXPECT_EQ(late, (std::vector<int>{6, 7}));
  sub2.Dispose();
  conn.Dispose();
}
