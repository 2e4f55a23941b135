// The shipped popup layer over the shipped splash menu: a popup keeps clicks away from the menu
// beneath it, a hidden content root's buttons cannot be clicked, and the layer starts switched
// off with every root hidden.

#include "support/StreamRecorder.hpp"
#include "support/VelmoraPopupLayer.hpp"

#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::Popups::PopupTransitionState;
using testing_support::VelmoraPopupLayer;
using testing_support::VelmoraPopupLayerOptions;
using PopupType = Velmora::Scripts::Popups::PopupType;
using Hide = ::Popups::WantToHidePopup;

// Asks for the splash menu as shipped, because what a click lands on depends on where the menu's
// buttons really stand beneath the popup.
VelmoraPopupLayerOptions OverTheSplashMenu() {
  VelmoraPopupLayerOptions options;
  options.shippedMenus = {"SplashMenu"};
  return options;
}

// Counts the clicks that reach the menu's buttons themselves, before, during and after a popup, so
// a blocked click shows as a counter that stays put.
TEST(PopupLayerScene, AnOpenPopupKeepsClicksAwayFromTheMenuBeneath) {
  VelmoraPopupLayer layer(OverTheSplashMenu());
  int plays = 0;
  int quits = 0;
  auto playClicks =
      layer.game.Resolve<engine::Button>("SplashMenu/PlayButton").OnClick().Subscribe([&](rx::Unit) { ++plays; });
  auto quitClicks =
      layer.game.Resolve<engine::Button>("SplashMenu/QuitApplicationButton").OnClick().Subscribe([&](rx::Unit) {
        ++quits;
      });

  layer.Click("SplashMenu/PlayButton");
  EXPECT_EQ(plays, 1) << "with no popup the splash menu takes clicks";

  layer.Click("SplashMenu/QuitApplicationButton");  // the quit question, over the menu
  // Waits for the fully shown popup, so the clicks below test the resting state and not the
  // opening animation.
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  ASSERT_EQ(layer.Popup().CustomInfo, PopupType::ApplicationQuit);
  layer.Click("SplashMenu/PlayButton");
  EXPECT_EQ(plays, 1) << "the popup catches the click";
  layer.Click("SplashMenu/QuitApplicationButton");  // beside the question's panel
  // The one quit counted is the click that opened the question; a second would mean the backdrop
  // let the click through.
  EXPECT_EQ(quits, 1) << "the popup's backdrop catches the click";

  layer.Click("Popup/DeclineButton");
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Closed));
  layer.Click("SplashMenu/PlayButton");
  EXPECT_EQ(plays, 2) << "once closed, the menu takes clicks again";
  // The handlers write to local counters that are destroyed before the layer, which was declared
  // first, so the subscriptions are ended here.
  playClicks.Dispose();
  quitClicks.Dispose();
}

TEST(PopupLayerScene, TheButtonsOfAHiddenRootCannotBeClicked) {
  VelmoraPopupLayer layer(OverTheSplashMenu());
  // Recording starts before the first click, so a hide request from either round of clicks is
  // caught.
  testing_support::StreamRecorder<Hide> hides(layer.game.Resolve<rx::IObservable<Hide>>());
  const std::vector<std::string> consentButtons = {"Popup/Gdpr/AcceptButton", "Popup/Gdpr/CloseButton",
                                                   "Popup/Gdpr/PrivacyPolicyButton"};
  // With the layer switched off, and with another popup on it.
  for (const std::string& id : consentButtons) layer.Click(id);
  layer.Click("SplashMenu/QuitApplicationButton");
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
  int clicks = 0;
  std::vector<rx::Subscription> subscriptions;
  // These counters are attached after the first round, so they cover just the clicks made under
  // the quit question. The round on the switched-off layer is judged by the recorded hide
  // requests.
  for (const std::string& id : consentButtons)
    subscriptions.push_back(layer.game.Resolve<engine::Button>(id).OnClick().Subscribe([&](rx::Unit) { ++clicks; }));
  for (const std::string& id : consentButtons) layer.Click(id);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(hides.values, std::vector<Hide>{});
  // A consent button that took the click could have closed the wrong popup, since a hide request
  // carries a reason but names no popup.
  EXPECT_EQ(layer.Popup().TransitionState, PopupTransitionState::Opened) << "the quit question stays open";
  for (auto& s : subscriptions) s.Dispose();
}

TEST(PopupLayerScene, TheLayerStartsSwitchedOffAboveEveryMenu) {
  VelmoraPopupLayer layer(OverTheSplashMenu());
  auto& canvas = layer.game.Resolve<engine::Canvas>("Popup/Canvas");
  auto& camera = layer.game.Resolve<engine::Camera>("Popup/Camera");
  EXPECT_FALSE(canvas.Enabled());
  EXPECT_FALSE(camera.Enabled());
  EXPECT_EQ(camera.cullingMask, 0u) << "the popup camera draws no world layer";
  EXPECT_FALSE(camera.clearSolid);
  // Above every menu of the shipped main scene.
  const nlohmann::json scene = testing_support::ShippedMainScene();
  for (const auto& object : scene["objects"]) {
    // The popup layer itself has to be left out: its own canvas and camera could not pass a strict
    // comparison with themselves.
    if (object["name"] == "PopupLayer" || object["name"] == "Game") continue;
    // Looks at the direct children of each object. An object without children, or a child without
    // components, gives an empty array and is passed over.
    for (const auto& child : object.value("children", nlohmann::json::array()))
      for (const auto& component : child.value("components", nlohmann::json::array())) {
        SCOPED_TRACE(object["name"].get<std::string>());
        if (component["type"] == "Canvas") {
          // Strictly lower, because an equal sorting order would not decide which canvas lies on
          // top. The camera depth below follows the same rule.
          EXPECT_LT(component["fields"]["sortingOrder"].get<int>(), canvas.sortingOrder);
        }
        if (component["type"] == "Camera") {
          EXPECT_LT(component["fields"]["depth"].get<float>(), camera.depth);
        }
      }
  }
  // The rate and tutorial popups have roots under their own prefixes, so they are listed beside
  // those of the common popup. A root left active would show as soon as another popup switched the
  // layer on.
  for (const char* root : {"Popup/Background", "Popup/Choice/Root", "Popup/Notification/Root", "Popup/LevelUp/Root",
                           "Popup/Gdpr/Root", "Popup/PrivacyPolicy/Root", "RatePopup/Root", "TutorialPopup/Root"})
    EXPECT_FALSE(layer.Active(root)) << root;
}

}  // namespace
