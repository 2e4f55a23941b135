/*
 * Runs the privacy page and its consent toggle in a full consent scene and checks what the player
 * would see. The toggle tests put a consent value into the store before the scene starts, let real
 * time pass and compare the toggle with a fixed look. The page tests share a fixture whose scene
 * is already started, and follow the scroll view and the fading options menu through opening and
 * closing. A test that needs its own stored value or texts builds a separate scene, because both
 * have to be in place before Start.
 */
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/ScrollRect.hpp"
#include "platform/engine/ui/Text.hpp"
#include "support/ConsentScene.hpp"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Gdpr::ConsentType;
using Popups::PopupClosingReason;
using Popups::PopupTransitionState;
using testing_support::ConsentScene;
using PopupType = Velmora::Scripts::Popups::PopupType;

// The consent is stored as the integer value of ConsentType. Writing it under this key before
// Start makes the scene begin as if the player had answered earlier.
constexpr const char* kConsentKey = "gdpr_consent_type";

engine::Color Rgba(float r, float g, float b) { return engine::Color{r, g, b, 1.0f}; }

// Everything about the toggle that changes with the answer. The objects are filled by position, so
// the order of the members has to match kOn, kOff, kAuthored and the list returned by Look.
struct ToggleLook {
  float offAlpha;
  float onAlpha;
  glm::vec2 knob;
  engine::Color button;
  engine::Color knobColor;
};

// On and off mirror each other: the knob sits 30 units right or left of the centre, and exactly
// one of the two texts is visible. An offAlpha of 0 belongs to the on state.
const ToggleLook kOn{0.0f, 1.0f, {30.0f, 0.0f}, Rgba(0.21f, 0.55f, 1.0f), Rgba(0.48f, 0.79f, 1.0f)};
const ToggleLook kOff{1.0f, 0.0f, {-30.0f, 0.0f}, Rgba(0.07f, 0.15f, 0.3f), Rgba(0.19f, 0.34f, 0.5f)};

// Takes a copy of the current values, so a look read during a tween does not change afterwards.
ToggleLook Look(ConsentScene& scene) {
  return {scene.Get<engine::Text>("Buttons/Toggle/OffText").Alpha(),
          scene.Get<engine::Text>("Buttons/Toggle/OnText").Alpha(),
          scene.Get<engine::RectTransform>("Buttons/Toggle/KnobRoot").anchoredPosition,
          scene.Get<engine::Image>("Buttons/Popup-PrivacyPolicy-ToggleGdprButton").color,
          scene.Get<engine::Image>("Buttons/Toggle/KnobRoot/Knob").color};
}

// The colours are the result of float interpolation, so they are compared within 0.0001 and not
// for equality.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

void ExpectLook(ConsentScene& scene, const ToggleLook& expected) {
  const ToggleLook look = Look(scene);
  EXPECT_NEAR(look.offAlpha, expected.offAlpha, 1e-4f);
  EXPECT_NEAR(look.onAlpha, expected.onAlpha, 1e-4f);
  EXPECT_NEAR(look.knob.x, expected.knob.x, 1e-4f);
  EXPECT_NEAR(look.knob.y, expected.knob.y, 1e-4f);
  ExpectColor(look.button, expected.button);
  ExpectColor(look.knobColor, expected.knobColor);
}

// The look before any tween: the texts at alpha 1, the knob centred, the images grey.
const ToggleLook kAuthored{1.0f, 1.0f, {0.0f, 0.0f}, Rgba(0.5f, 0.5f, 0.5f), Rgba(0.5f, 0.5f, 0.5f)};

