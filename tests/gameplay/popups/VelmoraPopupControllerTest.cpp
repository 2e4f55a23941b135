// The renderer of the game's popups on the shipped popup layer, through the real popup machine
// (the requests given by the test): the layer is drawn exactly while a popup is not closed, each
// family shows its own content root, and the choice, notification and level-up contents.

#include "support/VelmoraPopupLayer.hpp"

#include "gameplay/popups/Controllers/VelmoraPopupController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using testing_support::VelmoraPopupLayer;
using testing_support::VelmoraPopupLayerOptions;
using PopupType = Velmora::Scripts::Popups::PopupType;

// The order here is part of the test. ActiveRoots walks this list from front to back and its
// result is compared as a whole vector, so the expected lists name the content root first and
// Popup/Background, the last entry, after it. A root missing from this list is never looked at,
// whatever its state.
const std::vector<std::string> kRoots = {"Popup/Choice/Root",  "Popup/Notification/Root",  "Popup/LevelUp/Root",
                                         "Popup/Gdpr/Root",    "Popup/PrivacyPolicy/Root", "RatePopup/Root",
                                         "TutorialPopup/Root", "Popup/Background"};

// The layer starts with drivenRequests on, which leaves showing and hiding popups to the test
// through layer.requests. The texts are moved into the options before the layer is built from
// them, so they cannot be exchanged through this helper afterwards.
std::unique_ptr<VelmoraPopupLayer> DrivenLayer(std::string texts = "") {
  VelmoraPopupLayerOptions options;
  options.drivenRequests = true;
  options.texts = std::move(texts);
  return std::make_unique<VelmoraPopupLayer>(options);
}

// ASSERT_TRUE needs a void function and leaves only this helper when it fails. The calling test
// then runs on, so its next checks may fail as well; the first failure reported is the one to
// read.
void OpenFully(VelmoraPopupLayer& layer, PopupType type) {
  layer.requests.Show(type);
  ASSERT_TRUE(layer.StepUntilState(PopupTransitionState::Opened));
}

std::string TextOf(VelmoraPopupLayer& layer, const std::string& id) {
  return layer.game.Resolve<engine::Text>(id).GetText();
}

// The active roots, in the order of kRoots.
std::vector<std::string> ActiveRoots(VelmoraPopupLayer& layer) {
  std::vector<std::string> active;
  for (const std::string& root : kRoots)
    if (layer.Active(root)) active.push_back(root);
  return active;
}

