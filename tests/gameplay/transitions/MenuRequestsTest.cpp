// The game's menu requests: which event asks for which menu, under which guard (menu state,
// popup state and the rate prompt's due flag, all read when the event fires), and with which
// interstitial key. The real request streams run in a scene with real buttons; the menu state,
// the popup state, the rate flag and every other source are stand-ins the test drives, and the
// interstitial gate records each question with the game's in-code key defaults.

#include "core/configuration/Models/LevelConfiguration.hpp"
#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/rate_application/Controllers/RateApplicationPopupShouldBeShownController.hpp"
#include "gameplay/transitions/Installers/VelmoraTransitionInstaller.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"
#include "services/velmora_remote_config/Services/RemoteConfigDefaultValuesService.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MenuStateStandIn.hpp"
#include "support/PopupStateStandIn.hpp"
#include "support/RecordingInterstitialGate.hpp"
#include "support/StreamRecorder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Ad = Velmora::Scripts::Ad;
namespace RateApplication = Velmora::Scripts::RateApplication;
namespace RemoteConfig = Velmora::Scripts::RemoteConfig;
using Common::Injection::ContainerExtensions;
using Configuration::GameLevelConfigData;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using testing_support::LambdaInstaller;
using testing_support::StreamRecorder;
using testing_support::SubjectStandIn;
using ::Transitions::MenuState;
using ::Transitions::WantToDisplayMenuParameters;
using ::Transitions::WantToQuitApplicationSignal;
using Velmora::Scripts::Popups::PopupType;
using K = RemoteConfig::RemoteConfigKeys;
using M = ::Transitions::MenuType;
using T = ::Transitions::TransitionState;
using Reason = PopupClosingReason;
using Rewarded = AdinCube::AdinCubeRewardedResult<Ad::RewardedAdSourceType>;
using RewardedType = AdinCube::AdinCubeRewardedResultType;
using Level = Configuration::LevelConfigurationPtr<GameLevelConfigData>;

// Every button a menu request listens to, each bound under its identifier.
const std::vector<std::string> kMenuRequestButtons = {
    "InGameMenu/HomeButton",       "EndGameMenu/HomeButton",  "OptionsMenu/HomeButton",
    "LevelMenu/HomeButton",        "PauseMenu/HomeButton",    "SplashMenu/LevelMenuButton",
    "SplashMenu/OptionMenuButton", "SplashMenu/PlayButton",   "Splash/TimedModeButton",
    "Splash/HardCoreModeButton",   "EndGameMenu/RetryButton", "EndGameMenu/NextLevelButton",
    "PauseMenu/RetryButton",       "PauseMenu/ResumeButton",  "InGameMenu/PauseButton"};

// What fires: a click, the back key, the end of start-up, a popup state, a rewarded result,
// a selected level, the end of a game, or a rewarded video about to be shown.
struct Event {
  // RunTable feeds these kinds through both Fire, which drives the matching source, and ToString,
  // which names the failing row. A new kind needs a branch in each of the two switches.
  enum class Kind { Click, Back, LoadingCompleted, Popup, RewardedResult, SelectedLevel, EndOfGame, PrepareRewarded };
  Kind kind;
  // Read for Click alone. The fields from here down each serve one kind of event, and their
  // defaults fill in whatever a factory leaves out.
  std::string button;
  PopupType popup = PopupType::LevelUp;
  Reason reason = Reason::NotClosedByUser;
  PopupTransitionState transition = PopupTransitionState::Closed;
  // Kept last, so the factories that list their fields in order can stop before it.
  RewardedType result = RewardedType::Completed;

  // Builds the trace text that RunTable shows when an expectation fails. A Closed popup row reads
  // as popup, transition and then reason, which is neither the order of the fields nor the order
  // used by popups.Set.
  std::string ToString() const {
    switch (kind) {
      case Kind::Click:
        return "click " + button;
      case Kind::Back:
        return "back";
      case Kind::LoadingCompleted:
        return "start-up completed";
      case Kind::Popup:
        return "popup " + Common::EnumName(popup) + " " + Common::EnumName(transition) + " " + Common::EnumName(reason);
      case Kind::RewardedResult:
        return "rewarded " + Common::EnumName(result);
      case Kind::SelectedLevel:
        return "selected level";
      case Kind::EndOfGame:
        return "end of game";
      case Kind::PrepareRewarded:
        return "rewarded about to show";
    }
    return "?";
  }
};

// The factories below use positional aggregate initialisation, so reordering the fields of Event
// changes what they build. PopupType and the closing reason are distinct types, but a mix-up
// between two fields of the same type would go unnoticed.
Event Click(std::string button) { return {Event::Kind::Click, std::move(button)}; }
Event Back() { return {Event::Kind::Back, ""}; }
Event LoadingCompleted() { return {Event::Kind::LoadingCompleted, ""}; }
Event Popup(PopupType popup, PopupTransitionState transition, Reason reason) {
  // The arguments arrive as popup, transition, reason, but Event declares popup, reason,
  // transition, hence the swapped order here.
  return {Event::Kind::Popup, "", popup, reason, transition};
}
Event Closed(PopupType popup, Reason reason) { return Popup(popup, PopupTransitionState::Closed, reason); }
Event RewardedResult(RewardedType result) {
  // The result is assigned by name because it is the last field. A positional list would have to
  // spell out the popup, reason and transition defaults that come before it.
  Event e{Event::Kind::RewardedResult, ""};
  e.result = result;
  return e;
}
Event SelectedLevel() { return {Event::Kind::SelectedLevel, ""}; }
Event EndOfGame() { return {Event::Kind::EndOfGame, ""}; }
Event PrepareRewarded() { return {Event::Kind::PrepareRewarded, ""}; }

