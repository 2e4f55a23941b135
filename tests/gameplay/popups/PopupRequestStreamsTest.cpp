// The game's popup requests on the shipped popup layer with the real popup machine: which
// source opens which popup under which guard, why each button closes the open popup, and the
// follow-ups that open a popup as another one closes.

#include "support/StreamRecorder.hpp"
#include "support/VelmoraPopupLayer.hpp"

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using testing_support::VelmoraPopupLayer;
using Transitions::MenuType;
using Transitions::TransitionState;
using PopupType = Velmora::Scripts::Popups::PopupType;
using Show = ::Popups::WantToShowPopup<PopupType>;
using Hide = ::Popups::WantToHidePopup;
using State = VelmoraPopupLayer::State;

// Whether the tutorial pages are built: the page logic answers for the first Normal page.
bool TutorialPagesBuilt() {
  // Asks the page logic itself instead of a separate switch, so the cases that need the pages
  // start to run as soon as it recognises the first one.
  return Velmora::Scripts::Tutorial::TutorialPopupHelper::IsTutorialPopup(PopupType::TutorialNormal1);
}

// Opens `type` through its ordinary source and waits until it is fully shown.
void Open(VelmoraPopupLayer& layer, PopupType type) {
  // Some popups are asked for by a signal the test sends, others by clicking a real button. A type
  // without a case here fails, so a test for a new popup needs its source added first. The failure
  // and the assertions below return from this helper only; the calling test goes on.
  switch (type) {
    case PopupType::GDPR:
      layer.consent.Send();
      break;
    case PopupType::PrivacyPolicy:
      layer.Click("OptionsMenu/OpenPrivacyPolicyPopupButton");
      break;
    case PopupType::InGameRewardedSecondChance:
      layer.secondChance.Send();
      break;
    case PopupType::ApplicationQuit:
      layer.Click("SplashMenu/QuitApplicationButton");
      break;
    case PopupType::RateApplicationAfterEndGameRetry:
      // The flag is set before the click because the button asks for the rating only if it is due
      // at that moment.
      layer.rate.rateApplicationShouldBeShown.SetValue(true);
      layer.Click("EndGameMenu/RetryButton");
      break;
    case PopupType::SocialLoginError:
      layer.signInError.Send();
      break;
    case PopupType::TutorialNormal1:
      layer.Click("InGameMenu/TutorialButton");
      break;
    case PopupType::RewardedVideoUnavailable:
      // The notice has no source of its own: it follows an offer that was accepted while no video
      // is ready. So the offer is opened first, readiness is switched off, and Accept then leads
      // on to the notice.
      Open(layer, PopupType::InGameRewardedSecondChance);
      layer.rewarded.ready.SetValue(false);
      layer.Click("Popup/AcceptButton");
      break;
    default:
      FAIL() << "no source opens " << Common::EnumName(type);
  }
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  // The opened state alone does not tell which popup is shown, which matters where one popup leads
  // to another.
  ASSERT_EQ(layer.Popup().CustomInfo, type);
}

// Closes the open popup with `button` and waits until its closed state is published (a
// follow-up may be opening by then).
void CloseWith(VelmoraPopupLayer& layer, const std::string& button) {
  // The recorder receives the current state on subscribing, so this must be called with a popup
  // open: on a closed layer the replayed Closed would end the wait at once.
  testing_support::StreamRecorder<State> states(layer.game.Resolve<rx::IObservable<State>>());
  layer.Click(button);
  ASSERT_TRUE(layer.game.StepUntil(
      [&] {
        // Searches the recorded states instead of asking for the current one, because a follow-up
        // may already have replaced Closed by the time the condition is checked.
        for (const State& state : states.values)
          if (state.TransitionState == PopupTransitionState::Closed) return true;
        return false;
      },
      240));
}

// One row of the show table. `given` prepares the layer, `when` is the trigger under test, and the
// requests recorded during `when` must be exactly `request`. Storing functions lets a row mix
// plain functions, lambdas and the small factories below.
struct ShowCase {
  const char* name;
  std::function<void(VelmoraPopupLayer&)> given;  // before recording
  std::function<void(VelmoraPopupLayer&)> when;
  std::optional<PopupType> request;  // none: no show request
  bool needsTutorialPages = false;
};