// The tutorial pages are not in this table, since they have a test of their own below. The privacy
// page is the one entry that expects a single root, without the backdrop.
TEST(VelmoraPopupRenderer, EachFamilyShowsOnlyItsRootAndTheBackdropExceptPrivacyAndTutorial) {
  struct Case {
    PopupType type;
    std::vector<std::string> roots;
  };
  const std::vector<Case> cases = {
      {PopupType::InGameRewardedSecondChance, {"Popup/Choice/Root", "Popup/Background"}},
      {PopupType::ApplicationQuit, {"Popup/Choice/Root", "Popup/Background"}},
      {PopupType::GDPR, {"Popup/Gdpr/Root", "Popup/Background"}},
      {PopupType::PrivacyPolicy, {"Popup/PrivacyPolicy/Root"}},
      {PopupType::LevelUp, {"Popup/LevelUp/Root", "Popup/Background"}},
      {PopupType::RewardedVideoUnavailable, {"Popup/Notification/Root", "Popup/Background"}},
      {PopupType::SocialLoginError, {"Popup/Notification/Root", "Popup/Background"}},
      {PopupType::RateApplicationAfterEndGameRetry, {"RatePopup/Root", "Popup/Background"}},
      {PopupType::RateApplicationAfterEndGameSplash, {"RatePopup/Root", "Popup/Background"}},
      {PopupType::RateApplicationAfterEndGameNext, {"RatePopup/Root", "Popup/Background"}},
  };
  auto layer = DrivenLayer();
  // Both references are kept for the whole loop, because every case runs on the same layer. The
  // camera and the canvas are expected to go on and off together, so each is checked at both ends
  // of a popup's life.
  auto& camera = layer->game.Resolve<engine::Camera>("Popup/Camera");
  auto& canvas = layer->game.Resolve<engine::Canvas>("Popup/Canvas");
  EXPECT_FALSE(camera.Enabled());
  EXPECT_FALSE(canvas.Enabled());
  EXPECT_EQ(ActiveRoots(*layer), std::vector<std::string>{}) << "every root starts hidden";
  // One after the other on the same layer, so that each family also hides the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(Common::EnumName(c.type));
    layer->requests.Show(c.type);
    // No frame is stepped between Show and this check, so the roots have to be switched inside the
    // Show call itself. A renderer that waited for the next frame would fail here.
    EXPECT_EQ(ActiveRoots(*layer), c.roots) << "set as the popup starts opening";
    EXPECT_TRUE(camera.Enabled());
    EXPECT_TRUE(canvas.Enabled());
    ASSERT_TRUE(layer->StepUntilState(PopupTransitionState::Opened));
    // Hide only starts the closing. The canvas has to stay on until the machine reports Closed,
    // otherwise the popup would vanish before it had finished closing.
    layer->requests.Hide(PopupClosingReason::Close);
    EXPECT_TRUE(canvas.Enabled()) << "still drawn while it closes";
    ASSERT_TRUE(layer->StepUntilState(PopupTransitionState::Closed));
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(canvas.Enabled());
    // What a closed popup leaves behind is the starting point of the next case. After GDPR, both
    // Popup/Gdpr/Root and Popup/Background are still active, so PrivacyPolicy has to switch off
    // both to end with its own root alone.
    EXPECT_EQ(ActiveRoots(*layer), c.roots) << "the roots keep their flags once closed";
  }
}

TEST(VelmoraPopupRenderer, TutorialPagesShowTheirRootWithoutBackdropAndTheirPage) {
  // One page type stands for the whole set: when the helper does not count TutorialNormal1 as a
  // tutorial popup, the test ends here as skipped, not as failed.
  if (!Velmora::Scripts::Tutorial::TutorialPopupHelper::IsTutorialPopup(PopupType::TutorialNormal1))
    GTEST_SKIP() << "the tutorial pages are not built yet";
  auto layer = DrivenLayer();
  const auto& settings = layer->settings.TutorialPopups;
  struct Case {
    PopupType type;
    const Velmora::Scripts::Game::TutorialPopupParameters* page;
  };
  // Each case takes a different set and a different position in it: the first Normal page, the
  // second Expert page and the third Hardcore page. A lookup that ignored either the mode or the
  // page number would pick the wrong parameters in at least one case. The pointers lead into the
  // layer's settings, so the layer must outlive the loop.
  for (const Case& c : std::vector<Case>{{PopupType::TutorialNormal1, &settings.Normal_1},
                                         {PopupType::TutorialExpert2, &settings.Expert_2},
                                         {PopupType::TutorialHardCore3, &settings.Hardcore_3}}) {
    SCOPED_TRACE(Common::EnumName(c.type));
    OpenFully(*layer, c.type);
    EXPECT_EQ(ActiveRoots(*layer), std::vector<std::string>{"TutorialPopup/Root"});
    EXPECT_EQ(TextOf(*layer, "TutorialPopup/MainText"), c.page->MainTextFallback);
    EXPECT_EQ(TextOf(*layer, "TutorialPopup/NextButtonText"), c.page->ContinueTextFallback);
    // The page counter is put together from two settings with a slash between them: an IndexText
    // of 2 and an OutOfText of 3 would read 2/3.
    EXPECT_EQ(TextOf(*layer, "TutorialPopup/IndexOutOfText"), c.page->IndexText + "/" + c.page->OutOfText);
    EXPECT_EQ(layer->Active("TutorialPopup/TimerRoot"), c.page->UseStopWatch);
    // The image object is switched by UseImage, but the sprite is compared in either case, so the
    // page's sprite has to be assigned even when the image stays hidden.
    auto& image = layer->game.Resolve<engine::Image>("TutorialPopup/Image");
    EXPECT_EQ(image.gameObject().ActiveSelf(), c.page->UseImage);
    EXPECT_EQ(image.sprite, c.page->Sprite);
    layer->requests.Hide(PopupClosingReason::Close);
    ASSERT_TRUE(layer->StepUntilState(PopupTransitionState::Closed));
  }
}

