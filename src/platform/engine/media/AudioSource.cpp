#include "platform/engine/media/AudioSource.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/IAudioBackend.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

bool Flag(const nlohmann::json& value, const std::string& key) {
  if (!value.is_boolean()) throw std::invalid_argument("AudioSource field '" + key + "' must be true or false");
  return value.get<bool>();
}

}  // namespace

void AudioSource::ReadFields(const nlohmann::json& fields) {
  if (fields.is_null()) return;
  if (!fields.is_object()) throw std::invalid_argument("AudioSource fields must be an object");
  for (const auto& [key, value] : fields.items()) {
    if (key == "clip") {
      if (!value.is_string()) throw std::invalid_argument("AudioSource field 'clip' must be a clip name");
      clip_ = value.get<std::string>();
    } else if (key == "volume") {
      if (!value.is_number()) throw std::invalid_argument("AudioSource field 'volume' must be a number");
      SetVolume(value.get<float>());
    } else if (key == "mute") {
      mute_ = Flag(value, key);
    } else if (key == "loop") {
      loop_ = Flag(value, key);
    } else if (key == "playOnAwake") {
      playOnAwake_ = Flag(value, key);
    } else if (key == "enabled") {
      SetEnabled(Flag(value, key));
    } else {
      throw std::invalid_argument("AudioSource has no field '" + key + "'");
    }
  }
}

void AudioSource::Awake() {
  if (playOnAwake_ && Enabled()) Play();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0 && IsAttached()) runtime().audio().SetVolume(voice_, volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0 && IsAttached()) runtime().audio().SetVolume(voice_, volume_, mute_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    logging::Warning("{}: cannot play a disabled audio source", IsAttached() ? Describe() : TypeName());
    return;
  }
  if (clip_.empty()) {
    logging::Warning("{}: no clip to play", Describe());
    return;
  }
  IAudioBackend& audio = runtime().audio();
  if (voice_ != 0) audio.Stop(voice_);
  voice_ = audio.Play(clip_, volume_, mute_, loop_);
}

void AudioSource::Stop() {
  if (voice_ == 0 || !IsAttached()) return;
  runtime().audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && IsAttached() && runtime().audio().IsPlaying(voice_); }

}  // namespace engine
