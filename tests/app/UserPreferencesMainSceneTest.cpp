// The music switch of the shipped main scene, clicked as a player would: the options menu's
// music button stores the switch and silences the menu music, a second click brings both back.

#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/NullAudioBackend.hpp"
#include "platform/engine/ui/Image.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "support/MainSceneSession.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Transitions::MenuType;

// Counts the starts of the menu music in the audio backend's log. The log also holds earlier
// plays, so callers compare two counts rather than expect a fixed one. The cast to a reference
// throws std::bad_cast if the session runs on another backend.
int MusicPlays(testing_support::MainSceneSession& session) {
  int plays = 0;
  for (const auto& record : dynamic_cast<engine::NullAudioBackend&>(session.game.runtime().audio()).Records())
    if (record.action == engine::NullAudioBackend::Action::Play && record.clip == "MainMusic.wav") ++plays;
  return plays;
}

TEST(MainScenePreferences, TheOptionsMenusMusicButtonStoresTheSwitchAndSilencesTheMusic) {
  testing_support::MainSceneSession session;
  auto& music = session.Resolve<engine::AudioSource>("Game/MainMusicAudioSource");
  auto& icon = session.Resolve<engine::Image>("OptionsMenu/MusicDisabledIcon");
  EXPECT_TRUE(music.IsPlaying()) << "a first start plays the music";
  EXPECT_TRUE(music.Loop());
  // Each step asserts, because the next click needs the menu that this one opens.
  ASSERT_TRUE(session.AcceptConsent());
  ASSERT_TRUE(session.WaitForMenu(MenuType::SplashMenu));
  ASSERT_TRUE(session.Click("SplashMenu/OptionMenuButton"));
  ASSERT_TRUE(session.WaitForMenu(MenuType::OptionMenu));
  EXPECT_FALSE(icon.Enabled());

  ASSERT_TRUE(session.Click("OptionsMenu/ToggleMusicButton"));
  // The fallback is the opposite of the expected value, so a key that was never stored fails the
  // check. The second click below swaps the two for the same reason.
  EXPECT_EQ(session.device.settings->GetInt("music_enabled", 1), 0);
  EXPECT_FALSE(music.Enabled());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(icon.Enabled());
  // Taken while the music is off, so the play from the first start is already counted: with 1
  // here, the second click has to give 2.
  const int playsWhenOff = MusicPlays(session);

  ASSERT_TRUE(session.Click("OptionsMenu/ToggleMusicButton"));
  EXPECT_EQ(session.device.settings->GetInt("music_enabled", 0), 1);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(MusicPlays(session), playsWhenOff + 1) << "the loop starts again";
  EXPECT_FALSE(icon.Enabled());
}

}  // namespace