// Texts that show the parameters they get.
const char* kEchoTexts =
    "Key,en_US\n"
    "Popup_SecondChance_Leveling_Main,balls {0}\n"
    "Popup_SecondChance_Timed_Main,balls {0} seconds {1}\n"
    "Popup_SecondChance_Accept,take {0}\n"
    "Popup_SecondChance_Title,AGAIN\n"
    "Popup_SecondChance_Reject,no\n";

// The echo texts make the chosen row and its parameters readable. The untimed mode takes the
// Leveling row, where {0} becomes 10 and gives "balls 10"; the timed modes take the Timed row,
// where {1} becomes 15 as well. Expert and Hardcore differ in the hoover flag yet expect the same
// text, so the timed flag alone decides.
TEST(VelmoraPopupRenderer, TheSecondChanceOfferNamesTheBallsAndInTheTimedModesTheSeconds) {
  struct Case {
    const char* mode;
    bool timed;
    bool hoover;
    const char* mainText;
  };
  for (const Case& c : std::vector<Case>{{"Normal", false, true, "balls 10"},
                                         {"Expert", true, true, "balls 10 seconds 15"},
                                         {"Hardcore", true, false, "balls 10 seconds 15"}}) {
    SCOPED_TRACE(c.mode);
    auto layer = DrivenLayer(kEchoTexts);
    // The expected strings contain these amounts as literals. If the settings change, the test
    // stops here with the differing number and not further down with a puzzling text.
    ASSERT_EQ(layer->settings.BallsIncrementPerRewardedVideo, 10);
    ASSERT_EQ(layer->settings.TimeIncrementPerRewardedVideo, 15);
    // The mode has to be in the store before Show, because the texts are compared straight after
    // it without a frame in between.
    layer->stores.modes.Set(c.timed, c.hoover);
    layer->requests.Show(PopupType::InGameRewardedSecondChance);
    EXPECT_EQ(TextOf(*layer, "Popup/Choice/MainText"), c.mainText);
    EXPECT_EQ(TextOf(*layer, "Popup/Choice/AcceptText"), "take 10");
    EXPECT_EQ(TextOf(*layer, "Popup/Choice/TitleText"), "AGAIN");
    EXPECT_EQ(TextOf(*layer, "Popup/Choice/RejectText"), "no");
  }
}

TEST(VelmoraPopupRenderer, TheQuitChoiceTakesItsTextsAndBothChoicesTheirIcons) {
  auto layer = DrivenLayer("Key,en_US\n");  // no texts: the settings' fallbacks
  auto& settings = layer->settings.ChoicePopups.ApplicationQuiPopupParameters;
  // One property of each icon gets a value of its own before the popup opens: an uneven scale for
  // yes and a tint for no. If the two icons swapped parameters, or the controller did not apply
  // the settings, the comparisons below would show it.
  settings.YesIconScale = {1.5f, 1.25f, 1.0f};
  settings.NoIconColor = engine::Color{0.25f, 0.5f, 0.75f, 1.0f};
  layer->requests.Show(PopupType::ApplicationQuit);
  EXPECT_EQ(TextOf(*layer, "Popup/Choice/TitleText"), settings.TitleTextFallback);
  EXPECT_EQ(TextOf(*layer, "Popup/Choice/MainText"), settings.MainTextFallback);
  EXPECT_EQ(TextOf(*layer, "Popup/Choice/AcceptText"), settings.AcceptTextFallback);
  EXPECT_EQ(TextOf(*layer, "Popup/Choice/RejectText"), settings.RejectTextFallback);
  auto& yes = layer->game.Resolve<engine::Image>("Popup/Choice/AcceptImage");
  auto& no = layer->game.Resolve<engine::Image>("Popup/Choice/RejectImage");
  EXPECT_EQ(yes.sprite, settings.YesIcon);
  EXPECT_EQ(yes.color, settings.YesIconColor);
  EXPECT_EQ(yes.transform().LocalScale(), settings.YesIconScale);
  EXPECT_EQ(no.sprite, settings.NoIcon);
  EXPECT_EQ(no.color, settings.NoIconColor);
  EXPECT_EQ(no.transform().LocalScale(), settings.NoIconScale);
}

