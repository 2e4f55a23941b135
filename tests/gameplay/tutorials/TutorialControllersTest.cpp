// The tutorial controllers on the real popup machine, driven by test requests: which closings
// store a mode's tutorial as completed, the page video's visibility and scale, and the page
// stopwatch. The game's time scale is 0 under a page, so everything here runs on real time;
// frames of 1/8 s keep the real clock exact.

#include "core/injection/AbstractController.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/text/EnumTraits.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "gameplay/tutorials/Installers/TutorialInstaller.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/VideoPlayer.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/ScreenFlowComponents.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupLayerStandIn.hpp"
#include "support/PreferenceStoresStandIn.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using json = nlohmann::json;
using Scripts::Popups::PopupType;
using Scripts::Tutorial::TutorialPopupHelper;
using Requests = testing_support::PopupRequestsStandIn<PopupType>;

// The value also fixes the traces below: the video's 0.2 s scale change is partway after one frame
// (0.125 s) and over after two (0.25 s). Times passed to StepTo are multiples of it, such as 13
// frames for 1.625 s, so a checked moment is hit exactly.
constexpr double kFrame = 0.125;
constexpr int32_t kInitialSeconds = 3;
// Differs from both 0 and 1, so a video that grew to a plain scale of one would fail. The scene
// and the expectations read the same constant, which allows exact comparison.
const glm::vec3 kAuthoredScale{0.8f, 0.8f, 1.0f};

// The game's follow-up pages: a page that has one and closes with Next opens it within the
// publication of its Closed state. Bound before the tutorials, as the game's popups are, so it
// hears each Closed first.
class FollowUpPages final : public Common::Injection::AbstractController {
 public:
  // The requests object resolves because Load binds it under its own type when follow-ups are
  // asked for; without that binding this controller could not be injected.
  void Inject(di::Injector& in) {
    in(popupController);
    in(requests);
  }

 protected:
  void InitializeController() override {
    Disposable.Add(rx::Observable<PopupState<PopupType>>(popupController->CurrentPopupState())
                       .Subscribe([this](const PopupState<PopupType>& state) {
                         // IsTutorialPopup comes first so that HasFollowUp is asked about tutorial
                         // pages alone. A page closed with Close or Back ends the chain here. With
                         // Next, Show runs inside this callback, so TutorialNormal1's Closed has
                         // already turned into TutorialNormal2's Opening when later subscribers
                         // are called.
                         if (state.TransitionState == PopupTransitionState::Closed &&
                             state.ClosingReason == PopupClosingReason::Next &&
                             TutorialPopupHelper::IsTutorialPopup(state.CustomInfo) &&
                             TutorialPopupHelper::HasFollowUp(state.CustomInfo))
                           requests->Show(TutorialPopupHelper::GetFollowUp(state.CustomInfo));
                       }));
  }

 private:
  ::Popups::IPopupController<PopupType>* popupController = nullptr;
  Requests* requests = nullptr;
};

// The popup layer's animated root and the two page parts the tutorials hold: a 400 x 200 video
// player authored at kAuthoredScale with a clip, and the stopwatch's text.
json Scene() {
  json video = {{"name", "Video"},
                {"transform", {{"scale", {kAuthoredScale.x, kAuthoredScale.y, kAuthoredScale.z}}}},
                {"components",
                 {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {400, 200}}}}},
                  {{"type", "VideoPlayer"}, {"bind", "TutorialPopup/VideoPlayer"}, {"fields", {{"clip", "Intro"}}}}}}};
  // The authored "-" is a text the stopwatch does not produce, so a test can tell an untouched
  // timer from one that was written to.
  json timer = {{"name", "Timer"},
                {"components",
                 {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 100}}}}},
                  {{"type", "Text"}, {"bind", "TutorialPopup/TimerText"}, {"fields", {{"text", "-"}}}}}}};
  json canvas = {{"name", "PopupCanvas"},
                 {"components",
                  {{{"type", "Canvas"}},
                   {{"type", "RectTransform"},
                    {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}}},
                 {"children", {video, timer}}};
  // The bind names given above are the identifiers the fixture resolves the player and the text
  // by; renaming one means changing both places.
  return {{"name", "TutorialPages"}, {"objects", {testing_support::PopupAnimationRootObject(), canvas}}};
}

