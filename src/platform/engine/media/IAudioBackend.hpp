#pragma once
// IAudioBackend: where AudioSources play their clips. The runtime holds one (Runtime::audio());
// it is the NullAudioBackend unless a device backend was set, and always in headless runs.
// A voice is a number > 0 naming one playback; 0 means nothing was played.

#include <cstdint>
#include <string>

namespace engine {

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  // Starts `clip` (a file name under assets/sounds) at `volume` in 0..1; muted voices play silently.
  virtual int64_t Play(const std::string& clip, float volume, bool mute, bool loop) = 0;
  virtual void Stop(int64_t voice) = 0;
  virtual bool IsPlaying(int64_t voice) const = 0;
  virtual void SetVolume(int64_t voice, float volume, bool mute) = 0;
};

}  // namespace engine