// Whether a popup is shown when the event fires: none, or one fully shown.
enum class PopupBefore { Closed, Opened };

// The tables fill this struct by position, so the field order is part of every row. gateAnswer
// comes last because most rows want the default yes and can leave it off.
struct Case {
  Event event;
  M menu;  // Current when the event fires
  T transition = T::Done;
  PopupBefore popup = PopupBefore::Closed;
  bool rateDue = false;
  // Expected: the requests of every stream ("InGameMenu+ad": with the interstitial flag), the
  // keys the gate was asked with, and the attempts it counted.
  std::string requests;
  // Keys are joined by single spaces in the order they were asked. A question is recorded even
  // when its key is switched off, so a row can expect a key here together with zero attempts.
  std::string asked;
  // An attempt is a question whose key was on. The end of start-up asks its key and counts 0,
  // while Home on the in-game menu asks its key and counts 1.
  int attempts = 0;
  // With false, a counted attempt is still counted but the request comes without "+ad". The
  // end-game Retry rows show both outcomes: "InGameMenu+ad" with 1 attempt, and "InGameMenu" also
  // with 1 attempt.
  bool gateAnswer = true;  // what the gate's spacing rules answer to a counted attempt
};

// Turns a key constant into the std::string that the Case fields and the recorded questions are
// compared as.
std::string Key(std::string_view key) { return std::string(key); }

class MenuRequests : public ::testing::Test {
 protected:
  // Done in the constructor so that the UI component types are registered before either Start or
  // LoadScene builds the button scene from its JSON description.
  MenuRequests() { engine::RegisterUiComponents(game.components()); }

  void BindSources(di::DiContainer& c) {
    // One object serves both contracts, so a guard that reads the current menu and a stream that
    // follows it see the same state.
    c.BindInstance(
        menu, di::Interfaces<::Transitions::ICurrentMenuStateController, ::Transitions::ICurrentMenuStateStream>{});
    c.BindInstance(back, di::Interfaces<::Transitions::IWantToBackStream>{});
    c.BindInstance(loadingCompleted, di::Interfaces<Loading::ILoadingCompletedStream>{});
    c.BindInstance(popups, testing_support::PopupStateStandIn<PopupType>::Contracts{});
    // The gate answers for the interstitial flag and keeps a record of the keys it was asked with,
    // which Asked and the attempt counts are read from.
    c.BindInstance(gate, di::Interfaces<Ad::IInterstitialAllowedService>{});
    // The rate flag's owner is made here and only its flag is used, so it is not injected.
    c.BindGetter<RateApplication::RateApplicationPopupShouldBeShownController>([this]() -> auto& { return rate; });
    c.BindInstance(rewardedResults,
                   di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>>{});
    c.BindInstance(endOfGame, di::Interfaces<::Transitions::IEndGameTriggerStream>{});
    c.BindInstance(prepareRewarded,
                   di::Interfaces<Ad::IWantToPrepareForShowRewardedStream<Ad::RewardedAdSourceType>>{});
  }

