// The preference buttons, their disabled icons and the app-wide music and click sound, in a
// small scene of their own over the real account store and a settings file: toggles flip and
// store their switch, the icons follow the stored switches, and the two audio sources follow
// their switch and fall silent while an interstitial or a rewarded video is on its way.

#include "contracts/ads/Contracts/InterstitialContracts.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/user_preferences/Installers/UserPreferencesInstaller.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/NullAudioBackend.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"
#include "support/AdLayerStandIns.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/SettingsFile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using AdinCube::AdinCubeInterstitialResultType;
using AdinCube::AdinCubeRewardedResultType;
using testing_support::SettingsFile;
using testing_support::SubjectStandIn;
using Source = Velmora::Scripts::Ad::RewardedAdSourceType;
using RewardedResult = AdinCube::AdinCubeRewardedResult<Source>;
using Action = engine::NullAudioBackend::Action;

// The clip names are used both to author the scene and to search the playback records, so the two
// uses must stay equal for Plays to count anything.
constexpr const char* kMusicClip = "MainMusic.wav";
constexpr const char* kClickClip = "ButtonClick.wav";
// Seven buttons bind this identifier next to their own, which is how they form one list for the
// click sound.
constexpr const char* kClickList = "Game/MainSoundEffectsButton";

// One switch: its stored key, its two buttons and its two icons.
struct Switch {
  // The key is the one in the settings file. The four fields after it are binding identifiers,
  // which must match those authored in Scene().
  std::string key;
  std::string optionsButton;
  std::string pauseButton;
  std::string optionsIcon;
  std::string pauseIcon;
};

// Scene() builds its toggle buttons and icons from this table, and the tests loop over it, so a
// new row gets both. The icon test also needs at least two rows, as it uses the first two by
// index.
const std::vector<Switch> kSwitches{
    {"music_enabled", "OptionsMenu/ToggleMusicButton", "PauseMenu/ToggleMusicButton", "OptionsMenu/MusicDisabledIcon",
     "PauseMenu/MusicDisabledIcon"},
    {"sfx_enabled", "OptionsMenu/ToggleSoundEffectsButton", "PauseMenu/ToggleSoundEffectsButton",
     "OptionsMenu/SoundEffectsDisabledIcon", "PauseMenu/SoundEffectsDisabledIcon"},
    {"vibrations_enabled", "OptionsMenu/ToggleVibrationsButton", "PauseMenu/ToggleVibrationsButton",
     "OptionsMenu/VibrationsDisabledIcon", "PauseMenu/VibrationsDisabledIcon"},
};

