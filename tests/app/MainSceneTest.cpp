// The shipped main scene as a player meets it: the loading menu in the player's language, the
// consent asked on the first start, and the menus reached by their buttons and the back key.

#include "app/GameSetup.hpp"
#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "gameplay/GameplayRegistration.hpp"
#include "gameplay/installers/MainSceneInstaller.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/Text.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "screen_flow/transitions/Signals/WantToQuitApplicationSignal.hpp"
#include "screen_flow/transitions/Streams/MenuRequestStreams.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/MainSceneSession.hpp"
#include "support/PlayerDevice.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LambdaInstaller;

using namespace Transitions;
using M = MenuType;
using T = TransitionState;
using Popups::PopupClosingReason;
using Popups::PopupState;
using Popups::PopupTransitionState;
using testing_support::GameHarness;
using testing_support::PlayerDevice;
using Velmora::Scripts::Popups::PopupType;

// The menus whose canvas and camera are both on ("?" marks a menu where they disagree).
std::string Drawn(GameHarness& game) {
  // Each drawn menu adds its name and a space, in the order of kMenus. One menu alone gives
  // "SplashMenu ", two give both names, and a canvas without its camera gives "?SplashMenu ", so a
  // single comparison finds menus left on as well as halves left behind.
  std::string drawn;
  for (const M menu : kMenus) {
    const bool canvas = game.Resolve<engine::Canvas>(CanvasId(menu)).Enabled();
    const bool camera = game.Resolve<engine::Camera>(CameraId(menu)).Enabled();
    if (canvas != camera) drawn += "?";
    if (canvas || camera) drawn += std::string(MenuSceneName(menu)) + " ";
  }
  return drawn;
}

// Returns a copy of the state at the moment of the call; call again after stepping frames.
MenuState Current(GameHarness& game) { return game.Resolve<ICurrentMenuStateController>().CurrentMenuState().Value(); }

std::string Title(GameHarness& game, const std::string& menu) {
  engine::GameObject* title = game.runtime().Find(menu + "/Canvas/AnimationRoot/Title");
  return title ? title->GetComponent<engine::Text>()->GetText() : "<no title>";
}

// The language also becomes the test's name, where GoogleTest takes only letters, digits and
// underscores: "fr_FR" works, "fr-FR" would not.
struct LanguageCase {
  const char* language;
  const char* loadingTitle;
};

