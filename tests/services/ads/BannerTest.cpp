// Banners: the game's visibility applied once the service has started, again when internet
// comes back, 5 s of real time after each banner error and at each consent change; every
// application hides first and shows a fresh banner when one is wanted; disposing hides it.

#include "AdLayerTestSupport.hpp"

#include "platform/engine/Runtime.hpp"

namespace ads_test {
namespace {

using Calls = std::vector<std::string>;
const Calls kShown{"HideBanner", "ShowBanner"};
const Calls kHidden{"HideBanner"};

Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Banners : public AdLayer {
 protected:
  void Want(bool visible) { side.bannerVisibility.subject.OnNext(visible); }
  // The banner calls made since the previous question.
  Calls Taken() {
    Calls banner;
    const Calls& all = ads.Calls();
    for (std::size_t i = seen; i < all.size(); ++i)
      if (all[i] == "ShowBanner" || all[i] == "HideBanner") banner.push_back(all[i]);
    seen = all.size();
    return banner;
  }
  std::size_t seen = 0;
};

struct StartCase {
  const char* name;
  bool online;
  Calls atStart;
};

class BannersAtStart : public Banners, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BannersAtStart, AppliesTheLatestVisibilityOnlyOnceTheServiceHasStarted) {
  internet.available.SetValue(GetParam().online);
  Want(false);
  Want(true);
  EXPECT_EQ(Taken(), Calls{}) << "nothing before the service has started";
  StartAds();
  EXPECT_EQ(Taken(), GetParam().atStart);
  Want(false);
  EXPECT_EQ(Taken(), kHidden);
}

INSTANTIATE_TEST_SUITE_P(Connection, BannersAtStart,
                         ::testing::Values(StartCase{"offline_once", false, kShown},
                                           // once for the visibility, once for the connection's current true
                                           StartCase{"online_twice", true, kShown + kShown}),
                         [](const ::testing::TestParamInfo<StartCase>& tested) {
                           return std::string(tested.param.name);
                         });

TEST_F(Banners, AppliesTheLastVisibilityAgainFiveRealSecondsAfterEachError) {
  struct Case {
    const char* name;
    bool wanted;
    Calls after;
  };
  const std::vector<Case> cases{
      {"wanted: hidden and shown anew", true, kShown},
      {"not wanted: hidden again", false, kHidden},
  };
  StartAds();
  game.runtime().time().SetTimeScale(0.0);  // a paused game does not hold the repeat back
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Want(c.wanted);
    Taken();
    Deliver(sdk::AdEvent::BannerError, "No fill");
    game.AdvanceRealTime(4.8);
    EXPECT_EQ(Taken(), Calls{});
    game.AdvanceRealTime(0.3);
    EXPECT_EQ(Taken(), c.after);
    // Without a limit on the repeats.
    Deliver(sdk::AdEvent::BannerError, "No fill");
    game.AdvanceRealTime(5.1);
    EXPECT_EQ(Taken(), c.after);
  }
}

TEST_F(Banners, ReappliesWhenInternetComesBackAndAtEachConsentChange) {
  StartAds();
  Want(true);
  Taken();
  internet.available.SetValue(true);
  EXPECT_EQ(Taken(), kShown);
  internet.available.SetValue(false);
  EXPECT_EQ(Taken(), Calls{}) << "losing the connection changes nothing";

  consent.subject.OnNext(Consent::Decline);  // the service is initialised again
  EXPECT_EQ(Taken(), kShown);
  Want(false);
  EXPECT_EQ(Taken(), kHidden) << "the earlier subscription was dropped: one application per value";
}

TEST_F(Banners, DisposingTheContainerHidesTheBanner) {
  StartAds();
  Want(true);
  Taken();
  game.container().Dispose();
  EXPECT_EQ(Taken(), kHidden);
  Want(true);
  EXPECT_EQ(Taken(), Calls{}) << "nothing is applied after Dispose";
}

}  // namespace
}  // namespace ads_test
