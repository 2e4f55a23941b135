// The second chance paid by a rewarded video: load requests 2 s (real time) after each cause,
// the accepted second-chance popup preparing a show, the show asked for once the advertisement
// menu has finished opening, and exactly one result for it, also when nothing can be shown.

#include "AdRulesTestSupport.hpp"

#include "gameplay/ads/Contracts/IWantToPrepareForShowRewardedStream.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/analytics/Contracts/IGetFirebaseRewardedTagInfoForAdService.hpp"

namespace ad_rules_test {
namespace {

using Popups::PopupClosingReason;
using Popups::PopupTransitionState;
using Source = RewardedAdSourceType;
using Result = AdinCube::AdinCubeRewardedResult<Source>;
using RT = AdinCube::AdinCubeRewardedResultType;
using sdk::AdEvent;

constexpr Source kSecondChance = Source::InGameRewardedSecondChance;

// The menu and the popup type are fixed, leaving the closing reason and the transition state as
// what the cases vary.
PopupState SecondChance(PopupClosingReason reason, PopupTransitionState state) {
  return PopupState(reason, state, Menu::InGameMenu, PopupType::InGameRewardedSecondChance);
}

class Rewarded : public AdRules {
 protected:
  rx::Observable<rx::Unit> FetchRequests() {
    return rx::Observable<rx::Unit>(Resolve<AdinCube::IWantToFetchRewardedStream>());
  }
  rx::Observable<Source> Prepared() {
    return rx::Observable<Source>(Resolve<Velmora::Scripts::Ad::IWantToPrepareForShowRewardedStream<Source>>());
  }
  rx::Observable<Source> Shows() {
    return rx::Observable<Source>(Resolve<AdinCube::IWantToShowRewardedStream<Source>>());
  }
  rx::Observable<Result> Results() {
    return rx::Observable<Result>(Resolve<AdinCube::IAdinCubeRewardedResultStream<Source>>());
  }
  // Sends the last two states of an accepted popup in their natural order. The second one prepares
  // the show; the first is there so that a rule reacting too early would count twice.
  void Accept() {
    popupStates.subject.OnNext(SecondChance(PopupClosingReason::Accept, PopupTransitionState::Closing));
    popupStates.subject.OnNext(SecondChance(PopupClosingReason::Accept, PopupTransitionState::Closed));
  }
  // The origin is read once, before the first state is sent, because the current menu is different
  // once the move is done.
  void AdvertisementMenuOpens() {
    const Menu from = menu.state.Value().Current;
    menu.Set(from, Menu::AdvertisementMenu, Transition::Closing);
    menu.Set(from, Menu::AdvertisementMenu, Transition::Opening);
    menu.Set(from, Menu::AdvertisementMenu, Transition::Done);
  }
};

// The checks at 1.9 s and, after another 0.2 s, at 2.1 s enclose the two-second delay from both
// sides, so a request that comes too early or too late fails.
TEST_F(Rewarded, LoadRequestsComeTwoRealSecondsAfterEachCauseOnceTheServiceHasStarted) {
  struct Cause {
    const char* name;
    std::function<void()> happen;
  };
  // Each action is a function, so nothing happens while the list is built; the loop decides when a
  // cause occurs and starts its wait from there.
  const std::vector<Cause> causes{
      {"completed", [this] { ads.Fire(AdEvent::RewardedCompleted); }},
      {"error", [this] { ads.Fire(AdEvent::RewardedError, "failed"); }},
      {"fetch error", [this] { ads.Fire(AdEvent::RewardedFetchError, "No fill"); }},
      {"hidden", [this] { ads.Fire(AdEvent::RewardedHidden); }},
      {"internet back", [this] { internet.available.SetValue(true); }},
  };
  Start();
  StreamRecorder<rx::Unit> requests(FetchRequests());
  // A failed fetch is a cause once the service runs. Waiting 3 s, longer than the delay, shows
  // that here it is ignored and not just late.
  ads.Fire(AdEvent::RewardedFetchError, "No fill");
  game.AdvanceRealTime(3.0);
  EXPECT_TRUE(requests.values.empty()) << "nothing before the service has started";

  game.runtime().time().SetTimeScale(0.0);  // real time: also while the game is paused
  // The connection is up before the service starts, so its current value counts as a cause next to
  // the start itself. That is why two requests are expected after the delay.
  internet.available.SetValue(true);
  StartAds();
  game.AdvanceRealTime(1.9);
  EXPECT_TRUE(requests.values.empty());
  game.AdvanceRealTime(0.2);
  EXPECT_EQ(requests.values.size(), 2u) << "the immediate request and the connection's current true";

  // The connection has to be down before the loop, otherwise setting it to true for the last cause
  // would be no change.
  internet.available.SetValue(false);
  for (const Cause& cause : causes) {
    SCOPED_TRACE(cause.name);
    // Drops the requests of earlier causes, so the count of 1 below belongs to this cause alone.
    requests.values.clear();
    cause.happen();
    game.AdvanceRealTime(1.9);
    EXPECT_TRUE(requests.values.empty());
    game.AdvanceRealTime(0.2);
    EXPECT_EQ(requests.values.size(), 1u);
    // Going offline is no cause of its own: the next round begins right after it and still expects
    // a single request.
    internet.available.SetValue(false);
  }
}

TEST_F(Rewarded, OnlyAnAcceptedSecondChanceThatHasClosedPreparesAShow) {
  struct Case {
    const char* name;
    PopupState state;
    bool prepares;
  };
  // The first case is the one that prepares a show. Each of the others differs from it in one
  // property, the state, the reason or the popup type, so a failure points to the condition that
  // is not checked.
  const std::vector<Case> cases{
      {"accepted, closed", SecondChance(PopupClosingReason::Accept, PopupTransitionState::Closed), true},
      {"accepted, closing", SecondChance(PopupClosingReason::Accept, PopupTransitionState::Closing), false},
      {"declined, closed", SecondChance(PopupClosingReason::Decline, PopupTransitionState::Closed), false},
      {"closed by its close button", SecondChance(PopupClosingReason::Close, PopupTransitionState::Closed), false},
      {"another popup accepted",
       PopupState(PopupClosingReason::Accept, PopupTransitionState::Closed, Menu::InGameMenu,
                  PopupType::ApplicationQuit),
       false},
  };
  Start();
  StreamRecorder<Source> prepared(Prepared());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepared.values.clear();
    popupStates.subject.OnNext(c.state);
    EXPECT_EQ(prepared.values, c.prepares ? std::vector<Source>{kSecondChance} : std::vector<Source>{});
  }
}

TEST_F(Rewarded, TheShowIsAskedForOnceTheAdvertisementMenuHasOpenedOncePerOpening) {
  Start();
  StreamRecorder<Source> shows(Shows());
  menu.MoveTo(Menu::InGameMenu);
  Accept();
  // Both accepts wait for the same opening. One show comes out of it, and the later opening below
  // shows that the second accept was not kept for it.
  Accept();  // a second accept before the menu has opened
  const Menu from = menu.state.Value().Current;
  // The closing state is skipped here, so the test can stop at opening and look before the menu is
  // done.
  menu.Set(from, Menu::AdvertisementMenu, Transition::Opening);
  EXPECT_TRUE(shows.values.empty()) << "not before the menu has finished opening";
  menu.Set(from, Menu::AdvertisementMenu, Transition::Done);
  EXPECT_EQ(shows.values, std::vector<Source>{kSecondChance}) << "one show, for the first";

  menu.MoveTo(Menu::InGameMenu);
  AdvertisementMenuOpens();
  EXPECT_EQ(shows.values.size(), 1u) << "the other accept was dropped";
  // The move to the game menu that follows must neither use up this accept nor discard it. The
  // count stays at 1 through that move and reaches 2 when the advertisement menu next opens.
  Accept();  // prepared while no advertisement menu opens: waits for the next one
  menu.MoveTo(Menu::InGameMenu);
  EXPECT_EQ(shows.values.size(), 1u);
  AdvertisementMenuOpens();
  EXPECT_EQ(shows.values.size(), 2u);
}

// Comparing the full list of results catches a missing answer as well as a second one. This
// matters most in the last case, where the service accepts the show and reports the error
// afterwards.
TEST_F(Rewarded, AShowTheServiceCannotCarryOutAnswersErrorOnce) {
  struct Case {
    const char* name;
    bool online;
    bool videoHeld;
    bool serviceFails;  // the service takes the show, then reports an error
  };
  // The offline case still holds a video and the second case is online, so each refusal has a
  // single reason.
  const std::vector<Case> cases{
      {"offline", false, true, false},
      {"no video held", true, false, false},
      {"the show fails", true, true, true},
  };
  Start();
  StartAds();
  menu.MoveTo(Menu::InGameMenu);
  StreamRecorder<Result> results(Results());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.values.clear();
    // The connection is held in two places, the stream the rules subscribe to and the runtime's
    // own reachability. Both are set to the same value so that the scene gets one consistent
    // answer whichever it asks.
    internet.available.SetValue(c.online);
    game.runtime().application().SetInternetReachableOverride(c.online);
    ads.SetRewardedReady(c.videoHeld);
    // Accepting comes before the menu opens because the opening is what releases a prepared show.
    Accept();
    AdvertisementMenuOpens();
    if (c.serviceFails) ads.Fire(AdEvent::RewardedError, "Another ad is on screen");
    // Frames are run before the check, which leaves room for a late answer and for an unwanted
    // second one.
    game.StepFrames(3);
    EXPECT_EQ(results.values, (std::vector<Result>{{kSecondChance, RT::Error}}));
    // Leaves the advertisement menu, so that the next case opens it afresh and its accept gets an
    // opening of its own.
    menu.MoveTo(Menu::InGameMenu);
  }
}

// The tag is the source's name in code, so renaming the source or its text changes what analytics
// receives.
TEST_F(Rewarded, TheAnalyticsTagOfTheSecondChanceIsItsName) {
  Start();
  EXPECT_EQ(Resolve<FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source>>().GetRewardedVideoTagFromSourceType(
                kSecondChance),
            "InGameRewardedSecondChance");
}

}  // namespace
}  // namespace ad_rules_test