class ShippedMainScene : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ShippedMainScene, ShowsTheLoadingMenuInThePlayersLanguageAndAsksForConsentOverIt) {
  testing_support::MainSceneSession session({}, GetParam().language);
  GameHarness& game = session.game;
  EXPECT_EQ(Drawn(game), "LoadingMenu ");
  // Read before time moves on, while the menu is still opening. Half a second later the same state
  // must have reached Done.
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::LoadingMenu, T::Opening, false));
  game.AdvanceRealTime(0.5);
  EXPECT_EQ(Current(game), MenuState(M::LoadingMenu, M::LoadingMenu, T::Done, false));
  EXPECT_EQ(Title(game, "LoadingMenu"), GetParam().loadingTitle);

  // A first start: the texts loaded, then the consent step asked, and start-up waits for the
  // answer with the consent popup over the loading menu.
  int completed = 0;
  // The counter is declared before the subscription that refers to it, so it still exists when the
  // subscription is destroyed.
  auto done =
      rx::Observable<rx::Unit>(game.Resolve<Loading::ILoadingCompletedStream>()).Subscribe([&](auto&) { ++completed; });
  ASSERT_TRUE(session.WaitForClickable("Popup/Gdpr/AcceptButton"));
  const auto popup = game.Resolve<Popups::IPopupController<PopupType>>().CurrentPopupState().Value();
  EXPECT_EQ(popup.CustomInfo, PopupType::GDPR);
  // The popup keeps the menu it was opened over, which shows that asking for consent did not first
  // leave the loading menu.
  EXPECT_EQ(popup.OriginMenu, M::LoadingMenu);
  // Many frames pass without an answer, to catch a start-up that goes on by itself after a delay.
  game.StepFrames(120);
  EXPECT_EQ(completed, 0) << "start-up waits for the answer";
  EXPECT_FALSE(engine::IsButtonClickableByIdentifier(game.runtime(), "SplashMenu/PlayButton"));

  ASSERT_TRUE(session.AcceptConsent());
  ASSERT_TRUE(session.WaitForMenu(M::SplashMenu));
  // Exactly one, so a completion reported twice fails as well as one that never comes.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Drawn(game), "SplashMenu ");
  // The fallback of -1 cannot be mistaken for a stored answer.
  EXPECT_EQ(session.device.settings->GetInt("gdpr_consent_type", -1), 2) << "Yes is stored";
  EXPECT_GE(game.Resolve<Velmora::Scripts::Game::GameSpecificSettings>().SpecialModes.TimedMode.InitialMaxSeconds, 1)
      << "the composition root binds the authored settings";
  for (const auto& line : game.log().Texts(logging::Level::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMainScene,
                         ::testing::Values(LanguageCase{"en_US", "Loading…"}, LanguageCase{"fr_FR", "Chargement…"},
                                           LanguageCase{"de_DE", "Wird geladen…"},
                                           LanguageCase{"tr_TR", "Yükleniyor…"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& param) {
                           return std::string(param.param.language);
                         });

// The menus as a player moves through them: buttons, the back key and the quit confirmation.
class MainSceneMenus : public ::testing::Test {
 protected:
  // Every test here starts on the splash menu with the consent already given. A fatal failure in
  // this method keeps the test's body from running, so a broken start is reported once, where it
  // happened.
  void SetUp() override {
    ASSERT_TRUE(session.AcceptConsent());
    ASSERT_TRUE(session.WaitForMenu(M::SplashMenu));
  }
  // The key press is only queued as scripted input; the frame stepped after it lets the game act
  // on it.
  void Back() {
    game.runtime().scriptedInput().KeyPress("Escape");
    game.StepFrames(1);
  }
  PopupState<PopupType> Popup() {
    return game.Resolve<Popups::IPopupController<PopupType>>().CurrentPopupState().Value();
  }

  // Must stay above the reference below, which is bound to the session's own game while the
  // members are built in this order.
  testing_support::MainSceneSession session;
  GameHarness& game = session.game;
};

TEST_F(MainSceneMenus, ButtonsAndTheBackKeyMoveBetweenTheMenus) {
  ASSERT_TRUE(session.Click("SplashMenu/OptionMenuButton"));
  ASSERT_TRUE(session.WaitForMenu(M::OptionMenu));
  EXPECT_EQ(Drawn(game), "OptionsMenu ");
  // The popup and the menus share the screen, so being hidden has to stop a button's clicks and
  // not just its drawing.
  EXPECT_FALSE(engine::IsButtonClickableByIdentifier(game.runtime(), "SplashMenu/PlayButton"))
      << "a hidden menu's buttons take no clicks";
  Back();
  ASSERT_TRUE(session.WaitForMenu(M::SplashMenu));

  ASSERT_TRUE(session.Click("SplashMenu/LevelMenuButton"));
  ASSERT_TRUE(session.WaitForMenu(M::LevelMenu));
  ASSERT_TRUE(session.Click("LevelMenu/HomeButton"));
  ASSERT_TRUE(session.WaitForMenu(M::SplashMenu));

  // The privacy page opens over the options menu; the back key closes it first, then leaves.
  ASSERT_TRUE(session.Click("SplashMenu/OptionMenuButton"));
  ASSERT_TRUE(session.WaitForMenu(M::OptionMenu));
  ASSERT_TRUE(session.Click("OptionsMenu/OpenPrivacyPolicyPopupButton"));
  ASSERT_TRUE(session.WaitForClickable("Popup/PrivacyPolicy/CloseButton"));
  // The same key has two meanings here: with the page open it closes the page, and the second
  // press further down leaves the menu.
  Back();
  ASSERT_TRUE(session.StepUntil([&] { return Popup().TransitionState == PopupTransitionState::Closed; }));
  // The reason tells the back key apart from the page's own close button, which the test waited
  // for but did not click.
  EXPECT_EQ(Popup().ClosingReason, PopupClosingReason::Back);
  EXPECT_EQ(Current(game).Current, M::OptionMenu) << "the back key closed only the page";
  Back();
  ASSERT_TRUE(session.WaitForMenu(M::SplashMenu));
}

TEST_F(MainSceneMenus, TheBackKeyOnTheSplashMenuAsksBeforeQuitting) {
  Back();
  ASSERT_TRUE(session.WaitForClickable("Popup/DeclineButton"));
  EXPECT_EQ(Popup().CustomInfo, PopupType::ApplicationQuit);
  ASSERT_TRUE(session.Click("Popup/DeclineButton"));
  // Waits until the popup is fully closed, so that the buttons clicked next belong to a new popup.
  ASSERT_TRUE(session.StepUntil([&] { return Popup().TransitionState == PopupTransitionState::Closed; }));
  // A few more frames, in case a quit came late after the refusal.
  game.StepFrames(5);
  EXPECT_FALSE(game.runtime().QuitRequested()) << "declined: the game goes on";

  // The second way to the same question: the splash menu's own button instead of the back key,
  // this time accepted.
  ASSERT_TRUE(session.Click("SplashMenu/QuitApplicationButton"));
  ASSERT_TRUE(session.Click("Popup/AcceptButton"));
  EXPECT_TRUE(session.StepUntil([&] { return game.runtime().QuitRequested(); }, 5));
}

}  // namespace
