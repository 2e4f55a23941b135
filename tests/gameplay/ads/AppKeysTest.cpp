// The ad service's app keys from the configuration asset: each given once to every subscriber;
// a key the asset lacks is logged by its name and gives an empty key, so the scene still starts
// and the ad service's start-up step still answers, without ads.

#include "AdRulesTestSupport.hpp"

#include "support/RecordingLogSink.hpp"

namespace ad_rules_test {
namespace {

class AppKeys : public AdRules {
 protected:
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    StreamRecorder<std::string> android(rx::Observable<std::string>(Resolve<AdinCube::IAdinCubeAndroidKeyStream>()));
    StreamRecorder<std::string> ios(rx::Observable<std::string>(Resolve<AdinCube::IAdinCubeiOSKeyStream>()));
    EXPECT_EQ(android.values.size(), 1u);
    EXPECT_EQ(ios.values.size(), 1u);
    EXPECT_EQ(android.completions + ios.completions, 0);
    for (auto* recorder : {&android, &ios}) keys.push_back(recorder->values.empty() ? "?" : recorder->values.front());
    return keys;
  }
  bool AdsStarted() {
    StreamRecorder<rx::Unit> started(rx::Observable<rx::Unit>(Resolve<AdinCube::IAdinCubeInitializedStream>()));
    return !started.values.empty();
  }
};

TEST_F(AppKeys, GivesEachKeyOfTheConfiguration) {
  Start();
  EXPECT_EQ(Keys(), (std::vector<std::string>{kAndroidKey, kIosKey}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{kAndroidKey, kIosKey})) << "replayed to a later subscriber";
}

TEST_F(AppKeys, AMissingKeyIsLoggedByNameAndTheAdsStartWithoutIt) {
  EXPECT_NO_THROW(Start({{"AdinCubeiOSKey", kIosKey}}));
  EXPECT_TRUE(game.log().Contains(logging::Level::Warning, "AdinCubeAndroidKey"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"", kIosKey}));

  StartAds();
  EXPECT_TRUE(AdsStarted()) << "the start-up step still answers";
  const std::vector<std::string>& calls = ads.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetAppKey(Android)"), calls.end());
  for (const auto& line : game.log().Lines())
    EXPECT_EQ(line.text.find(kIosKey), std::string::npos) << "a log line shows a key's value";
}

}  // namespace
}  // namespace ad_rules_test