TEST(VelmoraPopupRenderer, NoVideoLeftReadsAsNoInternetWhileTheDeviceIsOffline) {
  using Controller = Velmora::Scripts::Popups::VelmoraPopupController;
  struct Case {
    PopupType type;
    bool online;
    std::string mainText;
  };
  auto layer = DrivenLayer();
  const auto& noVideo = layer->settings.NotificationPopups.NoRewardedVideoAvailableParameters;
  const auto& signIn = layer->settings.NotificationPopups.SocialLoginErrorAndroidParameters;
  // The offline wording replaces the text that belongs to this key. The check ties the settings to
  // the controller's constant, so a renamed key is reported here and not as a wrong text in the
  // second case.
  ASSERT_EQ(noVideo.MainTextKey, Controller::kNoVideoLeftKey);
  // Of the four combinations only the missing video while offline changes its main text. The
  // sign-in error reads the same online and offline, which shows that being offline is not enough
  // by itself. Title and continue text keep the popup's own fallbacks in every case.
  for (const Case& c : std::vector<Case>{{PopupType::RewardedVideoUnavailable, true, noVideo.MainTextFallback},
                                         {PopupType::RewardedVideoUnavailable, false, Controller::kNoInternetFallback},
                                         {PopupType::SocialLoginError, false, signIn.MainTextFallback},
                                         {PopupType::SocialLoginError, true, signIn.MainTextFallback}}) {
    SCOPED_TRACE(std::string(Common::EnumName(c.type)) + (c.online ? " online" : " offline"));
    layer->game.runtime().application().SetInternetReachableOverride(c.online);
    OpenFully(*layer, c.type);
    const auto& n = c.type == PopupType::SocialLoginError ? signIn : noVideo;
    EXPECT_EQ(TextOf(*layer, "Popup/Notification/MainText"), c.mainText);
    EXPECT_EQ(TextOf(*layer, "Popup/Notification/TitleText"), n.TitleTextFallback);
    EXPECT_EQ(TextOf(*layer, "Popup/Notification/ContinueText"), n.ContinueTextFallback);
    // Reachability is read as the popup opens, not later.
    layer->game.runtime().application().SetInternetReachableOverride(!c.online);
    // Two frames give a per-frame refresh the chance to show itself: with reachability now
    // flipped, it would replace the main text. The flipped value needs no cleaning up, since each
    // case sets its own before opening.
    layer->game.StepFrames(2);
    EXPECT_EQ(TextOf(*layer, "Popup/Notification/MainText"), c.mainText);
    layer->requests.Hide(PopupClosingReason::Next);
    ASSERT_TRUE(layer->StepUntilState(PopupTransitionState::Closed));
  }
}