// The preparation is called for each row, so a row without one needs a callable that does nothing;
// calling an empty std::function would throw.
void Nothing(VelmoraPopupLayer&) {}
void BackKey(VelmoraPopupLayer& layer) { layer.back.Send(); }
// Like the factories below, this returns a lambda that runs only after the factory has returned,
// so its arguments are captured by value.
auto Menu(MenuType current, TransitionState transition) {
  return [=](VelmoraPopupLayer& layer) { layer.menu.Set(MenuType::LoadingMenu, current, transition); };
}
// Captures the pointer and not the text, so the id has to outlive the row, as a string literal
// does.
auto ClickOn(const char* id) {
  return [=](VelmoraPopupLayer& layer) { layer.Click(id); };
}
// Both steps belong to the trigger, with the flag set first, so the same button can be tried with
// the rating due and not due.
auto RateDue(bool due, const char* id) {
  return [=](VelmoraPopupLayer& layer) {
    layer.rate.rateApplicationShouldBeShown.SetValue(due);
    layer.Click(id);
  };
}
// As a preparation this leaves the popup fully shown before recording begins, so the request that
// opened it is not counted.
auto Opened(PopupType type) {
  return [=](VelmoraPopupLayer& layer) { Open(layer, type); };
}

TEST(PopupShowSources, EachSourceAsksForItsPopupOnlyUnderItsGuard) {
  // Most sources appear with their guard met and again with it broken. The back key, for example,
  // asks to quit on the splash menu once its transition is done and no popup is in the way, and
  // stays silent while the menu opens, on another menu, or over a popup that is open or opening.
  const std::vector<ShowCase> cases = {
      {"consent request", Nothing, [](VelmoraPopupLayer& l) { l.consent.Send(); }, PopupType::GDPR},
      {"privacy button", Nothing, ClickOn("OptionsMenu/OpenPrivacyPolicyPopupButton"), PopupType::PrivacyPolicy},
      {"second chance", Nothing, [](VelmoraPopupLayer& l) { l.secondChance.Send(); },
       PopupType::InGameRewardedSecondChance},
      {"quit button", Nothing, ClickOn("SplashMenu/QuitApplicationButton"), PopupType::ApplicationQuit},
      {"back on the splash menu, done, no popup", Nothing, BackKey, PopupType::ApplicationQuit},
      {"back on the splash menu while it opens", Menu(MenuType::SplashMenu, TransitionState::Opening), BackKey,
       std::nullopt},
      {"back on the options menu", Menu(MenuType::OptionMenu, TransitionState::Done), BackKey, std::nullopt},
      {"back on the splash menu over an open popup", Opened(PopupType::PrivacyPolicy), BackKey, std::nullopt},
      {"back on the splash menu while a popup opens", [](VelmoraPopupLayer& l) { l.consent.Send(); }, BackKey,
       std::nullopt},
      {"second chance closed, no video ready", Opened(PopupType::InGameRewardedSecondChance),
       [](VelmoraPopupLayer& l) { CloseWith(l, "Popup/AcceptButton"); }, PopupType::RewardedVideoUnavailable},
      {"second chance declined", Opened(PopupType::InGameRewardedSecondChance),
       [](VelmoraPopupLayer& l) { CloseWith(l, "Popup/DeclineButton"); }, std::nullopt},
      {"second chance accepted with a video ready",
       [](VelmoraPopupLayer& l) {
         // Readiness is set before the offer opens, so Accept closes it as a real acceptance and
         // the notice about a missing video is not asked for.
         l.rewarded.ready.SetValue(true);
         Open(l, PopupType::InGameRewardedSecondChance);
       },
       [](VelmoraPopupLayer& l) { CloseWith(l, "Popup/AcceptButton"); }, std::nullopt},
      {"no-video notification continued", Opened(PopupType::RewardedVideoUnavailable),
       [](VelmoraPopupLayer& l) { CloseWith(l, "Popup/NextButton"); }, PopupType::InGameRewardedSecondChance},
      {"no-video notification closed with back", Opened(PopupType::RewardedVideoUnavailable),
       [](VelmoraPopupLayer& l) {
         // A second recorder beside the one for requests: this row also checks the order and the
         // reason of the states when the notice is left with the back key.
         testing_support::StreamRecorder<State> states(l.game.Resolve<rx::IObservable<State>>());
         l.back.Send();
         l.game.StepFrames(60);
         // The first entry is the state replayed on subscribing. The offer's Opening comes before
         // the notice's Closed because it is published from within that closing, which puts Closed
         // at index 3. Asserting the size first keeps that index valid.
         ASSERT_EQ(states.values.size(), 5u);  // Opened, Closing, the offer Opening, Closed, ...
         EXPECT_EQ(states.values[3], State(PopupClosingReason::Back, PopupTransitionState::Closed, MenuType::SplashMenu,
                                           PopupType::RewardedVideoUnavailable));
       },
       PopupType::InGameRewardedSecondChance},
      {"sign-in error notification closed", Opened(PopupType::SocialLoginError),
       [](VelmoraPopupLayer& l) { CloseWith(l, "Popup/CloseButton"); }, std::nullopt},
      {"retry, rate due", Nothing, RateDue(true, "EndGameMenu/RetryButton"),
       PopupType::RateApplicationAfterEndGameRetry},
      {"retry, rate not due", Nothing, RateDue(false, "EndGameMenu/RetryButton"), std::nullopt},
      {"next level, rate due", Nothing, RateDue(true, "EndGameMenu/NextLevelButton"),
       PopupType::RateApplicationAfterEndGameNext},
      {"next level, rate not due", Nothing, RateDue(false, "EndGameMenu/NextLevelButton"), std::nullopt},
      {"home, rate due", Nothing, RateDue(true, "EndGameMenu/HomeButton"),
       PopupType::RateApplicationAfterEndGameSplash},
      {"home, rate not due", Nothing, RateDue(false, "EndGameMenu/HomeButton"), std::nullopt},
      {"tutorial button, tutorial done", [](VelmoraPopupLayer& l) { l.stores.modes.normalTutorial.SetValue({true}); },
       ClickOn("InGameMenu/TutorialButton"), PopupType::TutorialNormal1, true},
      {"in-game menu done, tutorial done", [](VelmoraPopupLayer& l) { l.stores.modes.normalTutorial.SetValue({true}); },
       Menu(MenuType::InGameMenu, TransitionState::Done), std::nullopt},
      {"in-game menu opening, tutorial to do", Nothing, Menu(MenuType::InGameMenu, TransitionState::Opening),
       std::nullopt},
      {"in-game menu done, tutorial to do", Nothing, Menu(MenuType::InGameMenu, TransitionState::Done),
       PopupType::TutorialNormal1, true},
      {"first page closed with next", Opened(PopupType::TutorialNormal1),
       [](VelmoraPopupLayer& l) { CloseWith(l, "TutorialPopup/NextButton"); }, PopupType::TutorialNormal2, true},
      {"first page closed", Opened(PopupType::TutorialNormal1),
       [](VelmoraPopupLayer& l) { CloseWith(l, "TutorialPopup/CloseButton"); }, std::nullopt, true},
      {"sign-in error", Nothing, [](VelmoraPopupLayer& l) { l.signInError.Send(); }, PopupType::SocialLoginError},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves out this row alone; skipping the whole test would lose the rows that do not need the
    // pages.
    if (c.needsTutorialPages && !TutorialPagesBuilt()) continue;  // runs once the pages exist
    // A new layer for each row, since a popup, menu or flag left from the row before would change
    // what the guards see.
    VelmoraPopupLayer layer;
    c.given(layer);
    // Subscribed after the preparation and before the trigger, which limits the record to what the
    // trigger causes.
    testing_support::StreamRecorder<Show> shows(layer.game.Resolve<rx::IObservable<Show>>());
    c.when(layer);
    // Both branches compare the whole list, so a second request fails a row just as a missing or
    // wrong one does.
    if (c.request)
      EXPECT_EQ(shows.values, std::vector<Show>{Show(*c.request)});
    else
      EXPECT_EQ(shows.values, std::vector<Show>{});
  }
}