// Loads the tutorial installer into a small scene and drives it through popup requests, then reads
// the popup state, the player's scale and visibility, and the timer text. A test calls Load first,
// since the accessors resolve from the loaded scene. Open and Close step frames until the popup
// machine settles, so real time passes inside them; a test that needs the moments in between calls
// popups.Show or popups.Hide itself and steps by hand.
class TutorialPages : public ::testing::Test {
 protected:
  // Component types are registered and the settings filled in before Load, because Load builds the
  // scene from those types and hands the settings to the container.
  TutorialPages() {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    ScreenFlow::RegisterComponents(game.components());
    settings.SpecialModes.TimedMode.InitialMaxSeconds = kInitialSeconds;
    // These three pages get a video. TutorialNormal3 is left as the settings default has it, and
    // the video test uses it as the page without one.
    for (auto* page :
         {&settings.TutorialPopups.Normal_1, &settings.TutorialPopups.Normal_2, &settings.TutorialPopups.Expert_1}) {
      page->UseVideo = true;
      page->VideoClip = "Intro";
    }
  }

  // Builds the container and the scene. The order inside matters: the follow-up controller is
  // bound ahead of TutorialInstaller so that it subscribes first, which is what lets page 2 open
  // before the video hears of page 1's Closed.
  void Load(bool withFollowUps = false) {
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this, withFollowUps](di::DiContainer& c) {
      c.BindInstance(menu, di::Interfaces<Transitions::ICurrentMenuStateController>{}, {.bindSelf = false});
      c.BindInstance(settings, di::Interfaces<>{}, {.bindSelf = true});
      stores.Bind(c);
      popups.Bind(c);
      if (withFollowUps) {
        c.BindInstance(popups, di::Interfaces<>{}, {.bindSelf = true});
        Common::Injection::ContainerExtensions::BindController<FollowUpPages>(c);
      }
      Scripts::Tutorial::TutorialInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow(Scene(), "tutorial pages", std::move(installers));
    // Set after loading and kept at 0 for the whole test, so anything that still moves or counts
    // must be using real time.
    game.runtime().time().SetTimeScale(0.0);
  }

  const PopupState<PopupType>& State() {
    return game.Resolve<::Popups::IPopupController<PopupType>>().CurrentPopupState().Value();
  }
  // The limit of 20 frames is 2.5 s of real time, well above the half second a page may take to
  // open, and makes a stuck popup fail instead of hanging the test.
  bool StepUntilState(PopupTransitionState state) {
    return game.StepUntil([&] { return State().TransitionState == state; }, 20);
  }
  // Expects Opening straight after Show, with no frame in between, so requests must be handled
  // synchronously. Opening then takes several frames: a test that measures from Opening has to
  // read Now() before calling this. A failed assertion returns from this helper, not from the
  // calling test.
  void Open(PopupType page) {
    popups.Show(page);
    ASSERT_EQ(State().TransitionState, PopupTransitionState::Opening) << Common::EnumName(page);
    ASSERT_TRUE(StepUntilState(PopupTransitionState::Opened)) << Common::EnumName(page);
  }
  void Close(PopupClosingReason reason) {
    popups.Hide(reason);
    ASSERT_EQ(State().TransitionState, PopupTransitionState::Closing);
    // Waits for Closing to end rather than for Closed. With follow-ups bound, Closed is replaced
    // by the next page's Opening within the same publication, so a check made between frames would
    // never see it.
    ASSERT_TRUE(game.StepUntil([&] { return State().TransitionState != PopupTransitionState::Closing; }, 20));
  }

  engine::VideoPlayer& Video() { return game.Resolve<engine::VideoPlayer>("TutorialPopup/VideoPlayer"); }
  engine::GameObject& Player() { return Video().gameObject(); }
  glm::vec3 Scale() { return Player().transform().LocalScale(); }
  engine::Text& Timer() { return game.Resolve<engine::Text>("TutorialPopup/TimerText"); }
  double Now() { return game.runtime().time().RealTime(); }
  // Steps until `seconds` of real time have passed since `since`.
  void StepTo(double since, double seconds) {
    while (Now() - since < seconds - 1e-9) game.StepFrames(1);
  }

  // Members are destroyed in reverse order, so game, declared last, goes first and the objects
  // bound into its container outlive it. Keep these above it.
  Scripts::Game::GameSpecificSettings settings;
  // The menu rests on InGameMenu with its transition done and no test here moves it, so popup
  // closings come from the requests alone.
  menu_test::MenuStateStandIn menu{Transitions::MenuState(
      Transitions::MenuType::SplashMenu, Transitions::MenuType::InGameMenu, Transitions::TransitionState::Done, false)};
  testing_support::PreferenceStoresStandIn stores;
  Requests popups;
  testing_support::GameHarness game{testing_support::GameHarnessOptions{.frameDeltaSeconds = kFrame}};
};