  // The request streams with a selected-level source the test drives (the game's own never
  // emits), bound in the installer's order.
  void Start() {
    // A test calls Start once, before any Arrange or Fire. The recorders that Requests reads exist
    // only after the scene has been loaded.
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) {
      BindSources(c);
      // This binding is why a SelectedLevel event can reach the in-game stream. It stays out of
      // BindSources because the installer test needs that slot for the game's own silent stream.
      c.BindInstance(selectedLevel,
                     di::Interfaces<::Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData>>{});
      using namespace Velmora::Scripts::Transitions;
      // These eight streams are the code under test. Seven carry menu parameters, and the last one
      // carries the quit signal, which is why it is recorded separately.
      ContainerExtensions::BindStream<WantToDisplaySplashMenuStream>(c);
      ContainerExtensions::BindStream<WantToDisplayLevelMenuStream>(c);
      ContainerExtensions::BindStream<WantToDisplayOptionMenuStream>(c);
      ContainerExtensions::BindStream<WantToDisplayInGameMenuStream<Ad::RewardedAdSourceType, GameLevelConfigData>>(c);
      ContainerExtensions::BindStream<WantToDisplayPauseMenuStream>(c);
      ContainerExtensions::BindStream<WantToDisplayEndGameMenuStream>(c);
      ContainerExtensions::BindStream<WantToDisplayAdvertisementMenuStream>(c);
      ContainerExtensions::BindStream<WantToQuitApplicationStream>(c);
    }));
    // Ownership of the installers passes to LoadScene, which also attaches the recorders.
    LoadScene(std::move(installers));
  }

  // Builds a scene with one button per identifier in kMenuRequestButtons, installs the bindings,
  // then subscribes a recorder to each request stream. The order matters: Record resolves
  // contracts from the container, which has its bindings only once the scene is loaded.
  void LoadScene(std::vector<std::unique_ptr<di::Installer>> installers) {
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "MenuRequests"},
                                              {"objects", testing_support::ButtonCanvasObjects(
                                                              "MenuButtons", kMenuRequestButtons, -850.0f, 115.0f)}},
                               "menu requests test scene", std::move(installers));
    // The order of these calls is the order in which Requests prints, whatever the order of
    // events. Moving one of them breaks every expectation that holds more than one request, such
    // as "OptionMenu InGameMenu EndGameMenu" after clicks on Play and then Options.
    Record<::Transitions::IWantToDisplaySplashMenuStream>("SplashMenu");
    Record<::Transitions::IWantToDisplayLevelMenuStream>("LevelMenu");
    Record<::Transitions::IWantToDisplayOptionMenuStream>("OptionMenu");
    Record<::Transitions::IWantToDisplayInGameMenuStream>("InGameMenu");
    Record<::Transitions::IWantToDisplayPauseMenuStream>("PauseMenu");
    Record<::Transitions::IWantToDisplayEndGameMenuStream>("EndGameMenu");
    Record<::Transitions::IWantToDisplayAdvertisementMenuStream>("AdvertisementMenu");
    // The quit signal has its own payload type, so it cannot share the vector of menu recorders.
    // It is resolved through its observable and not through a stream contract.
    quits = std::make_unique<StreamRecorder<WantToQuitApplicationSignal>>(
        game.Resolve<rx::IObservable<WantToQuitApplicationSignal>>());
  }

  // Subscribes to the stream bound under Contract and files what it emits under a label of the
  // test's choosing. The label is what appears in the expected strings; nothing ties it to the
  // contract except the call in LoadScene.
  template <typename Contract>
  void Record(std::string name) {
    // The recorder lives on the heap, so its address stays the same when the vector grows and
    // moves its elements.
    requests.push_back(
        {std::move(name), std::make_unique<StreamRecorder<WantToDisplayMenuParameters>>(game.Resolve<Contract>())});
  }

  // Turns an Event into a push on its source. It has to return void because ASSERT_TRUE is used
  // inside; a failed assertion leaves Fire only, and the caller goes on to its own comparisons.
  void Fire(const Event& e) {
    switch (e.kind) {
      case Event::Kind::Click:
        // A misspelt or missing identifier fails here with its name. Without the check, rows that
        // expect no request would pass although nothing had been clicked.
        ASSERT_TRUE(engine::ClickButtonByIdentifier(game.runtime(), e.button)) << e.button;
        // The click goes through the scene, so one frame is run before the results are read. The
        // other events are pushed straight into a subject or state and need no frame.
        game.StepFrames(1);
        break;
      case Event::Kind::Back:
        back.subject.OnNext(rx::Unit{});
        break;
      case Event::Kind::LoadingCompleted:
        loadingCompleted.subject.OnNext(rx::Unit{});
        break;
      case Event::Kind::Popup:
        // The popup is reported over the menu that Arrange made current, so the popup state and
        // the menu state agree on where the player is.
        popups.Set(e.reason, e.transition, e.popup, menu.state.Value().Current);
        break;
      // The braces give the local result a scope of its own; C++ forbids jumping past its
      // initialisation to a later case label. Only the result type is filled in, as the rows vary
      // nothing else.
      case Event::Kind::RewardedResult: {
        Rewarded result;
        result.ResultType = e.result;
        rewardedResults.subject.OnNext(result);
        break;
      }
      case Event::Kind::SelectedLevel:
        // Level is a pointer type and null is enough: the rows expect the in-game request on the
        // emission alone, whichever level comes with it.
        selectedLevel.subject.OnNext(nullptr);
        break;
      case Event::Kind::EndOfGame:
        endOfGame.subject.OnNext(rx::Unit{});
        break;
      case Event::Kind::PrepareRewarded:
        // One ad source stands for all of them here; the rows check that the emission asks for the
        // advertisement menu and nothing about the source.
        prepareRewarded.subject.OnNext(Ad::RewardedAdSourceType::InGameRewardedSecondChance);
        break;
    }
  }

  // Sets the scene's state, forgets what was seen, then fires the event.
  void Arrange(M current, T transition, PopupBefore popup, bool rateDue) {
    // Only the current menu and the transition vary between cases. The first argument is
    // LoadingMenu throughout, the same as in the fixture's initial state.
    menu.state.SetValue(MenuState(M::LoadingMenu, current, transition, false));
    // The popup state is written in both branches because it outlives a row: a prompt left open or
    // closed by the previous case would otherwise decide this one. LevelUp serves as the open
    // popup because no menu request is tied to it, so what a row sees comes from a popup being
    // open and not from its type.
    if (popup == PopupBefore::Closed)
      popups.state.SetValue({});
    else
      popups.Set(Reason::NotClosedByUser, PopupTransitionState::Opened, PopupType::LevelUp, current);
    // The container hands out this same object by reference, so the new value is what the button
    // guards read on the next click.
    rate.rateApplicationShouldBeShown.SetValue(rateDue);
    // Has to come last. Writing the menu, popup and rate states notifies whoever follows them, and
    // whatever that sets off must not be counted as a result of the event.
    Forget();
  }
  // Clears what was recorded but leaves the menu, popup and rate states alone, so a test can start
  // a second round of events in the same situation.
  void Forget() {
    for (auto& [name, recorder] : requests) recorder->values.clear();
    quits->values.clear();
    // Drops the questions and attempts. Keys switched on through SetKey survive, which
    // SourcesWithoutAKeyNeverAskTheGate depends on: it sets them once, before a table that clears
    // the gate for every row.
    gate.Clear();
  }

  // Every request made since Forget, stream by stream in the menu machine's order.
  std::string Requests() const {
    // Joins the labels with single spaces and adds "+ad" where the request carries the
    // interstitial flag. Two Home clicks and one Retry that all pass the gate give "SplashMenu+ad
    // SplashMenu+ad InGameMenu+ad", even if Retry was clicked first.
    std::string seen;
    for (const auto& [name, recorder] : requests)
      for (const WantToDisplayMenuParameters& p : recorder->values)
        seen += (seen.empty() ? "" : " ") + name + (p.WantToDisplayInterstitial ? "+ad" : "");
    // Quit signals come after all menu requests. The explicit std::string is needed because two
    // character pointers cannot be added.
    for (std::size_t i = 0; i < quits->values.size(); ++i) seen += (seen.empty() ? "" : " ") + std::string("Quit");
    return seen;
  }
  // Returns every key put to the gate since Forget, whether or not it counted as an attempt. An
  // empty string therefore means that no question was asked at all, which is stronger than zero
  // attempts.
  std::string Asked() const {
    std::string asked;
    for (const std::string& key : gate.questions) asked += (asked.empty() ? "" : " ") + key;
    return asked;
  }

  // Runs each row in the same scene with the same streams, so a row's isolation rests entirely on
  // Arrange. The checks are EXPECTs, which lets the remaining rows run after a failure, and the
  // trace tells which row it was.
  void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.event.ToString() + " on " + Common::EnumName(c.menu) + " " + Common::EnumName(c.transition) +
                   (c.popup == PopupBefore::Opened ? ", a popup open" : "") + (c.rateDue ? ", rate prompt due" : ""));
      Arrange(c.menu, c.transition, c.popup, c.rateDue);
      // Set for each row so that a false from one row does not carry over to the next. It has to
      // be in place before Fire, because the gate is asked while the event is being handled.
      gate.answer = c.gateAnswer;
      Fire(c.event);
      EXPECT_EQ(Requests(), c.requests);
      EXPECT_EQ(Asked(), c.asked);
      // Compared as int because the expected count is an int; a direct comparison with size()
      // would mix signed and unsigned.
      EXPECT_EQ(static_cast<int>(gate.attempts.size()), c.attempts);
    }
  }

  // Members are destroyed in reverse order, so the recorders at the end of the class go first,
  // while the harness and the sources they listened to still exist.
  testing_support::GameHarness game;
  // The state before any Arrange: the loading menu, with its transition done. The streams are
  // created and subscribed in this state.
  menu_test::MenuStateStandIn menu{MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false)};
  SubjectStandIn<rx::Unit, ::Transitions::IWantToBackStream> back;
  SubjectStandIn<rx::Unit, Loading::ILoadingCompletedStream> loadingCompleted;
  testing_support::PopupStateStandIn<PopupType> popups;
  testing_support::RecordingInterstitialGate gate;
  RateApplication::RateApplicationPopupShouldBeShownController rate;
  SubjectStandIn<Rewarded, AdinCube::IAdinCubeRewardedResultStream<Ad::RewardedAdSourceType>> rewardedResults;
  SubjectStandIn<Level, ::Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData>> selectedLevel;
  SubjectStandIn<rx::Unit, ::Transitions::IEndGameTriggerStream> endOfGame;
  SubjectStandIn<Ad::RewardedAdSourceType, Ad::IWantToPrepareForShowRewardedStream<Ad::RewardedAdSourceType>>
      prepareRewarded;

  // Pairs a recorder with the label that Requests prints for it.
  struct Recorded {
    std::string name;
    std::unique_ptr<StreamRecorder<WantToDisplayMenuParameters>> recorder;
  };
  std::vector<Recorded> requests;
  std::unique_ptr<StreamRecorder<WantToQuitApplicationSignal>> quits;
};

