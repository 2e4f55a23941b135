// Banner visibility: nothing until remote configuration is ready, then false, then the remote
// switch of each menu once it has finished opening, changes only; and the ad layer showing and
// hiding the banner accordingly.

#include "AdRulesTestSupport.hpp"

#include "services/velmora_remote_config/Helpers/RemoteConfigKeys.hpp"

namespace ad_rules_test {
namespace {

using Keys = Velmora::Scripts::RemoteConfig::RemoteConfigKeys;

class BannerVisibility : public AdRules {
 protected:
  rx::Observable<bool> Visibility() { return rx::Observable<bool>(Resolve<AdinCube::IBannerVisibilityStream>()); }
};

// The expected list grows over the whole test and is compared in full after each move, so a
// repeated or early value fails at the step that caused it.
TEST_F(BannerVisibility, FollowsEachMenusDefaultSwitchOnceTheMenuHasOpened) {
  struct Step {
    Menu menu;
    std::vector<bool> added;  // values the move adds
  };
  // An empty list means the menu's switch equals the one before. LevelMenu and OptionMenu want the
  // banner just as SplashMenu does, so three moves add a single true, and InGameMenu then adds
  // false.
  const std::vector<Step> steps{
      {Menu::SplashMenu, {true}},         {Menu::LevelMenu, {}},  {Menu::OptionMenu, {}},
      {Menu::InGameMenu, {false}},        {Menu::PauseMenu, {}},  {Menu::EndGameMenu, {true}},
      {Menu::AdvertisementMenu, {false}}, {Menu::InGameMenu, {}}, {Menu::SplashMenu, {true}},
      {Menu::LoadingMenu, {false}},
  };
  Start();
  menu.Set(Menu::LoadingMenu, Menu::LoadingMenu, Transition::Done);
  StreamRecorder<bool> values(Visibility());
  menu.MoveTo(Menu::SplashMenu);
  EXPECT_TRUE(values.values.empty()) << "nothing before remote configuration is ready";
  // Going back makes the loading menu the open one when the ready signal arrives, which gives the
  // second false expected below.
  menu.MoveTo(Menu::LoadingMenu);

  remoteReady.subject.OnNext({});
  std::vector<bool> expected{false, false};  // the one false, then the loading menu's
  EXPECT_EQ(values.values, expected);
  for (const Step& step : steps) {
    SCOPED_TRACE(Common::EnumName(step.menu));
    // Read before the move starts, so that its three states name the same origin even though the
    // current menu changes on the way.
    const Menu from = menu.state.Value().Current;
    menu.Set(from, step.menu, Transition::Closing);
    menu.Set(from, step.menu, Transition::Opening);
    EXPECT_EQ(values.values, expected) << "nothing before the menu has opened";
    menu.Set(from, step.menu, Transition::Done);
    expected.insert(expected.end(), step.added.begin(), step.added.end());
    EXPECT_EQ(values.values, expected);
  }
  remoteReady.subject.OnNext({});
  EXPECT_EQ(values.values, expected) << "only the first ready signal counts";
}

TEST_F(BannerVisibility, ReadyWhileAMenuIsAlreadyOpenGivesFalseThenItsSwitchAtOnce) {
  Start();
  // Both switches are the reverse of their defaults, which are true for the splash menu and false
  // in the game. The results below can therefore come only from the fetched values.
  SetRemote({{std::string(Keys::AdBannerInGameEnabled), true}, {std::string(Keys::AdBannerSplashEnabled), false}});
  menu.MoveTo(Menu::SplashMenu);
  StreamRecorder<bool> values(Visibility());
  remoteReady.subject.OnNext({});
  // The first false is the starting value and the second is the splash menu's fetched switch. The
  // starting value is not merged with an equal one that follows.
  EXPECT_EQ(values.values, (std::vector<bool>{false, false}));
  menu.MoveTo(Menu::InGameMenu);
  EXPECT_EQ(values.values, (std::vector<bool>{false, false, true})) << "the fetched switches apply";
  StreamRecorder<bool> late(Visibility());
  EXPECT_EQ(late.values, std::vector<bool>{true}) << "a late subscriber gets the latest value";
}

TEST_F(BannerVisibility, TheAdLayerShowsTheBannerOnTheMenusThatWantIt) {
  Start();
  StartAds();
  remoteReady.subject.OnNext({});
  menu.MoveTo(Menu::SplashMenu);
  EXPECT_EQ(ads.Count("ShowBanner"), 1);
  menu.MoveTo(Menu::InGameMenu);
  // The count staying at 1 shows that entering the game did not show the banner again, and the
  // last recorded call shows that it was hidden.
  EXPECT_EQ(ads.Count("ShowBanner"), 1);
  EXPECT_EQ(ads.Calls().back(), "HideBanner");
}

}  // namespace
}  // namespace ad_rules_test