// The three parts come from different sources: the level number from the current level
// information, the bonus from the list of multipliers, the colours from the settings. Both
// progression values are set before Show, since the contents are checked right after it.
TEST(VelmoraPopupRenderer, TheLevelUpShowsTheLevelAndItsBestMultiplier) {
  auto layer = DrivenLayer("Key,en_US\nLevelUp_Ribbon_CurrentLevel,LEVEL {0}\n");
  Velmora::Scripts::LevelingMode::UserLevelInformation level;
  // The index counts from zero and the player sees it counted from one, so index 6 has to read
  // LEVEL 7.
  level.Index = 6;
  layer->progression.UserCurrentLevelInformation.SetValue(level);
  layer->progression.LevelCurrentMultiplierList.SetValue(
      std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 3, 2, 4, 1}));
  layer->requests.Show(PopupType::LevelUp);
  const auto& colours = layer->settings.Multiplier;
  EXPECT_EQ(TextOf(*layer, "Popup/LevelUp/CurrentLevelText"), "LEVEL 7");
  EXPECT_EQ(TextOf(*layer, "Popup/LevelUp/BonusDescriptionText"),
            Velmora::Scripts::Popups::VelmoraPopupController::kLevelUpDescriptionFallback);
  // The highest of 1, 3, 2, 4, 1 is 4. It stands neither first nor last, so code that took either
  // end of the list would show x1.
  EXPECT_EQ(TextOf(*layer, "Popup/LevelUp/BonusText"), "x4");
  // The colour tables are indexed by the multiplier itself and not by its place in the list: 4
  // picks element 4, although the 4 stands at position 3. The tables therefore need an entry for
  // every multiplier that can be reached. The background image shares the text's colour, while the
  // triangle has its own table.
  EXPECT_EQ(layer->game.Resolve<engine::Text>("Popup/LevelUp/BonusText").color, colours.MultiplierTextColor[4]);
  EXPECT_EQ(layer->game.Resolve<engine::Image>("Popup/LevelUp/BonusImage").color,
            colours.MultiplierTriangleBaseColor[4]);
  EXPECT_EQ(layer->game.Resolve<engine::Image>("Popup/LevelUp/BonusImageBackground").color,
            colours.MultiplierTextColor[4]);
}

TEST(VelmoraPopupRenderer, AnUnknownPopupTypeFailsAsItOpensAfterTheLayerIsSwitchedOn) {
  auto layer = DrivenLayer();
  try {
    // The exception travels through Show back to the test, so the renderer runs within the
    // request. The value 3 is cast to the enum because it has to be a type the controller does not
    // recognise.
    layer->requests.Show(static_cast<PopupType>(3));
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "VelmoraPopupController - Popup Type Not Recognized !");
  }
  // These checks fix the order of the steps: camera and canvas go on first, then the type is
  // examined, and the roots are switched only for a recognised type. Throwing before the layer is
  // switched on would fail the first two checks.
  EXPECT_TRUE(layer->game.Resolve<engine::Camera>("Popup/Camera").Enabled());
  EXPECT_TRUE(layer->game.Resolve<engine::Canvas>("Popup/Canvas").Enabled());
  EXPECT_EQ(ActiveRoots(*layer), std::vector<std::string>{}) << "no root was switched";
}

TEST(VelmoraPopupRenderer, NothingIsDrawnBeforeTheTextsAreReadyAndThenThePopupOnScreenIs) {
  // DrivenLayer cannot be used here, since it does not pass on textsReady. With that option off
  // the layer starts without its texts, and the test announces them itself through loaded.
  VelmoraPopupLayerOptions options;
  options.drivenRequests = true;
  options.textsReady = false;
  VelmoraPopupLayer layer(options);
  auto& canvas = layer.game.Resolve<engine::Canvas>("Popup/Canvas");
  // The request is made while the texts are missing. The popup machine takes it, but the renderer
  // must leave both canvas and root off until it can fill in the contents.
  layer.requests.Show(PopupType::ApplicationQuit);
  EXPECT_FALSE(canvas.Enabled());
  EXPECT_FALSE(layer.Active("Popup/Choice/Root"));
  layer.loaded.Send();  // the popup is still opening: it is drawn with its content
  EXPECT_TRUE(canvas.Enabled());
  EXPECT_TRUE(layer.Active("Popup/Choice/Root"));
  EXPECT_EQ(TextOf(layer, "Popup/Choice/TitleText"),
            layer.settings.ChoicePopups.ApplicationQuiPopupParameters.TitleTextFallback);
}

}  // namespace
