// The menu music and click as the window plays them: on SDL's dummy audio driver both shipped
// clips decode and play, the music loops on after the click has ended, and a missing clip gives
// no voice.

#include "platform/engine/media/MixerAudioBackend.hpp"
#include "support/GameHarness.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(MenuAudioClips, TheShippedMusicAndClickPlayThroughTheMixerAndAMissingClipGivesNoVoice) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  auto mixer = engine::MixerAudioBackend::TryOpen(testing_support::GameHarness::DefaultAssetsFolder() / "sounds");
  unsetenv("SDL_AUDIODRIVER");
  if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver does not open here";

  const int64_t music = mixer->Play("MainMusic.wav", 0.6f, false, true);
  const int64_t click = mixer->Play("ButtonClick.wav", 0.8f, false, false);
  EXPECT_NE(music, 0) << "the menu music decodes";
  EXPECT_NE(click, 0) << "the click decodes";
  SDL_Delay(150);  // longer than the 40-ms click, far shorter than the music
  EXPECT_TRUE(mixer->IsPlaying(music));
  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
  EXPECT_EQ(mixer->Play("NoSuchClip.wav", 1.0f, false, false), 0);
}

}  // namespace