// ---- completion ----------------------------------------------------------------------------------

TEST_F(TutorialPages, ThePageClosedWithTheCloseButtonOrTheModesLastPageCompletesTheModesTutorial) {
  struct Case {
    const char* name;
    // The pair selects the mode: timed off is Normal whatever hoover says, timed and hoover
    // together are Expert, and timed without hoover is Hardcore.
    bool timed, hoover;
    PopupType popup;
    PopupClosingReason reason;
    std::vector<bool> completed;  // Normal, Expert, Hardcore
  };
  using R = PopupClosingReason;
  // Two rules meet here. Close completes the current mode from whichever of its pages is tried,
  // first, middle or later. Other reasons count on the mode's own last page: Next or Back on
  // TutorialNormal6 completes Normal, while Next on the same page in Expert mode stores nothing.
  const std::vector<Case> cases{
      {"Normal: Close on page 3", false, true, PopupType::TutorialNormal3, R::Close, {true, false, false}},
      {"Normal: Next on a middle page", false, true, PopupType::TutorialNormal2, R::Next, {false, false, false}},
      {"Normal: Accept on page 1", false, false, PopupType::TutorialNormal1, R::Accept, {false, false, false}},
      {"Normal: closed by a menu move",
       false,
       true,
       PopupType::TutorialNormal4,
       R::NotClosedByUser,
       {false, false, false}},
      {"Normal: Next on the last page", false, true, PopupType::TutorialNormal6, R::Next, {true, false, false}},
      {"Normal: Back on the last page", false, true, PopupType::TutorialNormal6, R::Back, {true, false, false}},
      {"Expert: Next on page 2, its last", true, true, PopupType::TutorialExpert2, R::Next, {false, true, false}},
      {"Expert: Next on page 1", true, true, PopupType::TutorialExpert1, R::Next, {false, false, false}},
      {"Expert: Close on page 1", true, true, PopupType::TutorialExpert1, R::Close, {false, true, false}},
      {"Expert: Normal's last page is not Expert's",
       true,
       true,
       PopupType::TutorialNormal6,
       R::Next,
       {false, false, false}},
      {"Hardcore: Next on page 3, its last", true, false, PopupType::TutorialHardCore3, R::Next, {false, false, true}},
      {"Hardcore: Close on page 2", true, false, PopupType::TutorialHardCore2, R::Close, {false, false, true}},
      {"not a page: consent closed", false, true, PopupType::GDPR, R::Close, {false, false, false}},
      {"not a page: quit declined", true, true, PopupType::ApplicationQuit, R::Decline, {false, false, false}},
  };
  // One scene serves all the cases, without follow-ups, so a page closed with Next stays Closed
  // and the next case starts from a settled popup.
  Load();
  auto& modes = stores.modes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stores outlive a case. Without this reset the completion stored by the first case would
    // show up in the second, which expects three times false.
    modes.normalTutorial.SetValue({false});
    modes.expertTutorial.SetValue({false});
    modes.hardCoreTutorial.SetValue({false});
    // The mode has to be in place before the page closes, as the closing is judged against the
    // mode then selected.
    modes.Set(c.timed, c.hoover);
    Open(c.popup);
    EXPECT_FALSE(modes.normalTutorial.Value().Completed || modes.expertTutorial.Value().Completed ||
                 modes.hardCoreTutorial.Value().Completed)
        << "nothing is stored while the page shows";
    Close(c.reason);
    ASSERT_EQ(State().TransitionState, PopupTransitionState::Closed);
    // All three modes are compared together, so storing the right mode and a wrong one as well
    // also fails.
    EXPECT_EQ((std::vector<bool>{modes.normalTutorial.Value().Completed, modes.expertTutorial.Value().Completed,
                                 modes.hardCoreTutorial.Value().Completed}),
              c.completed);
  }
}

// ---- the page video ------------------------------------------------------------------------------