TEST(PrivacyPageToggle, ShowsOnForYesAndCloseAndOffForNoInAFifthOfASecondOfRealTime) {
  struct Case {
    int32_t stored;
    const ToggleLook* look;
  };
  // Close counts as consent here and looks like Yes. None and the unknown value 6 start no tween,
  // so the toggle has to keep the look it was authored with.
  const std::vector<Case> cases{{static_cast<int32_t>(ConsentType::Yes), &kOn},
                                {static_cast<int32_t>(ConsentType::Close), &kOn},
                                {static_cast<int32_t>(ConsentType::No), &kOff},
                                {static_cast<int32_t>(ConsentType::None), &kAuthored},
                                {6, &kAuthored}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ConsentScene scene;
    scene.file.Store().Prepare(kConsentKey, c.stored);
    scene.Start();
    scene.game.runtime().time().SetTimeScale(0.0);  // the tweens run while the game stands still
    // The two steps enclose the duration: after 0.1 s a tween must still be running, and after 0.1
    // + 0.15 = 0.25 s none may be left. A fade of 0.2 s fits between them.
    scene.game.AdvanceRealTime(0.1);
    // This compares addresses, not values, so a case without a tween has to point at kAuthored
    // itself and not at an equal copy.
    if (c.look != &kAuthored) {
      EXPECT_GT(scene.game.runtime().tweens().ActiveCount(), 0u) << "still running after 0.1 s";
    }
    scene.game.AdvanceRealTime(0.15);
    EXPECT_EQ(scene.game.runtime().tweens().ActiveCount(), 0u);
    ExpectLook(scene, *c.look);
  }
}

// Starts from Close, which shows as on, so the first press has to lead to off and the second back
// to on. Each wait of 0.3 s is longer than the tween, so only settled looks are compared.
TEST(PrivacyPageToggle, FollowsEachPressOfTheToggle) {
  ConsentScene scene;
  scene.file.Store().Prepare(kConsentKey, static_cast<int32_t>(ConsentType::Close));
  scene.Start();
  scene.game.AdvanceRealTime(0.3);
  ExpectLook(scene, kOn);
  scene.Click("Popup/PrivacyPolicy/ToggleGdprButton");
  scene.game.AdvanceRealTime(0.3);
  ExpectLook(scene, kOff);
  scene.Click("Popup/PrivacyPolicy/ToggleGdprButton");
  scene.game.AdvanceRealTime(0.3);
  ExpectLook(scene, kOn);
}

// GoogleTest builds a new fixture for each test, so every test gets a freshly started scene. The
// accessors look their component up at each call and keep nothing between calls.
class PrivacyPage : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  engine::ScrollRect& Scroll() { return scene.Get<engine::ScrollRect>("Buttons/Scroll"); }
  engine::RectTransform& Content() { return scene.Get<engine::RectTransform>("Buttons/Scroll/Content"); }
  float OptionsAlpha() { return scene.Get<engine::CanvasGroup>("Buttons/OptionsRoot").Alpha(); }
  // Scrolled down, as a drag leaves it.
  void ScrollDown() {
    Scroll().SetVerticalNormalizedPosition(0.25f);
    // A sideways offset that no reset is expected to touch. It lets the tests see that only the
    // vertical position is put back: the content ends at (5, 0) and not at (0, 0).
    Content().anchoredPosition.x = 5.0f;
  }

  ConsentScene scene;
};

// Scrolling is tied to the Opened state and is off during both transitions. The return to the top
// waits for Closed, since resetting when the closing starts would make the text jump while the
// page is still visible.
TEST_F(PrivacyPage, ScrollsOnlyWhileFullyOpenAndReopensAtTheTop) {
  scene.popups.Show(PopupType::PrivacyPolicy);
  EXPECT_FALSE(Scroll().vertical) << "opening";
  scene.WaitFor(PopupTransitionState::Opened);
  EXPECT_TRUE(Scroll().vertical);
  ScrollDown();
  EXPECT_GT(Content().anchoredPosition.y, 0.0f);
  scene.popups.Hide(PopupClosingReason::Close);
  EXPECT_FALSE(Scroll().vertical) << "closing";
  EXPECT_GT(Content().anchoredPosition.y, 0.0f) << "the text stays where it is while the page closes";
  scene.WaitFor(PopupTransitionState::Closed);
  EXPECT_FALSE(Scroll().vertical);
  EXPECT_EQ(Content().anchoredPosition, glm::vec2(5.0f, 0.0f));
  // A normalized position of 1 is the top of the content and 0 the bottom, so this is the same
  // fact as the y of 0 above, seen from the scroll view.
  EXPECT_FLOAT_EQ(Scroll().VerticalNormalizedPosition(), 1.0f);
}

