#pragma once
// NullAudioBackend: the silent backend of headless runs and tests. It records every play and
// stop, so a test can tell what would have been heard. Without clip files it cannot know a
// clip's length, so a voice plays until it is stopped.

#include "platform/engine/media/IAudioBackend.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  enum class Action : int32_t { Play = 0, Stop = 1 };
  struct Record {
    Action action = Action::Play;
    std::string clip;
    int64_t voice = 0;
    float volume = 1.0f;
    bool mute = false;
  };

  int64_t Play(const std::string& clip, float volume, bool mute, bool loop) override;
  void Stop(int64_t voice) override;
  bool IsPlaying(int64_t voice) const override;
  void SetVolume(int64_t voice, float volume, bool mute) override;

  const std::vector<Record>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }

 private:
  struct Voice {
    int64_t id;
    std::string clip;
    float volume;
    bool mute;
  };

  std::vector<Record> records_;
  std::vector<Voice> playing_;
  int64_t nextVoice_ = 1;
};

}  // namespace engine