// One way to close a popup and the reason it must give. `videoReady` matters for the offer, where
// the same Accept button closes with Accept if a video is ready and with AcceptError if not.
struct HideCase {
  PopupType open;
  const char* button;  // nullptr: the back key
  PopupClosingReason reason;
  bool videoReady = false;
};

TEST(PopupHideSources, EachButtonOfTheOpenPopupClosesItForItsReason) {
  const std::vector<HideCase> cases = {
      {PopupType::ApplicationQuit, "Popup/AcceptButton", PopupClosingReason::Accept},
      {PopupType::InGameRewardedSecondChance, "Popup/AcceptButton", PopupClosingReason::Accept, true},
      {PopupType::InGameRewardedSecondChance, "Popup/AcceptButton", PopupClosingReason::AcceptError},
      {PopupType::ApplicationQuit, "Popup/DeclineButton", PopupClosingReason::Decline},
      {PopupType::RewardedVideoUnavailable, "Popup/NextButton", PopupClosingReason::Next},
      {PopupType::SocialLoginError, "Popup/NextButton", PopupClosingReason::Next},
      {PopupType::SocialLoginError, "Popup/CloseButton", PopupClosingReason::Close},
      {PopupType::RateApplicationAfterEndGameRetry, "RatePopup/NextButton", PopupClosingReason::Next},
      {PopupType::RateApplicationAfterEndGameRetry, "RatePopup/CloseButton", PopupClosingReason::Close},
      {PopupType::TutorialNormal1, "TutorialPopup/CloseButton", PopupClosingReason::Close},
      {PopupType::GDPR, "Popup/Gdpr/AcceptButton", PopupClosingReason::Accept},
      {PopupType::GDPR, "Popup/Gdpr/CloseButton", PopupClosingReason::Close},
      {PopupType::PrivacyPolicy, "Popup/PrivacyPolicy/CloseButton", PopupClosingReason::Close},
      {PopupType::GDPR, nullptr, PopupClosingReason::Back},
      {PopupType::ApplicationQuit, nullptr, PopupClosingReason::Back},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(std::string(Common::EnumName(c.open)) + " / " + (c.button ? c.button : "back key"));
    // Without the tutorial pages, Open could not bring up this popup, so the row is passed over.
    if (c.open == PopupType::TutorialNormal1 && !TutorialPagesBuilt()) continue;
    VelmoraPopupLayer layer;
    // Set before the popup opens, so that the button finds the readiness of this row when it is
    // clicked. The notice's own case in Open switches it off again.
    layer.rewarded.ready.SetValue(c.videoReady);
    Open(layer, c.open);
    // Recording starts with the popup fully shown, so the hide list holds just what the button or
    // the back key asks for.
    testing_support::StreamRecorder<Hide> hides(layer.game.Resolve<rx::IObservable<Hide>>());
    testing_support::StreamRecorder<State> states(layer.game.Resolve<rx::IObservable<State>>());
    if (c.button)
      layer.Click(c.button);
    else
      layer.back.Send();
    // Checked before any frame is stepped: the request is sent as part of the click or key press,
    // and not when the closing animation ends.
    EXPECT_EQ(hides.values, std::vector<Hide>{Hide(c.reason)});
    // Gives the closing time to finish. A follow-up may open meanwhile, which is why the published
    // states are searched below and not the current one.
    layer.game.StepFrames(60);
    // The first closed state published is that of the popup just closed, with the reason.
    for (const State& state : states.values)
      if (state.TransitionState == PopupTransitionState::Closed) {
        // The closed state still names the popup that was closed, along with the reason and the
        // menu beneath it, and the follow-ups depend on both popup and reason.
        EXPECT_EQ(state, State(c.reason, PopupTransitionState::Closed, MenuType::SplashMenu, c.open));
        break;
      }
  }
}