// The closing reasons that the tests loop over. A reason added to the enum belongs here too, and
// the count at the end of the quit test then has to change from 8.
const Reason kEveryClosingReason[] = {Reason::NotClosedByUser, Reason::Accept,      Reason::Decline,
                                      Reason::Close,           Reason::Next,        Reason::Back,
                                      Reason::AcceptError,     Reason::DeclineError};

}  // namespace

// Covers the sources that lead to the splash menu: the end of start-up, four Home buttons, the
// back key on the option menu, and the closing of the rate prompt opened by the end-game Home
// button.
TEST_F(MenuRequests, SplashMenu) {
  Start();
  const std::string kEndGameToSplash = Key(K::AdInterstitialEndGameToSplashEnabled);
  // Not const, because the loop below appends to it. The rows tell three outcomes apart: key off
  // (the key asked, 0 attempts, no "+ad"), key on and the gate agreeing (1 attempt, "+ad"), and
  // key on and the gate refusing (1 attempt, no "+ad").
  std::vector<Case> cases = {
      {LoadingCompleted(), M::LoadingMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialLoadingToSplashEnabled), 0},
      {Click("InGameMenu/HomeButton"), M::InGameMenu, T::Done, PopupBefore::Closed, false, "SplashMenu+ad",
       Key(K::AdInterstitialInGameToSplashEnabled), 1},
      {Click("InGameMenu/HomeButton"), M::InGameMenu, T::Done, PopupBefore::Closed, true, "SplashMenu+ad",
       Key(K::AdInterstitialInGameToSplashEnabled), 1},
      // The flag is the gate's answer.
      {Click("InGameMenu/HomeButton"), M::InGameMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialInGameToSplashEnabled), 1, /*gateAnswer=*/false},
      {Click("EndGameMenu/HomeButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "SplashMenu+ad",
       kEndGameToSplash, 1},
      // Due rate prompt: the button opens it instead, nothing is asked here.
      {Click("EndGameMenu/HomeButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Click("OptionsMenu/HomeButton"), M::OptionMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialOptionsToSplashEnabled), 0},
      {Click("PauseMenu/HomeButton"), M::PauseMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialPauseToSplashEnabled), 0},
      {Click("LevelMenu/HomeButton"), M::LevelMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialLevelsToSplashEnabled), 0},
      // The menu machine, not the request, decides whether a transition may start.
      {Click("LevelMenu/HomeButton"), M::LevelMenu, T::Closing, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialLevelsToSplashEnabled), 0},
      {Back(), M::OptionMenu, T::Done, PopupBefore::Closed, false, "SplashMenu",
       Key(K::AdInterstitialOptionsToSplashEnabled), 0},
      {Back(), M::OptionMenu, T::Done, PopupBefore::Opened, false, "", "", 0},
      {Back(), M::SplashMenu, T::Done, PopupBefore::Closed, false, "", "", 0},
      // The rate prompt of the home button: not before it has closed.
      {Popup(PopupType::RateApplicationAfterEndGameSplash, PopupTransitionState::Opening, Reason::NotClosedByUser),
       M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Popup(PopupType::RateApplicationAfterEndGameSplash, PopupTransitionState::Opened, Reason::NotClosedByUser),
       M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Popup(PopupType::RateApplicationAfterEndGameSplash, PopupTransitionState::Closing, Reason::Accept),
       M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      // Another popup closing asks for nothing here.
      {Closed(PopupType::LevelUp, Reason::Accept), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "", "", 0},
  };
  // One row per reason, all with the same expectation, so the reason plays no part. The due flag
  // stays true in them: it holds back the Home click but not the request that follows the closed
  // prompt.
  for (const Reason reason : kEveryClosingReason)
    cases.push_back({Closed(PopupType::RateApplicationAfterEndGameSplash, reason), M::EndGameMenu, T::Done,
                     PopupBefore::Closed, true, "SplashMenu+ad", kEndGameToSplash, 1});
  RunTable(cases);
}

