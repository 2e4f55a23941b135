/*
 * Checks that a scripted remote config holds a fetch until the test answers it, hands the answer
 * to the callback on the next runtime step, and applies remote values only after a Completed
 * answer. Each case builds its own runtime and config, so waiting fetches and recorded calls start
 * empty.
 */
#include "support/FakeRemoteConfig.hpp"

#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {
namespace {

TEST(FakeRemoteConfig, AFetchWaitsForTheTestAndItsAnswerComesOnALaterFrame) {
  struct Case {
    sdk::RemoteFetchStatus status;
    bool activates;
    int64_t value;
  };
  const std::vector<Case> cases{
      {sdk::RemoteFetchStatus::Completed, true, 7},
      {sdk::RemoteFetchStatus::Faulted, false, 1},
      {sdk::RemoteFetchStatus::Cancelled, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(sdk::RemoteFetchStatusName(c.status));
    engine::Runtime runtime;
    FakeRemoteConfig config(runtime);
    config.SetDefaults({{"k", int64_t{1}}});
    config.SetRemoteValues({{"k", int64_t{7}}});
    std::vector<sdk::RemoteFetchStatus> answers;
    config.Fetch(0.0, [&](sdk::RemoteFetchStatus status) { answers.push_back(status); });
    runtime.RunFrames(3);
    EXPECT_TRUE(answers.empty()) << "answered before the test said so";
    EXPECT_EQ(config.WaitingFetches(), 1u);

    ASSERT_TRUE(config.AnswerFetch(c.status));
    EXPECT_TRUE(answers.empty()) << "answered inside AnswerFetch";
    EXPECT_FALSE(config.AnswerFetch(c.status)) << "only one fetch waited";
    runtime.Step();
    EXPECT_EQ(answers, std::vector<sdk::RemoteFetchStatus>{c.status});
    EXPECT_EQ(config.Activate(), c.activates);
    // After Completed, k moves from the default 1 to the remote 7; after Faulted or Cancelled,
    // Activate returns false and 1 stays.
    EXPECT_EQ(config.GetValue("k").AsLong(), c.value);
    // SetRemoteValues, WaitingFetches and AnswerFetch are the test's own controls and must not
    // show up in this record.
    EXPECT_EQ(config.Calls(), (std::vector<std::string>{"SetDefaults()", "Fetch", "Activate", "GetValue(k)"}));
    EXPECT_EQ(config.FetchCacheAges(), std::vector<double>{0.0});
  }
}

}  // namespace
}  // namespace testing_support