TEST(PopupHideSources, TheLevelUpNextButtonAsksToCloseWithNext) {
  // No source opens the level-up popup; its button is shown by hand here.
  VelmoraPopupLayer layer;
  // The canvas and the content root both start switched off, and a button under either would not
  // take the click.
  layer.game.Resolve<engine::Canvas>("Popup/Canvas").SetEnabled(true);
  layer.game.Resolve<engine::GameObject>("Popup/LevelUp/Root").SetActive(true);
  testing_support::StreamRecorder<Hide> hides(layer.game.Resolve<rx::IObservable<Hide>>());
  layer.Click("Popup/LevelUp/NextButton");
  EXPECT_EQ(hides.values, std::vector<Hide>{Hide(PopupClosingReason::Next)});
  // The request is made although the machine has no popup to close, and it leaves the closed state
  // as it was.
  EXPECT_EQ(layer.Popup().TransitionState, PopupTransitionState::Closed) << "nothing was open to close";
}

TEST(PopupHideSources, AButtonOrTheBackKeyDoesNothingWhileThePopupAnimates) {
  VelmoraPopupLayer layer;
  layer.Click("SplashMenu/QuitApplicationButton");
  // Asserted without stepping a frame: the click starts the opening at once, so the key press
  // below falls within the animation.
  ASSERT_EQ(layer.Popup().TransitionState, PopupTransitionState::Opening);
  testing_support::StreamRecorder<Hide> hides(layer.game.Resolve<rx::IObservable<Hide>>());
  layer.back.Send();
  EXPECT_EQ(hides.values, std::vector<Hide>{}) << "the back key closes only a fully shown popup";
  // The early key press did not stop or reverse the opening either; the popup still arrives at
  // fully shown.
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
}

