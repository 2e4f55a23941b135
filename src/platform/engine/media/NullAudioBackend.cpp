/*
 * Gives each play a fresh voice, keeps it in a list of active voices until it is stopped, and logs
 * plays and stops in call order.
 */
#include "platform/engine/media/NullAudioBackend.hpp"

#include <algorithm>

namespace engine {

int64_t NullAudioBackend::Play(const std::string& clip, float volume, bool mute, bool /*loop*/) {
  const int64_t voice = nextVoice_++;
  playing_.push_back({voice, clip, volume, mute});
  records_.push_back({Action::Play, clip, voice, volume, mute});
  return voice;
}

void NullAudioBackend::Stop(int64_t voice) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == playing_.end()) return;
  // Recorded before the erase, while the iterator is valid, with the latest volume and mute rather
  // than those the voice started with.
  records_.push_back({Action::Stop, it->clip, voice, it->volume, it->mute});
  playing_.erase(it);
}

bool NullAudioBackend::IsPlaying(int64_t voice) const {
  return std::any_of(playing_.begin(), playing_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(int64_t voice, float volume, bool mute) {
  for (Voice& v : playing_)
    if (v.id == voice) {
      v.volume = volume;
      v.mute = mute;
    }
}

}  // namespace engine
