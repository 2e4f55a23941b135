#pragma once
// AudioSource: plays one clip at a time through the runtime's audio backend.
//
// Authored fields: {"clip": "tap.wav", "volume": 1.0, "mute": false, "loop": false,
// "playOnAwake": false, "enabled": true}. Play restarts the clip when it is playing; a disabled
// source, or one without a clip, plays nothing (logged as a warning). A muted source plays
// silently, so unmuting mid-clip is heard. Disabling or destroying the source stops it; a source
// that plays on awake starts its clip each time it is enabled (its first awakening included),
// so a looping track silenced by disabling its source is heard again once it is enabled.

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

class AudioSource : public Component {
 public:
  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::AudioSource"; }

  const std::string& Clip() const { return clip_; }
  void SetClip(std::string clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  // Clamped to 0..1 (NaN counts as 0).
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }

  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  std::string clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  int64_t voice_ = 0;
};

}  // namespace engine
