#pragma once
// MixerAudioBackend: plays clips on the audio device through SDL_mixer. Only windowed runs use
// it, and only when a device opens (TryOpen); otherwise the silent NullAudioBackend stays.
//
// - A clip is a WAV or OGG file in the clips folder (the assets folder's "sounds"), named by
//   its file name ("tap.wav"). Each is decoded once, on its first play, and kept. A clip that is
//   missing or cannot be decoded is logged once, naming the file, and plays silence: Play gives
//   no voice (0).
// - Voices play on a fixed set of mixer channels; with all of them busy a new sound is
//   dropped. A voice is playing until its clip ends (never, when looping) or it is stopped.
//   Voices are numbered from 2^32, so a voice of the backend this one replaced is never taken
//   for one of its own.
// - Volume 0..1 maps onto the mixer's 0..128; a muted voice plays at 0.

#include "platform/engine/media/IAudioBackend.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public IAudioBackend {
 public:
  // Opens the default audio device; nullptr (logged as a warning) when none opens.
  static std::unique_ptr<MixerAudioBackend> TryOpen(std::filesystem::path clipsFolder);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  int64_t Play(const std::string& clip, float volume, bool mute, bool loop) override;
  void Stop(int64_t voice) override;
  bool IsPlaying(int64_t voice) const override;
  void SetVolume(int64_t voice, float volume, bool mute) override;

 private:
  explicit MixerAudioBackend(std::filesystem::path clipsFolder);
  // The decoded clip, or nullptr when it cannot be used (logged on the first try only).
  Mix_Chunk* Clip(const std::string& name);
  // The channel playing `voice`, or -1.
  int ChannelOf(int64_t voice) const;

  std::filesystem::path folder_;
  std::unordered_map<std::string, Mix_Chunk*> clips_;
  std::vector<int64_t> channelVoices_;  // the last voice started on each channel
  int64_t nextVoice_ = int64_t{1} << 32;
};

}  // namespace engine