// ---- follow-ups ----

// The states published from now on, and whether the layer was drawn at every frame end.
struct LayerWatch {
  // Subscribing replays the current state, so the record begins with the popup that is already
  // open. The watch keeps a reference to the layer's camera and must not outlive the layer.
  explicit LayerWatch(VelmoraPopupLayer& layer)
      : states(layer.game.Resolve<rx::IObservable<State>>()),
        camera(layer.game.Resolve<engine::Camera>("Popup/Camera")) {}
  // Keeps the popup and its transition and drops the reason and the menu, so an expected sequence
  // can be written as plain pairs.
  std::vector<std::pair<PopupType, PopupTransitionState>> Steps() const {
    std::vector<std::pair<PopupType, PopupTransitionState>> steps;
    for (const State& s : states.values) steps.emplace_back(s.CustomInfo, s.TransitionState);
    return steps;
  }
  testing_support::StreamRecorder<State> states;
  engine::Camera& camera;
};

// Walks the loop from offer to notice, back to the offer and out, then compares the whole sequence
// of published states at the end.
TEST(PopupFollowUps, SecondChanceWithoutVideoGoesToTheNoticeAndBackUntilAVideoIsReady) {
  VelmoraPopupLayer layer;
  Open(layer, PopupType::InGameRewardedSecondChance);
  LayerWatch watch(layer);

  layer.Click("Popup/AcceptButton");  // no video ready
  bool drawnThroughout = true;
  ASSERT_TRUE(layer.game.StepUntil(
      [&] {
        // The condition is evaluated again and again while stepping, and the flag never recovers
        // once false. A moment with the camera off between the two popups would therefore be
        // caught, even though both ends of the wait look right.
        drawnThroughout = drawnThroughout && watch.camera.Enabled();
        return layer.Popup().CustomInfo == PopupType::RewardedVideoUnavailable &&
               layer.Popup().TransitionState == PopupTransitionState::Opened;
      },
      240));
  EXPECT_TRUE(drawnThroughout) << "the notice opens in the same step as the offer closes";
  // The two popups use different content roots on one layer, so the follow-up has to hide the
  // offer's root as well as show its own.
  EXPECT_TRUE(layer.Active("Popup/Notification/Root"));
  EXPECT_FALSE(layer.Active("Popup/Choice/Root"));

  // There is still no video, yet leaving the notice with Next brings back the offer so the player
  // can try again.
  CloseWith(layer, "Popup/NextButton");  // the notice closes: the offer again
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  EXPECT_EQ(layer.Popup().CustomInfo, PopupType::InGameRewardedSecondChance);

  // Now a video is ready, so the same Accept button closes with Accept instead of AcceptError, and
  // the loop ends.
  layer.rewarded.ready.SetValue(true);
  CloseWith(layer, "Popup/AcceptButton");
  // Stepping on gives an unwanted follow-up time to appear before the final state is checked.
  layer.game.StepFrames(30);
  EXPECT_EQ(layer.Popup(), State(PopupClosingReason::Accept, PopupTransitionState::Closed, MenuType::SplashMenu,
                                 PopupType::InGameRewardedSecondChance))
      << "an accepted offer with a video opens nothing more";

  // As a subscriber after the popups' own sees it: each follow-up opens inside the publication
  // of the closed state that asks for it, so its Opening arrives first.
  using P = PopupType;
  using T = PopupTransitionState;
  // The initial Opened is the replayed state. Then each hand-over reads Closing, Opening of the
  // next popup, Closed of the old one, Opened of the next. Only the last Closing is followed
  // directly by its own Closed.
  const std::vector<std::pair<P, T>> expected = {
      {P::InGameRewardedSecondChance, T::Opened},  {P::InGameRewardedSecondChance, T::Closing},
      {P::RewardedVideoUnavailable, T::Opening},   {P::InGameRewardedSecondChance, T::Closed},
      {P::RewardedVideoUnavailable, T::Opened},    {P::RewardedVideoUnavailable, T::Closing},
      {P::InGameRewardedSecondChance, T::Opening}, {P::RewardedVideoUnavailable, T::Closed},
      {P::InGameRewardedSecondChance, T::Opened},  {P::InGameRewardedSecondChance, T::Closing},
      {P::InGameRewardedSecondChance, T::Closed},
  };
  EXPECT_EQ(watch.Steps(), expected);
}

