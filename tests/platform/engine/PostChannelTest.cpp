// Posting from threads that may outlive the dispatcher.

#include "platform/engine/Dispatcher.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace engine {
namespace {

TEST(PostChannel, DeliversWhileTheDispatcherLivesAndDropsAfterwards) {
  auto dispatcher = std::make_unique<Dispatcher>();
  std::shared_ptr<PostChannel> channel = dispatcher->Channel();
  int ran = 0;
  std::thread([&] { EXPECT_TRUE(channel->Post([&] { ++ran; })); }).join();
  LifeToken owner;
  EXPECT_TRUE(channel->Post(owner.Watch(), [&] { ran += 10; }));
  owner.Kill();
  EXPECT_EQ(dispatcher->RunPending(), 1u);  // the owned task is dropped with its owner
  EXPECT_EQ(ran, 1);

  dispatcher.reset();
  EXPECT_FALSE(channel->IsOpen());
  // The task is dropped and destroyed, never run.
  auto witness = std::make_shared<int>(0);
  std::weak_ptr<int> watch = witness;
  bool posted = true;
  std::thread([&, held = std::move(witness)]() mutable {
    posted = channel->Post([&ran, held] { ran += 100; });
    held.reset();
  }).join();
  EXPECT_FALSE(posted);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