TEST_F(PrivacyPage, AMenuTransitionThatClosesThePageStillResetsItAndFadesTheOptionsBackIn) {
  scene.Open(PopupType::PrivacyPolicy);
  scene.game.AdvanceRealTime(0.3);
  EXPECT_FLOAT_EQ(OptionsAlpha(), 0.0f);
  ScrollDown();
  // The page is closed by the menu leaving for the splash screen and not by a button, so the
  // closing reason is NotClosedByUser. The reset and the fade must therefore follow the popup's
  // state and not depend on a particular reason.
  scene.menu.Set(Transitions::MenuType::OptionMenu, Transitions::MenuType::SplashMenu,
                 Transitions::TransitionState::Closing);
  EXPECT_EQ(scene.Popup().ClosingReason, PopupClosingReason::NotClosedByUser);
  scene.WaitFor(PopupTransitionState::Closed);
  scene.game.AdvanceRealTime(0.3);
  EXPECT_FLOAT_EQ(OptionsAlpha(), 1.0f);
  EXPECT_EQ(Content().anchoredPosition, glm::vec2(5.0f, 0.0f));
}

TEST_F(PrivacyPage, TheOptionsMenuFadesOutWhileThePageOpensAndBackWhileItCloses) {
  // With the time scale at 0, a fade driven by game time would stay at its start value. The sample
  // at 0.1 s has to lie strictly between 1 and 0, which also rules out a sudden switch.
  scene.game.runtime().time().SetTimeScale(0.0);
  scene.popups.Show(PopupType::PrivacyPolicy);
  scene.game.AdvanceRealTime(0.1);
  EXPECT_GT(OptionsAlpha(), 0.0f);
  EXPECT_LT(OptionsAlpha(), 1.0f);
  scene.game.AdvanceRealTime(0.15);
  EXPECT_FLOAT_EQ(OptionsAlpha(), 0.0f);
  scene.WaitFor(PopupTransitionState::Opened);
  scene.Close(PopupClosingReason::Back);
  scene.game.AdvanceRealTime(0.25);
  EXPECT_FLOAT_EQ(OptionsAlpha(), 1.0f);
}

TEST_F(PrivacyPage, OtherPopupsLeaveTheOptionsMenuAndTheScrollViewAlone) {
  for (PopupType other : {PopupType::GDPR, PopupType::ApplicationQuit, PopupType::RateApplicationAfterEndGameNext}) {
    SCOPED_TRACE(Common::EnumName(other));
    ScrollDown();
    // Scrolling is switched on by hand, a state in which the closed page would not leave it. If
    // another popup triggered the page's handling, this flag or the scrolled position would
    // change.
    Scroll().vertical = true;
    const glm::vec2 scrolled = Content().anchoredPosition;
    scene.Open(other);
    scene.game.AdvanceRealTime(0.3);
    EXPECT_FLOAT_EQ(OptionsAlpha(), 1.0f);
    EXPECT_TRUE(Scroll().vertical);
    scene.Close(PopupClosingReason::Close);
    scene.game.AdvanceRealTime(0.3);
    EXPECT_FLOAT_EQ(OptionsAlpha(), 1.0f);
    EXPECT_EQ(Content().anchoredPosition, scrolled);
  }
}

TEST_F(PrivacyPage, ThePartnerLinkOpensItsLocalisedAddressOnly) {
  struct Case {
    std::string rows;
    std::vector<std::string> opened;
  };
  // Only a complete address under the link's own key is opened. The general policy address does
  // not stand in for it, and neither a name without a scheme nor a scheme without a host is
  // accepted. Those three cases open nothing and log a warning that names the key.
  const std::vector<Case> cases{
      {"PrivacyPolicy_BottomText_Hyperlink,https://www.velmora.game/en/privacy/partners\n",
       {"https://www.velmora.game/en/privacy/partners"}},
      {"Privacy_Policy_Url,https://www.velmora.game/en/privacy\n", {}},
      {"PrivacyPolicy_BottomText_Hyperlink,partners.html\n", {}},
      {"PrivacyPolicy_BottomText_Hyperlink,https:\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // The texts have to be set before Start, and the fixture's scene has already been started, so
    // each case builds its own.
    ConsentScene linked;
    linked.SetTexts(c.rows);
    linked.Start();
    linked.Click("Popup/PrivacyPolicy/PartnerButton");
    EXPECT_EQ(linked.urls.opened, c.opened);
    if (c.opened.empty()) {
      EXPECT_TRUE(linked.game.log().Contains(logging::Level::Warning, "\"PrivacyPolicy_BottomText_Hyperlink\""));
    }
  }
}

}  // namespace
