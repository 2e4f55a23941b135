// Audio sources in a headless runtime play into the recording null backend.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/NullAudioBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Action = NullAudioBackend::Action;

// Drives audio sources through play, stop, enable and destroy, and checks the ordered list of
// records that reached the null backend. Make builds a source from JSON fields on a new object,
// and Records reads the list back from the runtime's audio. The list is shared by the sources of
// one test and fills in call order, so the tests tell records apart by position.
class AudioSources : public ::testing::Test {
 protected:
  AudioSources() { RegisterEngineComponents(registry); }
  AudioSource& Make(const nlohmann::json& fields) {
    return static_cast<AudioSource&>(registry.Create("AudioSource", runtime.CreateObject("Speaker"), fields));
  }
  const std::vector<NullAudioBackend::Record>& Records() {
    // The cast is to a reference, so a runtime with another audio backend throws std::bad_cast
    // instead of giving a null pointer.
    return dynamic_cast<NullAudioBackend&>(runtime.audio()).Records();
  }

  Runtime runtime;
  ComponentRegistry registry;
};

TEST_F(AudioSources, PlayAndStopAreRecordedWithTheAuthoredClipAndVolume) {
  AudioSource& source = Make({{"clip", "tap.wav"}, {"volume", 0.5}});
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Play();  // restarts
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  // Three calls give four records, because the second Play first stops the running voice: Play,
  // Stop, Play, Stop.
  ASSERT_EQ(Records().size(), 4u);
  EXPECT_EQ(Records()[0].action, Action::Play);
  EXPECT_EQ(Records()[0].clip, "tap.wav");
  EXPECT_FLOAT_EQ(Records()[0].volume, 0.5f);
  EXPECT_EQ(Records()[1].action, Action::Stop);
  EXPECT_EQ(Records()[1].voice, Records()[0].voice);
  EXPECT_EQ(Records()[2].action, Action::Play);
  EXPECT_EQ(Records()[3].action, Action::Stop);
  EXPECT_EQ(Records()[3].voice, Records()[2].voice);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // playing headless never opens the audio device
}

TEST_F(AudioSources, AMutedSourcePlaysSilentlyAndADisabledOneNotAtAll) {
  AudioSource& muted = Make({{"clip", "a.wav"}, {"mute", true}});
  AudioSource& disabled = Make({{"clip", "b.wav"}, {"enabled", false}});
  muted.Play();
  disabled.Play();
  // Muting keeps the record and only sets its flag, while the disabled source leaves no record, so
  // index 0 is the muted one.
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Records()[0].mute);
  EXPECT_FALSE(disabled.IsPlaying());
}

TEST_F(AudioSources, DisablingOrDestroyingAPlayingSourceStopsIt) {
  AudioSource& first = Make({{"clip", "a.wav"}, {"playOnAwake", true}});
  AudioSource& second = Make({{"clip", "b.wav"}, {"loop", true}});
  EXPECT_TRUE(first.IsPlaying());
  second.Play();
  first.SetEnabled(false);
  runtime.Destroy(second.gameObject());
  // The destroy is carried out at the end of a frame, so a step must run before the records are
  // counted.
  runtime.Step();
  // Records 0 and 1 are the two plays, the first made on awake inside Make; the stops follow in
  // the order of the disable and the destroy.
  ASSERT_EQ(Records().size(), 4u);
  EXPECT_EQ(Records()[2].action, Action::Stop);
  EXPECT_EQ(Records()[2].clip, "a.wav");
  EXPECT_EQ(Records()[3].action, Action::Stop);
  EXPECT_EQ(Records()[3].clip, "b.wav");
}

TEST_F(AudioSources, ASourceThatPlaysOnAwakeStartsAgainEachTimeItIsEnabled) {
  AudioSource& music = Make({{"clip", "music.wav"}, {"loop", true}, {"playOnAwake", true}});
  AudioSource& click = Make({{"clip", "click.wav"}});
  ASSERT_TRUE(music.IsPlaying());
  music.SetEnabled(false);
  EXPECT_FALSE(music.IsPlaying());
  music.SetEnabled(true);
  EXPECT_TRUE(music.IsPlaying());
  click.SetEnabled(false);
  click.SetEnabled(true);  // not playing on awake: enabling plays nothing
  EXPECT_FALSE(click.IsPlaying());
  ASSERT_EQ(Records().size(), 3u);
  EXPECT_EQ(Records()[2].action, Action::Play);
  EXPECT_EQ(Records()[2].clip, "music.wav");
}

TEST_F(AudioSources, ASourceDisabledBeforeItsObjectWakesPlaysOnlyOnceEnabled) {
  GameObject& speaker = runtime.CreateObject("Later");
  // The object is inactive before the source is added, so playOnAwake cannot start it during
  // Create.
  speaker.SetActive(false);
  auto& music = static_cast<AudioSource&>(
      registry.Create("AudioSource", speaker, {{"clip", "music.wav"}, {"loop", true}, {"playOnAwake", true}}));
  music.SetEnabled(false);
  speaker.SetActive(true);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(Records().empty());
  music.SetEnabled(true);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSources, BadFieldsAreRefused) {
  EXPECT_THROW(Make({{"clip", 3}}), ComponentRegistryError);
  EXPECT_THROW(Make({{"volum", 1.0}}), ComponentRegistryError);
  // An out-of-range volume is not refused like a wrong type or an unknown name: 4.0 is clamped to
  // 1.0.
  AudioSource& source = Make({{"volume", 4.0}});
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
}

}  // namespace
}  // namespace engine