// Groups the menus that have few sources. The keys asked here are off by default, so each is asked
// without an attempt, and the advertisement menu is requested without a question.
TEST_F(MenuRequests, LevelOptionEndGameAndAdvertisementMenus) {
  Start();
  // The two end-of-game rows differ in menu, transition, popup and rate flag and still expect the
  // same request, which shows that this request has no guard on any of them.
  RunTable({
      {Click("SplashMenu/LevelMenuButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "LevelMenu",
       Key(K::AdInterstitialSplashToLevelEnabled), 0},
      {Click("SplashMenu/OptionMenuButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "OptionMenu",
       Key(K::AdInterstitialSplashToOptionsEnabled), 0},
      {EndOfGame(), M::InGameMenu, T::Done, PopupBefore::Closed, false, "EndGameMenu",
       Key(K::AdInterstitialInGameToEndGameEnabled), 0},
      {EndOfGame(), M::AdvertisementMenu, T::Opening, PopupBefore::Opened, true, "EndGameMenu",
       Key(K::AdInterstitialInGameToEndGameEnabled), 0},
      {PrepareRewarded(), M::InGameMenu, T::Done, PopupBefore::Closed, false, "AdvertisementMenu", "", 0},
  });
}

// The in-game menu has the most sources: three start buttons, Retry and Next, the two pause
// buttons, rewarded results, the back key, a selected level and two rate prompts. Each has its own
// combination of guard and key.
TEST_F(MenuRequests, InGameMenu) {
  Start();
  // Shared by the three start buttons, so the game modes cannot be told apart by the key they ask
  // with.
  const std::string kSplashToInGame = Key(K::AdInterstitialSplashToInGameEnabled);
  const std::string kRetry = Key(K::AdInterstitialEndGameToInGameRetryEnabled);
  const std::string kNext = Key(K::AdInterstitialEndGameToInGameNextEnabled);
  // All three rewarded results lead back to the game, an error or a skipped video included;
  // otherwise the player would be left on the advertisement menu. The due flag silences Retry and
  // Next on the end-game menu, with no question put to the gate.
  std::vector<Case> cases = {
      {Click("SplashMenu/PlayButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       kSplashToInGame, 0},
      {Click("Splash/TimedModeButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       kSplashToInGame, 0},
      {Click("Splash/HardCoreModeButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       kSplashToInGame, 0},
      {Click("EndGameMenu/RetryButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "InGameMenu+ad", kRetry,
       1},
      {Click("EndGameMenu/RetryButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", kRetry, 1,
       /*gateAnswer=*/false},
      {Click("EndGameMenu/RetryButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Click("EndGameMenu/NextLevelButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "InGameMenu+ad",
       kNext, 1},
      {Click("EndGameMenu/NextLevelButton"), M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Click("PauseMenu/ResumeButton"), M::PauseMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       Key(K::AdInterstitialPauseToInGameResumeEnabled), 0},
      {Click("PauseMenu/RetryButton"), M::PauseMenu, T::Done, PopupBefore::Closed, false, "InGameMenu+ad",
       Key(K::AdInterstitialPauseToInGameRetryEnabled), 1},
      // The pause menu's retry is not diverted by the rate prompt.
      {Click("PauseMenu/RetryButton"), M::PauseMenu, T::Done, PopupBefore::Closed, true, "InGameMenu+ad",
       Key(K::AdInterstitialPauseToInGameRetryEnabled), 1},
      {RewardedResult(RewardedType::Completed), M::AdvertisementMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       "", 0},
      {RewardedResult(RewardedType::Error), M::AdvertisementMenu, T::Opening, PopupBefore::Closed, false, "InGameMenu",
       "", 0},
      {RewardedResult(RewardedType::Skipped), M::AdvertisementMenu, T::Done, PopupBefore::Opened, true, "InGameMenu",
       "", 0},
      {Back(), M::PauseMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", "", 0},
      // On the end-game menu the back key asks with the end-game-to-splash key, not a retry key.
      {Back(), M::EndGameMenu, T::Done, PopupBefore::Closed, false, "InGameMenu+ad",
       Key(K::AdInterstitialEndGameToSplashEnabled), 1},
      {SelectedLevel(), M::SplashMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", "", 0},
      {Popup(PopupType::RateApplicationAfterEndGameRetry, PopupTransitionState::Opened, Reason::NotClosedByUser),
       M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
      {Popup(PopupType::RateApplicationAfterEndGameNext, PopupTransitionState::Closing, Reason::Decline),
       M::EndGameMenu, T::Done, PopupBefore::Closed, true, "", "", 0},
  };
  // Retry and Next have separate prompts, and each has to ask with its own key once closed. A
  // mix-up of the two would show in the asked key, as the requested menu is the same.
  for (const Reason reason : kEveryClosingReason) {
    cases.push_back({Closed(PopupType::RateApplicationAfterEndGameRetry, reason), M::EndGameMenu, T::Done,
                     PopupBefore::Closed, true, "InGameMenu+ad", kRetry, 1});
    cases.push_back({Closed(PopupType::RateApplicationAfterEndGameNext, reason), M::EndGameMenu, T::Done,
                     PopupBefore::Closed, true, "InGameMenu+ad", kNext, 1});
  }
  RunTable(cases);
}

// The button and the back key share a key but not a guard: with a popup open the button still
// requests the pause menu, while the back key requests nothing.
TEST_F(MenuRequests, PauseMenu) {
  Start();
  const std::string kInGameToPause = Key(K::AdInterstitialInGameToPauseEnabled);
  RunTable({
      {Click("InGameMenu/PauseButton"), M::InGameMenu, T::Done, PopupBefore::Closed, false, "PauseMenu", kInGameToPause,
       0},
      {Click("InGameMenu/PauseButton"), M::InGameMenu, T::Done, PopupBefore::Opened, false, "PauseMenu", kInGameToPause,
       0},
      {Back(), M::InGameMenu, T::Done, PopupBefore::Closed, false, "PauseMenu", kInGameToPause, 0},
      {Back(), M::InGameMenu, T::Opening, PopupBefore::Closed, false, "PauseMenu", kInGameToPause, 0},
      // An open popup takes the back key (it closes instead).
      {Back(), M::InGameMenu, T::Done, PopupBefore::Opened, false, "", "", 0},
  });
}

// The back key in every menu state: for each menu and popup state the same requests in each of
// the four transition states, since no request guard reads the transition state (the menu
// machine then honours a request only when Done).
TEST_F(MenuRequests, TheBackKeyInEveryMenuState) {
  Start();
  // Has no transition field because the loop below runs each row in all four transition states,
  // and no rate field because the flag is held at false.
  struct BackCase {
    M menu;
    PopupBefore popup;
    std::string requests;
    std::string asked;
    int attempts;
  };
  const std::string kOptionsToSplash = Key(K::AdInterstitialOptionsToSplashEnabled);
  const std::string kInGameToPause = Key(K::AdInterstitialInGameToPauseEnabled);
  const std::string kEndGameToSplash = Key(K::AdInterstitialEndGameToSplashEnabled);
  // Eight menus with and without a popup give 16 rows, and four transitions each make 64 presses.
  // An open popup silences the back key on the option and in-game menus, but changes nothing on
  // the pause and end-game menus.
  const std::vector<BackCase> cases = {
      {M::LoadingMenu, PopupBefore::Closed, "", "", 0},
      {M::LoadingMenu, PopupBefore::Opened, "", "", 0},
      {M::SplashMenu, PopupBefore::Closed, "", "", 0},  // the quit popup's rule, not a menu request
      {M::SplashMenu, PopupBefore::Opened, "", "", 0},
      {M::LevelMenu, PopupBefore::Closed, "", "", 0},
      {M::LevelMenu, PopupBefore::Opened, "", "", 0},
      {M::OptionMenu, PopupBefore::Closed, "SplashMenu", kOptionsToSplash, 0},
      {M::OptionMenu, PopupBefore::Opened, "", "", 0},
      {M::InGameMenu, PopupBefore::Closed, "PauseMenu", kInGameToPause, 0},
      {M::InGameMenu, PopupBefore::Opened, "", "", 0},
      {M::PauseMenu, PopupBefore::Closed, "InGameMenu", "", 0},
      {M::PauseMenu, PopupBefore::Opened, "InGameMenu", "", 0},
      {M::EndGameMenu, PopupBefore::Closed, "InGameMenu+ad", kEndGameToSplash, 1},
      {M::EndGameMenu, PopupBefore::Opened, "InGameMenu+ad", kEndGameToSplash, 1},
      {M::AdvertisementMenu, PopupBefore::Closed, "", "", 0},
      {M::AdvertisementMenu, PopupBefore::Opened, "", "", 0},
  };
  // Arrange runs for every combination, so the expected requests are those of a single press and
  // do not build up over the four transitions.
  for (const BackCase& c : cases)
    for (const T transition : {T::Closing, T::Opening, T::Done, T::TryingToShowInterstitial}) {
      SCOPED_TRACE(Common::EnumName(c.menu) + " " + Common::EnumName(transition) +
                   (c.popup == PopupBefore::Opened ? ", a popup open" : ""));
      Arrange(c.menu, transition, c.popup, /*rateDue=*/false);
      Fire(Back());
      EXPECT_EQ(Requests(), c.requests);
      EXPECT_EQ(Asked(), c.asked);
      EXPECT_EQ(static_cast<int>(gate.attempts.size()), c.attempts);
    }
}

// While the rate prompt is due, the end-game Retry, Next and Home buttons request nothing; the
// prompt they open asks for the menu when it has closed, with the button's key, whatever the
// player chose, and not before.
TEST_F(MenuRequests, TheDueRatePromptTakesOverTheEndGameButtons) {
  Start();
  // Ties an end-game button to the prompt it opens, and to the request and key expected once that
  // prompt has closed.
  struct Diversion {
    std::string button;
    PopupType prompt;
    std::string request;
    std::string key;
  };
  const std::vector<Diversion> diversions = {
      {"EndGameMenu/RetryButton", PopupType::RateApplicationAfterEndGameRetry, "InGameMenu+ad",
       Key(K::AdInterstitialEndGameToInGameRetryEnabled)},
      {"EndGameMenu/NextLevelButton", PopupType::RateApplicationAfterEndGameNext, "InGameMenu+ad",
       Key(K::AdInterstitialEndGameToInGameNextEnabled)},
      {"EndGameMenu/HomeButton", PopupType::RateApplicationAfterEndGameSplash, "SplashMenu+ad",
       Key(K::AdInterstitialEndGameToSplashEnabled)},
  };
  // Three buttons with four closing reasons give 12 runs. The single-event tables cover the
  // remaining reasons; this test follows the whole sequence from click to closed prompt.
  for (const Diversion& d : diversions)
    for (const Reason reason : {Reason::Accept, Reason::Decline, Reason::Close, Reason::Back}) {
      SCOPED_TRACE(d.button + " closed with " + Common::EnumName(reason));
      // Arrange is called once per run and nothing is forgotten between the steps. The final
      // comparison therefore covers everything since the click, and an early or repeated request
      // would show up in it.
      Arrange(M::EndGameMenu, T::Done, PopupBefore::Closed, /*rateDue=*/true);
      Fire(Click(d.button));
      EXPECT_EQ(Requests(), "");
      EXPECT_EQ(Asked(), "");
      // The prompt opens, is shown and closes over the end-game menu.
      popups.Set(Reason::NotClosedByUser, PopupTransitionState::Opening, d.prompt, M::EndGameMenu);
      popups.Set(Reason::NotClosedByUser, PopupTransitionState::Opened, d.prompt, M::EndGameMenu);
      // The reason is already known while the prompt is closing, so this step catches a stream
      // that reacts to the reason without waiting for Closed.
      popups.Set(reason, PopupTransitionState::Closing, d.prompt, M::EndGameMenu);
      EXPECT_EQ(Requests(), "") << "not before the prompt has closed";
      popups.Set(reason, PopupTransitionState::Closed, d.prompt, M::EndGameMenu);
      EXPECT_EQ(Requests(), d.request);
      EXPECT_EQ(Asked(), d.key);
      // Compares the whole list, so the key must have counted exactly once in the sequence. A
      // second attempt would fail even if the request itself looked right.
      EXPECT_EQ(gate.attempts, std::vector<std::string>{d.key});
    }
}

// Tries each combination of three popups, four popup states and the listed reasons. Only one of
// them, the quit popup reaching Closed with Accept, may emit the quit signal.
TEST_F(MenuRequests, QuitOnlyWhenTheQuitPopupHasClosedWithAccept) {
  Start();
  // Counts the combinations that were really tried, so a shortened loop or list cannot make the
  // test pass with less coverage.
  int states = 0;
  for (const PopupType popup : {PopupType::ApplicationQuit, PopupType::GDPR, PopupType::LevelUp})
    for (const PopupTransitionState transition : {PopupTransitionState::Opening, PopupTransitionState::Opened,
                                                  PopupTransitionState::Closing, PopupTransitionState::Closed})
      for (const Reason reason : kEveryClosingReason) {
        SCOPED_TRACE(Common::EnumName(popup) + " " + Common::EnumName(transition) + " " + Common::EnumName(reason));
        Arrange(M::SplashMenu, T::Done, PopupBefore::Closed, false);
        popups.Set(reason, transition, popup, M::SplashMenu);
        // All three conditions are needed. Accept on the GDPR popup, Accept while the quit popup
        // is still closing, and Decline on the closed quit popup each have to leave the stream
        // silent.
        const bool confirmed = popup == PopupType::ApplicationQuit && reason == Reason::Accept &&
                               transition == PopupTransitionState::Closed;
        // Checks the number of signals, so a doubled one fails as well. The next check repeats it
        // through Requests in order to rule out menu requests alongside it.
        EXPECT_EQ(quits->values.size(), confirmed ? 1u : 0u);
        EXPECT_EQ(Requests(), confirmed ? "Quit" : "") << "no menu is requested on the way out";
        ++states;
      }
  // 3 popups times 4 states times 8 reasons is 96.
  EXPECT_EQ(states, 3 * 4 * 8);
}

// Sources without a key never ask the gate, even with every key switched on: the rewarded
// results (the way back from the advertisement menu), a selected level, the back key on the
// pause menu and a rewarded video about to be shown.
TEST_F(MenuRequests, SourcesWithoutAKeyNeverAskTheGate) {
  Start();
  // Used only as the list of known keys; their default values are ignored.
  const RemoteConfig::RemoteConfigDefaultValuesService defaults;
  // The defaults hold values of several types, and only the boolean ones are switches that can be
  // turned on. Doing this once is enough because Forget leaves the switches as they are.
  for (const auto& [key, value] : defaults.DefaultsValues())
    if (std::holds_alternative<bool>(value)) gate.SetKey(key, true);
  // The last row is the control. Play gives "InGameMenu" with 0 attempts under the default keys
  // and "InGameMenu+ad" with 1 here, which proves that the switches took effect; without it the
  // zeros above could come from keys that were never turned on.
  RunTable({
      {RewardedResult(RewardedType::Completed), M::AdvertisementMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       "", 0},
      {RewardedResult(RewardedType::Error), M::AdvertisementMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", "",
       0},
      {RewardedResult(RewardedType::Skipped), M::AdvertisementMenu, T::Done, PopupBefore::Closed, false, "InGameMenu",
       "", 0},
      {SelectedLevel(), M::LevelMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", "", 0},
      {Back(), M::PauseMenu, T::Done, PopupBefore::Closed, false, "InGameMenu", "", 0},
      {PrepareRewarded(), M::InGameMenu, T::Done, PopupBefore::Closed, false, "AdvertisementMenu", "", 0},
      // A keyed source with its key on now counts an attempt.
      {Click("SplashMenu/PlayButton"), M::SplashMenu, T::Done, PopupBefore::Closed, false, "InGameMenu+ad",
       Key(K::AdInterstitialSplashToInGameEnabled), 1},
  });
}

// With every key at its default, starting a game from the splash menu never counts an attempt
// at the gate, while the ways back from a game do.
TEST_F(MenuRequests, WithTheDefaultKeysOnlyTheWaysBackFromAGameAskTheGate) {
  Start();
  Arrange(M::SplashMenu, T::Done, PopupBefore::Closed, false);
  for (const char* start : {"SplashMenu/PlayButton", "Splash/TimedModeButton", "Splash/HardCoreModeButton"})
    Fire(Click(start));
  EXPECT_EQ(Requests(), "InGameMenu InGameMenu InGameMenu");
  // Looks at attempts and not at questions: the start buttons do ask with their key, but it is off
  // by default and so does not count.
  EXPECT_TRUE(gate.attempts.empty());

  // Only the records are cleared, so the splash menu is still current during the clicks that
  // follow. The end-game, in-game and pause buttons make their requests all the same, as their
  // guards do not depend on the current menu.
  Forget();
  for (const char* wayBack : {"EndGameMenu/RetryButton", "EndGameMenu/NextLevelButton", "EndGameMenu/HomeButton",
                              "InGameMenu/HomeButton", "PauseMenu/RetryButton"})
    Fire(Click(wayBack));
  // The attempts are listed in the order of the clicks, one per button, each with the key of its
  // own button.
  EXPECT_EQ(gate.attempts,
            (std::vector<std::string>{
                Key(K::AdInterstitialEndGameToInGameRetryEnabled), Key(K::AdInterstitialEndGameToInGameNextEnabled),
                Key(K::AdInterstitialEndGameToSplashEnabled), Key(K::AdInterstitialInGameToSplashEnabled),
                Key(K::AdInterstitialPauseToInGameRetryEnabled)}));
  // The requests are grouped by stream, so the two Home clicks come first although they were made
  // third and fourth. Retry, Next and the pause menu's Retry follow as three in-game requests.
  EXPECT_EQ(Requests(), "SplashMenu+ad SplashMenu+ad InGameMenu+ad InGameMenu+ad InGameMenu+ad");
}

// The installer binds every request under its contract and the observable of its payload, and
// the game's selected-level stream never emits and never completes.
TEST_F(MenuRequests, TheInstallerBindsEveryRequestAndASilentSelectedLevelStream) {
  // Does not use Start, because here the bindings have to come from the game's installer and not
  // from the list written out in this fixture.
  std::vector<std::unique_ptr<di::Installer>> installers;
  installers.push_back(std::make_unique<LambdaInstaller>([this](di::DiContainer& c) {
    BindSources(c);
    // Supplies the request streams and also the selected-level stream, which BindSources leaves
    // unbound.
    Velmora::Scripts::Transitions::VelmoraTransitionInstaller().InstallBindings(c);
  }));
  // Resolves each request by its contract to attach the recorders, which covers the first half of
  // what the test claims.
  LoadScene(std::move(installers));
  // Seven and not eight, since the quit stream has a different payload type. A stream bound under
  // its contract but not under the observable would lower the count.
  EXPECT_EQ(game.container().ResolveAll<rx::IObservable<WantToDisplayMenuParameters>>().size(), 7u);
  // Subscribed before the events are fired, so a level emitted in response to any of them would be
  // recorded.
  StreamRecorder<Level> selected(game.Resolve<::Transitions::IWantToPlaySelectedLevelStream<GameLevelConfigData>>());
  Arrange(M::SplashMenu, T::Done, PopupBefore::Closed, false);
  Fire(Click("SplashMenu/PlayButton"));
  Fire(Click("SplashMenu/OptionMenuButton"));
  Fire(EndOfGame());
  // Extra frames give a delayed emission the chance to arrive before the silence is checked.
  game.StepFrames(5);
  // Play was clicked before Options, but the option stream is recorded ahead of the in-game one
  // and so is printed first.
  EXPECT_EQ(Requests(), "OptionMenu InGameMenu EndGameMenu");
  EXPECT_TRUE(selected.values.empty());
  // A stream that is empty because it completed at once would pass the check on values; this one
  // tells it apart from a stream that stays open and silent.
  EXPECT_EQ(selected.completions, 0);
}
