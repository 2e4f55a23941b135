/*
 * Holds the clip settings and the number of the latest voice, 0 when there is none, and reaches
 * the audio backend only while attached. Starting a clip first stops the previous voice, and later
 * volume and mute changes are forwarded to the current one.
 */
#include "platform/engine/media/AudioSource.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/IAudioBackend.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void AudioSource::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"clip", "volume", "mute", "loop", "playOnAwake", "enabled"});
  r.Read("clip", clip_);
  if (const auto volume = r.Optional("volume")) SetVolume(volume->Float());
  r.Read("mute", mute_);
  r.Read("loop", loop_);
  r.Read("playOnAwake", playOnAwake_);
  if (const auto enabled = r.Optional("enabled")) SetEnabled(enabled->Bool());
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because std::clamp would let it through.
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
  // The backend may return 0 when nothing could be played. A voice that ends by itself keeps its
  // number here, which is why IsPlaying asks the backend.
  voice_ = audio.Play(clip_, volume_, mute_, loop_);
}

void AudioSource::Stop() {
  if (voice_ == 0 || !IsAttached()) return;
  runtime().audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && IsAttached() && runtime().audio().IsPlaying(voice_); }

}  // namespace engine