// The six toggle buttons and one more menu button all click; one button is left out of the list.
// The music source is authored as the shipped scene has it: disabled until its switch enables
// it, so music switched off is never heard, not even for the first frame.
class PreferencesScene {
 public:
  // The component types are registered before the load because the scene's JSON names them by
  // type. The load steps no frame, so a test can look at the state before the first one. The
  // installer's lambda keeps `this`, and the scene keeps a reference to the file.
  explicit PreferencesScene(SettingsFile& file) : file_(file) {
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) { Bind(c); }));
    game.scenes().LoadSceneNow(Scene(), "preferences scene", std::move(installers));
  }

  void Click(const std::string& id) {
    // A mistyped identifier throws here; otherwise a test expecting silence would pass without
    // having clicked anything.
    if (!engine::ClickButtonByIdentifier(game.runtime(), id)) throw std::logic_error("no button " + id);
    // One frame is stepped after the click, so callers can check its effects as soon as this
    // returns.
    game.StepFrames(1);
  }
  bool IconShown(const std::string& id) { return game.Resolve<engine::Image>(id).Enabled(); }
  engine::AudioSource& Music() { return game.Resolve<engine::AudioSource>("Game/MainMusicAudioSource"); }
  engine::AudioSource& Clicks() { return game.Resolve<engine::AudioSource>("Game/MainSoundEffectsAudioSource"); }
  // How often `clip` was started.
  int Plays(const std::string& clip) {
    // The count covers the scene's whole life, so a test interested in one step takes the number
    // before and after it. The cast to a reference throws std::bad_cast if the harness runs on
    // another audio backend.
    int plays = 0;
    for (const auto& record : dynamic_cast<engine::NullAudioBackend&>(game.runtime().audio()).Records())
      if (record.action == Action::Play && record.clip == clip) ++plays;
    return plays;
  }
  ::User::IUserAccountAndPreferencesController& Store() {
    return game.Resolve<::User::IUserAccountAndPreferencesController>();
  }

  testing_support::GameHarness game;
  // These four subjects take the place of the ad layer: a test pushes a value through `subject`,
  // and whatever subscribed through the bound interface receives it.
  SubjectStandIn<rx::Unit, AdinCube::IWantToShowInterstitialStream> wantToShowInterstitial;
  SubjectStandIn<Source, AdinCube::IWantToShowRewardedStream<Source>> wantToShowRewarded;
  SubjectStandIn<RewardedResult, AdinCube::IAdinCubeRewardedResultStream<Source>> rewardedResults;
  SubjectStandIn<AdinCubeInterstitialResultType, AdinCube::IAdinCubeInterstitialResultStream> interstitialResults;

 private:
  void Bind(di::DiContainer& c) {
    // With bindSelf off, the store and the ad streams are bound under their interfaces alone, not
    // under the types used by the tests.
    c.BindInstance(file_.Store(), di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
    c.BindInstance(wantToShowInterstitial, di::Interfaces<AdinCube::IWantToShowInterstitialStream>{},
                   {.bindSelf = false});
    c.BindInstance(wantToShowRewarded, di::Interfaces<AdinCube::IWantToShowRewardedStream<Source>>{},
                   {.bindSelf = false});
    c.BindInstance(rewardedResults, di::Interfaces<AdinCube::IAdinCubeRewardedResultStream<Source>>{},
                   {.bindSelf = false});
    c.BindInstance(interstitialResults, di::Interfaces<AdinCube::IAdinCubeInterstitialResultStream>{},
                   {.bindSelf = false});
    // The account controller is the real one, so a click runs through it down to the settings
    // file, and the tests can check what was written.
    Common::Injection::ContainerExtensions::BindController<::User::UserAccountAndPreferencesController>(c);
    Velmora::Scripts::UserPreferences::Installers::UserPreferencesInstaller().InstallBindings(c);
  }

  // Each button is 80 units high and the rows are 100 apart, which leaves a gap of 20, so no
  // button covers another.
  static nlohmann::json Rect(float y) {
    return {{"type", "RectTransform"}, {"fields", {{"anchoredPosition", {0.0f, y}}, {"sizeDelta", {300.0f, 80.0f}}}}};
  }
  static nlohmann::json Object(const std::string& name, nlohmann::json components,
                               nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
  }

  static nlohmann::json Scene() {
    using nlohmann::json;
    // The list starts as an explicit array because a default json value is null.
    json buttons = json::array();
    // The eight buttons take the heights -700, -600 and so on up to 0, in the order they are
    // added.
    float y = -700.0f;
    auto addButton = [&](const std::string& id, json bind, json children) {
      std::string name = id;
      // Only the object's name loses its slashes: "PauseMenu/ToggleMusicButton" becomes
      // "PauseMenu-ToggleMusicButton", while the binding keeps the slash that Click and the
      // installer's identifiers use.
      for (char& ch : name)
        if (ch == '/') ch = '-';
      buttons.push_back(Object(name, {Rect(y), {{"type", "Button"}, {"bind", std::move(bind)}}}, std::move(children)));
      y += 100.0f;
    };
    // Each switch gives two buttons, one per menu, each with its own icon as a child. The icon
    // takes no raycasts, so it can't catch a press meant for the button beneath it.
    for (const Switch& s : kSwitches)
      for (const auto& [button, icon] : {std::pair{s.optionsButton, s.optionsIcon}, {s.pauseButton, s.pauseIcon}})
        addButton(
            button, {button, kClickList},
            json::array({Object(
                "Icon", {Rect(0.0f), {{"type", "Image"}, {"bind", icon}, {"fields", {{"raycastTarget", false}}}}})}));
    addButton("SplashMenu/PlayButton", {"SplashMenu/PlayButton", kClickList}, json::array());
    // Bound under its own identifier alone, which makes it the button that must stay silent in the
    // click test.
    addButton("Board/Unlisted", "Board/Unlisted", json::array());
    json canvas = Object("Canvas",
                         {{{"type", "Canvas"}},
                          {{"type", "RectTransform"},
                           {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}},
                         buttons);
    // The lists with a single component are spelled json::array because braces around one json
    // value can be read as that value itself instead of a list holding it.
    json audio = Object(
        "AppAudio", json::array(),
        {Object("Music",
                json::array({json{
                    {"type", "AudioSource"},
                    {"bind", "Game/MainMusicAudioSource"},
                    {"fields", {{"clip", kMusicClip}, {"loop", true}, {"playOnAwake", true}, {"enabled", false}}}}})),
         Object("Click", json::array({json{{"type", "AudioSource"},
                                           {"bind", "Game/MainSoundEffectsAudioSource"},
                                           {"fields", {{"clip", kClickClip}}}}}))});
    return {{"name", "PreferencesScene"}, {"objects", {canvas, audio}}};
  }

  // Not owned: the file must outlive the scene, and a test can reopen it and load a second scene
  // over it, as after a restart.
  SettingsFile& file_;
};

TEST(PreferenceButtons, EachButtonFlipsItsSwitchInTheStoreAndTheSwitchSurvivesARestart) {
  for (const Switch& s : kSwitches) {
    for (const std::string& button : {s.optionsButton, s.pauseButton}) {
      SCOPED_TRACE(button);
      // Each button gets a file of its own, so all six start from the defaults, with the switches
      // on.
      SettingsFile file;
      {
        // The inner block destroys the scene before the file is reopened, as closing the app
        // would.
        PreferencesScene scene(file);
        file.Store().operations.clear();  // past the first start's defaults
        scene.Click(button);
        // Comparing the whole list also checks the number of writes: one click must store "0"
        // exactly once.
        EXPECT_EQ(file.Store().WritesOf(s.key), std::vector<std::string>{"0"});
        for (const Switch& other : kSwitches)
          if (other.key != s.key) {
            EXPECT_TRUE(file.Store().WritesOf(other.key).empty()) << other.key;
          }
      }
      file.Reopen();  // a restart reads only what was saved
      // The fallback is the opposite of the expected value, so a key that was not saved gives 1
      // and fails. The check after the second restart does the same with fallback 0 and expected
      // 1.
      EXPECT_EQ(file.Store().GetInt(s.key, 1), 0);
      {
        PreferencesScene scene(file);
        // Both menus must show the stored state, whichever of their two buttons was clicked.
        EXPECT_TRUE(scene.IconShown(s.optionsIcon));
        EXPECT_TRUE(scene.IconShown(s.pauseIcon));
        scene.Click(button);  // and back on
      }
      file.Reopen();
      EXPECT_EQ(file.Store().GetInt(s.key, 0), 1);
    }
  }
}

TEST(PreferenceButtons, TheIconsShowTheStoredSwitchesFromTheFirstFrameAndFollowEachToggle) {
  for (const Switch& off : kSwitches) {
    SCOPED_TRACE(off.key);
    SettingsFile file;
    // Written before the scene exists, so the switch is already off when the account controller
    // first reads it. The other two keys stay unset and count as on.
    file.Store().Prepare(off.key, 0);
    PreferencesScene scene(file);  // loaded, no frame stepped yet
    for (const Switch& s : kSwitches) {
      // An icon marks a switch that is off, so just the two icons of the prepared switch may show.
      const bool shown = s.key == off.key;
      EXPECT_EQ(scene.IconShown(s.optionsIcon), shown) << s.optionsIcon;
      EXPECT_EQ(scene.IconShown(s.pauseIcon), shown) << s.pauseIcon;
    }
    // The click is made in the pause menu but the icons of both menus are checked, since they
    // follow the switch and not the button.
    scene.Click(off.pauseButton);
    EXPECT_FALSE(scene.IconShown(off.optionsIcon));
    EXPECT_FALSE(scene.IconShown(off.pauseIcon));
    // Picks a switch that is still on: sound effects when music is the one prepared, music
    // otherwise. Turning it off must bring up both of its icons.
    const Switch& other = off.key == kSwitches[0].key ? kSwitches[1] : kSwitches[0];
    scene.Click(other.optionsButton);
    EXPECT_TRUE(scene.IconShown(other.optionsIcon));
    EXPECT_TRUE(scene.IconShown(other.pauseIcon));
  }
}

// One ad on its way and its result, as the ad layer publishes them.
struct Ad {
  const char* name;
  // Plain function pointers are enough because the lambdas below capture nothing and get the scene
  // as an argument.
  void (*request)(PreferencesScene&);
  void (*result)(PreferencesScene&);
};

// Both results of an interstitial and three of a rewarded video: an ad that fails or is skipped
// must bring the sound back just like a completed one.
const std::vector<Ad> kAds{
    {"interstitial completed", [](PreferencesScene& s) { s.wantToShowInterstitial.subject.OnNext({}); },
     [](PreferencesScene& s) { s.interstitialResults.subject.OnNext(AdinCubeInterstitialResultType::Completed); }},
    {"interstitial error", [](PreferencesScene& s) { s.wantToShowInterstitial.subject.OnNext({}); },
     [](PreferencesScene& s) { s.interstitialResults.subject.OnNext(AdinCubeInterstitialResultType::Error); }},
    {"rewarded completed", [](PreferencesScene& s) { s.wantToShowRewarded.subject.OnNext(Source{}); },
     [](PreferencesScene& s) {
       s.rewardedResults.subject.OnNext({Source{}, AdinCubeRewardedResultType::Completed});
     }},
    {"rewarded error", [](PreferencesScene& s) { s.wantToShowRewarded.subject.OnNext(Source{}); },
     [](PreferencesScene& s) {
       s.rewardedResults.subject.OnNext({Source{}, AdinCubeRewardedResultType::Error});
     }},
    {"rewarded skipped", [](PreferencesScene& s) { s.wantToShowRewarded.subject.OnNext(Source{}); },
     [](PreferencesScene& s) {
       s.rewardedResults.subject.OnNext({Source{}, AdinCubeRewardedResultType::Skipped});
     }},
};

TEST(AppMusic, FallsSilentWhileEachKindOfAdIsOnItsWayAndComesBackAtItsResultOnlyWhenOn) {
  for (const Ad& ad : kAds) {
    // The run with music off guards against a result that simply enables the source again without
    // looking at the switch.
    for (const bool musicOn : {true, false}) {
      SCOPED_TRACE(std::string(ad.name) + (musicOn ? ", music on" : ", music off"));
      SettingsFile file;
      file.Store().Prepare("music_enabled", musicOn ? 1 : 0);
      PreferencesScene scene(file);
      EXPECT_EQ(scene.Music().IsPlaying(), musicOn) << "the stored switch, from the start";
      // With the switch off the clip must not have started even once; a start followed by a stop
      // would leave a record and be counted here.
      EXPECT_EQ(scene.Plays(kMusicClip), musicOn ? 1 : 0);
      ad.request(scene);
      EXPECT_FALSE(scene.Music().Enabled());
      EXPECT_FALSE(scene.Music().IsPlaying());
      // Frames pass without a result, so a source that came back by itself on a later frame would
      // be caught.
      scene.game.StepFrames(3);
      EXPECT_FALSE(scene.Music().IsPlaying()) << "still silent until the result";
      ad.result(scene);
      EXPECT_EQ(scene.Music().Enabled(), musicOn);
      EXPECT_EQ(scene.Music().IsPlaying(), musicOn);
      // With music on, the two starts are the one at load and the one after the result. With music
      // off the count stays 0 through the whole ad.
      EXPECT_EQ(scene.Plays(kMusicClip), musicOn ? 2 : 0) << "the loop plays again after the ad";
    }
  }
}

TEST(AppMusic, AToggleWhileAnAdIsOnItsWayAppliesAtOnce) {
  SettingsFile file;
  // Nothing is prepared in the file, so the music starts switched on and the first toggle turns it
  // off.
  PreferencesScene scene(file);
  scene.wantToShowRewarded.subject.OnNext(Source{});
  ASSERT_FALSE(scene.Music().Enabled());
  scene.Click("OptionsMenu/ToggleMusicButton");  // off
  EXPECT_FALSE(scene.Music().Enabled());
  scene.Click("PauseMenu/ToggleMusicButton");  // on again, the ad still on its way
  // A switch turned on is obeyed at once, even though the ad has not reported its result.
  EXPECT_TRUE(scene.Music().Enabled());
  EXPECT_TRUE(scene.Music().IsPlaying());
  scene.Click("OptionsMenu/ToggleMusicButton");  // off, then the ad ends
  // The music was on when the ad was requested and is off now, so a source that restored its
  // earlier state would start playing here.
  scene.rewardedResults.subject.OnNext({Source{}, AdinCubeRewardedResultType::Completed});
  EXPECT_FALSE(scene.Music().Enabled()) << "the result follows the switch as it is now";
}

TEST(ClickSound, PlaysForTheListedButtonsOnlyWhileTheSwitchIsOnAndNoAdIsOnItsWay) {
  SettingsFile file;
  PreferencesScene scene(file);
  // Two clicks but one sound expected: the first button is in the click list, the second is not.
  scene.Click("SplashMenu/PlayButton");
  scene.Click("Board/Unlisted");
  EXPECT_EQ(scene.Plays(kClickClip), 1) << "only a listed button clicks";

  scene.Click("OptionsMenu/ToggleSoundEffectsButton");  // off: this click may still sound
  // Taken after the toggling click, so the test passes whether or not that click itself was heard.
  const int beforeOff = scene.Plays(kClickClip);
  EXPECT_FALSE(scene.Clicks().Enabled());
  scene.Click("SplashMenu/PlayButton");
  // This one also switches the music off, which has no bearing on the clicks counted here.
  scene.Click("PauseMenu/ToggleMusicButton");
  EXPECT_EQ(scene.Plays(kClickClip), beforeOff) << "switched off, clicks play nothing";

  scene.Click("PauseMenu/ToggleSoundEffectsButton");  // on again
  // The count is again taken after the toggle, so the increase of one below belongs to the play
  // button alone.
  const int beforeOn = scene.Plays(kClickClip);
  scene.Click("SplashMenu/PlayButton");
  EXPECT_EQ(scene.Plays(kClickClip), beforeOn + 1) << "switched on, the next click plays";

  // All five ads run in the same scene, one after another, so each result has to restore the click
  // sound fully before the next ad can be tested.
  for (const Ad& ad : kAds) {
    SCOPED_TRACE(ad.name);
    ad.request(scene);
    // Read after the request and used twice: the click during the ad must leave it unchanged, and
    // the one after the result must raise it by exactly one.
    const int duringAd = scene.Plays(kClickClip);
    scene.Click("SplashMenu/PlayButton");
    EXPECT_EQ(scene.Plays(kClickClip), duringAd) << "a click during an ad plays nothing";
    ad.result(scene);
    scene.Click("SplashMenu/PlayButton");
    EXPECT_EQ(scene.Plays(kClickClip), duringAd + 1) << "the click sound is back after the ad";
  }
  // The log spans the whole test, so this covers the clicks made with the switch off as well as
  // those during the five ads.
  EXPECT_EQ(scene.game.log().Count(logging::Level::Warning), 0u) << "a silenced click logs nothing";
}

}  // namespace