TEST_F(TutorialPages, TheVideoShowsOnVideoPagesAndGrowsToItsAuthoredScaleOnceItIsPrepared) {
  Load();
  Open(PopupType::TutorialNormal1);  // a video page
  // The player was shrunk and shown at Opening and prepared itself while the page opened; the
  // first frame of the fully shown page starts its growth, which takes 0.2 s of real time.
  EXPECT_TRUE(Player().ActiveSelf());
  EXPECT_TRUE(Video().IsPrepared());
  // One frame is 0.125 s of the 0.2 s growth, so the scale lies strictly between 0 and the
  // authored value; the second frame passes 0.2 s and must land on the authored scale exactly.
  game.StepFrames(1);
  EXPECT_GT(Scale().x, 0.0f);
  EXPECT_LT(Scale().x, kAuthoredScale.x) << "growing";
  game.StepFrames(1);
  EXPECT_EQ(Scale(), kAuthoredScale);
  EXPECT_EQ(game.runtime().time().GameTime(), 0.0) << "the game's clock stood still";

  // Hide is called directly because Close would step past the frames in which the player shrinks.
  // The closing lasts longer than the shrinking, so the player reaches zero while still active.
  popups.Hide(PopupClosingReason::Next);
  game.StepFrames(1);
  EXPECT_GT(Scale().x, 0.0f);
  EXPECT_LT(Scale().x, kAuthoredScale.x) << "shrinking while the page closes";
  game.StepFrames(1);
  EXPECT_EQ(Scale(), glm::vec3(0.0f));
  EXPECT_TRUE(Player().ActiveSelf()) << "still closing";
  ASSERT_TRUE(StepUntilState(PopupTransitionState::Closed));
  EXPECT_FALSE(Player().ActiveSelf()) << "hidden once closed";

  // A page without a video keeps it hidden and small.
  popups.Show(PopupType::TutorialNormal3);
  // Read before any frame runs: a page without a video must not show the player even briefly at
  // Opening.
  EXPECT_FALSE(Player().ActiveSelf());
  EXPECT_EQ(Scale(), glm::vec3(0.0f));
  ASSERT_TRUE(StepUntilState(PopupTransitionState::Opened));
  // Four frames are 0.5 s, more than twice the growth time, so a growth started by mistake would
  // be visible by now.
  game.StepFrames(4);
  EXPECT_FALSE(Player().ActiveSelf());
  EXPECT_EQ(Scale(), glm::vec3(0.0f));
  Close(PopupClosingReason::Close);
}

TEST_F(TutorialPages, TheVideoWaitsForItsClipToBePrepared) {
  Load();
  Video().SetClip("");
  Open(PopupType::TutorialExpert1);
  EXPECT_TRUE(Player().ActiveSelf());
  // The page is fully open and 0.5 s pass, enough for a complete growth, so a scale still at zero
  // shows that being open is not sufficient.
  game.StepFrames(4);
  EXPECT_FALSE(Video().IsPrepared());
  EXPECT_EQ(Scale(), glm::vec3(0.0f)) << "no growth before the clip is prepared";

  Video().SetClip("Intro");
  game.StepFrames(1);  // prepares it
  EXPECT_TRUE(Video().IsPrepared());
  // Two frames after preparation give 0.25 s, enough for the 0.2 s growth. The page was open all
  // along, so the growth has to be triggered by the preparation and not just by the popup state.
  game.StepFrames(2);
  EXPECT_EQ(Scale(), kAuthoredScale);
}

TEST_F(TutorialPages, TheNextPageOpenedAsThePreviousClosesKeepsItsVideo) {
  Load(/*withFollowUps=*/true);
  Open(PopupType::TutorialNormal1);
  game.StepFrames(2);
  ASSERT_EQ(Scale(), kAuthoredScale);
  Close(PopupClosingReason::Next);
  // Page 2 opened within page 1's Closed, before the video heard of that Closed.
  ASSERT_EQ(State().CustomInfo, PopupType::TutorialNormal2);
  ASSERT_EQ(State().TransitionState, PopupTransitionState::Opening);
  // Had the video acted on page 1's late Closed without looking at the current page, the player
  // would be hidden here, and nothing later in page 2's opening would be sure to bring it back.
  EXPECT_TRUE(Player().ActiveSelf()) << "page 2 uses a video";
  EXPECT_EQ(Scale(), glm::vec3(0.0f));
  ASSERT_TRUE(StepUntilState(PopupTransitionState::Opened));
  game.StepFrames(2);
  EXPECT_TRUE(Player().ActiveSelf());
  EXPECT_EQ(Scale(), kAuthoredScale);
}

