/*
 * Checks DesktopAttribution, which records attribution calls in memory and as JSON lines in a file
 * and answers Start after a delay. The fixture supplies the folder and the runtime; the answer
 * arrives only as a test steps that runtime. Make can be called again on the same folder to
 * imitate a later run. Several tests check what the output leaves out: tokens and secret parts
 * must be replaced by a marker, and missing ones are reported by key name.
 */
#include "platform/sdk/attribution/DesktopAttribution.hpp"

#include "SdkTestSupport.hpp"
#include "platform/engine/Runtime.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using testing::FileText;
using testing::Lines;

constexpr const char* kToken = "tok3nSECRETvalue";
constexpr const char* kEventToken = "evSECRETtok";
constexpr int64_t kSecretPart = 8'765'432'109'876'543;

AttributionConfig FullConfig() {
  AttributionConfig config;
  config.appToken = kToken;
  config.environment = AttributionEnvironment::Sandbox;
  // The four parts are consecutive but distinct numbers, so a search can tell which of them turned
  // up in the output.
  config.appSecret = AttributionSecret{1'234'567'891, {kSecretPart, kSecretPart + 1, kSecretPart + 2, kSecretPart + 3}};
  return config;
}

class DesktopAttributionTest : public ::testing::Test {
 protected:
  // Tests that do not care about the delay pass 0.0 and then need just one step for the answer.
  std::unique_ptr<DesktopAttribution> Make(double startDelay = 0.2) {
    DesktopAttributionOptions options;
    options.startDelaySeconds = startDelay;
    return std::make_unique<DesktopAttribution>(runtime, folder.Path(), options);
  }
  std::filesystem::path File() const { return folder / DesktopAttribution::kFileName; }

  testing_support::ScratchFolder folder;
  engine::Runtime runtime;
};

TEST_F(DesktopAttributionTest, StartAnswersAfterItsDelayAndThenKnowsTheDeviceId) {
  auto attribution = Make(0.5);
  int answers = 0;
  attribution->Start(FullConfig(), [&] { ++answers; });
  // Started turns true with the call itself, while the device id becomes available only with the
  // answer.
  EXPECT_TRUE(attribution->Started());
  EXPECT_EQ(answers, 0);
  // A delay of 0.5 s is about 30 frames at 60 a second: 25 frames are too few, and the 10 after
  // them are enough.
  runtime.RunFrames(25);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(attribution->AdId().has_value());
  runtime.RunFrames(10);
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(attribution->AdId().has_value());
  EXPECT_EQ(attribution->AdId()->size(), 32u);

  attribution->Start(FullConfig(), [&] { ++answers; });  // ignored
  runtime.RunFrames(60);
  // A second Start must not bring another answer, even a whole second later.
  EXPECT_EQ(answers, 1);
}

TEST_F(DesktopAttributionTest, TheDeviceIdOutlivesTheRun) {
  std::string first;
  {
    auto attribution = Make(0.0);
    attribution->Start(FullConfig());
    runtime.Step();
    // If no id were available, this would be empty and fail the check below, so two missing ids
    // cannot pass as equal.
    first = attribution->AdId().value_or("");
  }
  // The first object is gone by now, so the folder is what the two have in common for carrying the
  // id over.
  auto again = Make(0.0);
  again->Start(FullConfig());
  runtime.Step();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(again->AdId(), first);
}

TEST_F(DesktopAttributionTest, AHugeStartDelayIsCutToTheBound) {
  auto attribution = Make(1e9);
  bool answered = false;
  attribution->Start(FullConfig(), [&] { answered = true; });
  // Longer frames keep the number of steps small. At 0.5 s each, the maximum divided by 0.5 covers
  // the bound, and one more frame allows for the answer coming after it.
  runtime.SetFrameDeltaSeconds(0.5);
  runtime.RunFrames(static_cast<int64_t>(DesktopAttribution::kMaxStartDelaySeconds / 0.5) + 1);
  EXPECT_TRUE(answered);
}

TEST_F(DesktopAttributionTest, RecordsCallsWithSessionParameters) {
  auto attribution = Make(0.0);
  attribution->Start(FullConfig());
  runtime.Step();
  attribution->AddSessionCallbackParameter("uid", "u-1");
  attribution->RemoveSessionCallbackParameter("uid");
  attribution->AddSessionCallbackParameter("uid", "u-2");
  attribution->TrackEvent({kEventToken, "game_started_10", {{"level", "3"}}});
  attribution->OnPause();
  attribution->OnResume();

  std::vector<std::string> kinds;
  for (const auto& line : Lines(File())) kinds.push_back(line["kind"]);
  // "start" is recorded by the call and "started" once the answer is due, so the Step before the
  // other calls fixes their order.
  EXPECT_EQ(kinds, (std::vector<std::string>{"start", "started", "add_session_parameter", "remove_session_parameter",
                                             "add_session_parameter", "event", "pause", "resume"}));
  // Index 5 is the event, behind two start entries and three changes to the session parameter.
  const auto event = Lines(File())[5];
  EXPECT_EQ(event["key"], "game_started_10");
  EXPECT_EQ(event["callbackParameters"].dump(), R"({"level":"3"})");
  // The event carries the parameters in force when it was tracked: "u-1" was removed and "u-2"
  // added before it.
  EXPECT_EQ(event["sessionParameters"].dump(), R"({"uid":"u-2"})");
  EXPECT_EQ(Lines(File())[0]["environment"], "sandbox");
  EXPECT_EQ(attribution->Records().size(), 8u);
}

TEST_F(DesktopAttributionTest, NoSecretReachesTheRecordsTheFileOrTheLog) {
  testing_support::RecordingLogSink log;
  // Debug output is switched on so that the search below covers the most detailed log lines too.
  logging::SetDebugEnabled(true);
  auto attribution = Make(0.0);
  attribution->Start(FullConfig());
  runtime.Step();
  attribution->TrackEvent({kEventToken, "fullscreen_ad_shown_25", {}});
  // With an empty token the only thing that can identify the event in the warning is its key.
  attribution->TrackEvent({"", "game_started_20", {}});  // no token: warned by key name
  logging::SetDebugEnabled(false);

  // File, memory and log are joined into one text, so a single search per secret covers all three.
  std::string everything = FileText(File());
  for (const auto& record : attribution->Records()) everything += record.dump();
  for (const auto& line : log.Lines()) everything += line.text + "\n";
  // Numbers are searched in the plain decimal form in which JSON or a log line would print them.
  for (const std::string& secret : {std::string(kToken), std::string(kEventToken), std::to_string(kSecretPart),
                                    std::to_string(kSecretPart + 3), std::string("1234567891")}) {
    EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
  }
  // The marker shows that a token was given without showing its value.
  EXPECT_EQ(Lines(File())[0]["appToken"], DesktopAttribution::kRedacted);
  EXPECT_EQ(Lines(File())[0]["appSecret"], DesktopAttribution::kRedacted);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "game_started_20"));
}

TEST_F(DesktopAttributionTest, AStartWithoutTokenOrSecretIsLoggedByKeyNameAndStillAnswers) {
  testing_support::RecordingLogSink log;
  auto attribution = Make(0.0);
  bool answered = false;
  // A default configuration has neither token nor secret, yet callers waiting for the answer must
  // not be left hanging.
  attribution->Start(AttributionConfig{}, [&] { answered = true; });
  runtime.Step();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "Adjust_App_Token"));
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "Adjust_App_Secret"));
  // kMissing instead of kRedacted lets a reader of the file tell an absent value from a hidden
  // one.
  EXPECT_EQ(Lines(File())[0]["appToken"], DesktopAttribution::kMissing);
  EXPECT_EQ(Lines(File())[0]["appSecret"], DesktopAttribution::kMissing);
}

}  // namespace
}  // namespace sdk