TEST(PopupFollowUps, ClosingWithoutAFollowUpLeavesTheLayerClosed) {
  struct Case {
    PopupType open;
    const char* button;
  };
  // The offer appears here with Decline: it leads on to the notice when it is accepted without a
  // video, not whenever it closes.
  for (const Case& c : std::vector<Case>{{PopupType::ApplicationQuit, "Popup/DeclineButton"},
                                         {PopupType::InGameRewardedSecondChance, "Popup/DeclineButton"},
                                         {PopupType::SocialLoginError, "Popup/CloseButton"},
                                         {PopupType::RateApplicationAfterEndGameRetry, "RatePopup/CloseButton"},
                                         {PopupType::PrivacyPolicy, "Popup/PrivacyPolicy/CloseButton"}}) {
    SCOPED_TRACE(Common::EnumName(c.open));
    VelmoraPopupLayer layer;
    Open(layer, c.open);
    CloseWith(layer, c.button);
    // CloseWith returns as soon as Closed has been published, so these frames are what would let a
    // follow-up show itself.
    layer.game.StepFrames(30);
    EXPECT_EQ(layer.Popup().TransitionState, PopupTransitionState::Closed);
    // The closed state keeps the type of the last popup. Another type here would mean that
    // something had opened in between, even if it had closed again.
    EXPECT_EQ(layer.Popup().CustomInfo, c.open);
    // Canvas and camera are both checked, since a closed layer must neither take clicks nor be
    // drawn.
    EXPECT_FALSE(layer.game.Resolve<engine::Canvas>("Popup/Canvas").Enabled());
    EXPECT_FALSE(layer.game.Resolve<engine::Camera>("Popup/Camera").Enabled());
  }
}

TEST(PopupFollowUps, TutorialPagesFollowEachOtherOnNextAndStopAtTheLastOrOnClose) {
  if (!TutorialPagesBuilt()) GTEST_SKIP() << "the tutorial pages are not built yet";
  VelmoraPopupLayer layer;
  // Arriving in the game with the tutorial still to do opens the first page without a click.
  layer.menu.Set(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done);
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  const std::vector<PopupType> pages = {PopupType::TutorialNormal1, PopupType::TutorialNormal2,
                                        PopupType::TutorialNormal3, PopupType::TutorialNormal4,
                                        PopupType::TutorialNormal5, PopupType::TutorialNormal6};
  for (PopupType page : pages) {
    SCOPED_TRACE(Common::EnumName(page));
    // CloseWith may return while the following page is still opening, so each round waits for it
    // here. In the first round the page is already open and the wait ends at once.
    ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
    EXPECT_EQ(layer.Popup().CustomInfo, page);
    CloseWith(layer, "TutorialPopup/NextButton");
  }
  // Closing the sixth page with Next leaves the layer closed; the frames give a seventh request
  // time to show up if there were one.
  layer.game.StepFrames(30);
  EXPECT_EQ(layer.Popup().TransitionState, PopupTransitionState::Closed) << "the last page has no follow-up";

  // The button starts again at the first page and not where the run above ended: one Next from
  // here leads to the second page.
  layer.Click("InGameMenu/TutorialButton");
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  CloseWith(layer, "TutorialPopup/NextButton");
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  EXPECT_EQ(layer.Popup().CustomInfo, PopupType::TutorialNormal2);
  // Closing from a middle page shows that the reason decides: the second page has a successor, but
  // Close does not open it.
  CloseWith(layer, "TutorialPopup/CloseButton");
  layer.game.StepFrames(30);
  EXPECT_EQ(layer.Popup().TransitionState, PopupTransitionState::Closed) << "Close opens no follow-up";
}

}  // namespace