TEST_F(TutorialPages, OtherPopupsLeaveTheVideoAndTheStopwatchAlone) {
  Load();
  // A scale of 1 is neither the hidden 0 nor the authored 0.8, so a write in either direction
  // would be noticed.
  Player().transform().SetLocalScale(glm::vec3(1.0f));
  for (PopupType popup : {PopupType::GDPR, PopupType::InGameRewardedSecondChance, PopupType::LevelUp}) {
    SCOPED_TRACE(Common::EnumName(popup));
    Open(popup);
    // Three frames are 0.375 s, longer than a growth or a shrink takes.
    game.StepFrames(3);
    Close(PopupClosingReason::Close);
    EXPECT_TRUE(Player().ActiveSelf());
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    EXPECT_EQ(Timer().GetText(), "-");
  }
}

// ---- the stopwatch -------------------------------------------------------------------------------

TEST_F(TutorialPages, TheStopwatchCountsDownOnRealTimeFromTheInitialSecondsOnEachPage) {
  Load();
  // Taken right before Show with no frame between, so it equals the real time at Opening, from
  // which the stopwatch counts.
  const double opened = Now();
  popups.Show(PopupType::TutorialNormal1);
  EXPECT_EQ(Timer().GetText(), "3") << "the initial seconds at Opening";
  ASSERT_TRUE(StepUntilState(PopupTransitionState::Opened));
  // The first point below lies at 0.5 s. A slower opening would already have passed it, StepTo
  // would not step, and the text would be read too late.
  ASSERT_LE(Now() - opened, 0.5);

  // Seconds left, the nearest whole number with halves to even, never below 0.
  struct Point {
    double elapsed;
    const char* shown;
  };
  // The points must ascend, since StepTo cannot go back. The three halves pin the rounding: 2.5,
  // 1.5 and 0.5 left show 2, 2 and 0, where rounding halves up would show 3, 2 and 1.
  for (const Point& p : std::vector<Point>{
           {0.5, "2"},    // 2.5
           {0.625, "2"},  // 2.375
           {1.5, "2"},    // 1.5
           {1.625, "1"},  // 1.375
           {2.5, "0"},    // 0.5
           {3.0, "0"},
           {6.0, "0"},  // -3
       }) {
    StepTo(opened, p.elapsed);
    EXPECT_EQ(Timer().GetText(), p.shown) << p.elapsed << " s after the page opened";
  }
  EXPECT_EQ(game.runtime().time().GameTime(), 0.0) << "the game's clock stood still";

  popups.Hide(PopupClosingReason::Next);
  game.StepFrames(1);
  EXPECT_EQ(Timer().GetText(), "0") << "it stands still while the page closes";
  ASSERT_TRUE(StepUntilState(PopupTransitionState::Closed));
  // The reset happens at Closed, before another page is requested, so the next page does not start
  // by showing the old count.
  EXPECT_EQ(Timer().GetText(), "3") << "reset once closed";

  // The next page, a while later, counts from its own opening.
  game.AdvanceRealTime(1.0);
  const double next = Now();
  Open(PopupType::TutorialNormal2);
  // Still 3 after the opening animation, which therefore took less than 0.5 s: 0.375 s leaves
  // 2.625, shown as 3, while 0.5 s would leave 2.5, shown as 2.
  EXPECT_EQ(Timer().GetText(), "3");
  // 0.75 s leaves 2.25, shown as 2; 1.75 s below leaves 1.25, shown as 1.
  StepTo(next, 0.75);
  EXPECT_EQ(Timer().GetText(), "2");
  StepTo(next, 1.75);
  EXPECT_EQ(Timer().GetText(), "1");
}

TEST_F(TutorialPages, TheStopwatchWritesItsTextOnlyWhenTheSecondsChange) {
  Load();
  const double opened = Now();
  Open(PopupType::TutorialHardCore1);
  StepTo(opened, 0.5);
  ASSERT_EQ(Timer().GetText(), "2");
  // Overwriting the text from outside makes a repeated write of the same number visible, which
  // comparing "2" with "2" could not do.
  Timer().SetText("written elsewhere");
  // From 0.5 s to 1.5 s the time left runs from 2.5 to 1.5, and both ends round to 2, so eight
  // frames pass without a change. One more frame leaves 1.375, which rounds to 1 and replaces the
  // foreign text.
  StepTo(opened, 1.5);
  EXPECT_EQ(Timer().GetText(), "written elsewhere") << "still 2 seconds: nothing written";
  StepTo(opened, 1.625);
  EXPECT_EQ(Timer().GetText(), "1");
}

}  // namespace
}  // namespace Velmora
