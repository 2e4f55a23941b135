#pragma once
// VideoPlayer: the stand-in of a video clip shown on a canvas. Nothing is decoded: the clip is
// only a name, and the player reports itself prepared once it has a clip and has run one Update
// while active (its first Update with a clip). Deactivating or disabling it, or giving it
// another clip, makes it unprepared again, so it prepares anew each time it is shown.
//
// While prepared it plays: its playback time advances on real time (it keeps moving while the
// time scale is 0, as under a popup) and wraps every LoopSeconds. The renderer draws an active
// player that has a RectTransform as a dark rectangle with the clip's name and a bright bar
// that crosses it once per loop (see Renderer); an unprepared player shows the rectangle and
// the name without the bar.
//
// Authored fields (all optional): {"clip": "TutorialNormal1"}.

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

class VideoPlayer final : public Component {
 public:
  // Seconds of playback after which the placeholder's bar starts again from the left.
  static constexpr double LoopSeconds = 2.0;

  VideoPlayer();

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "engine::VideoPlayer"; }

  const std::string& Clip() const { return clip_; }
  // A different clip makes the player unprepared until its next Update; the same clip again
  // changes nothing.
  void SetClip(std::string clip);

  bool IsPrepared() const { return prepared_; }
  // Real seconds played since it was prepared, within [0, LoopSeconds).
  double PlaybackTime() const { return playbackTime_; }

  // Bumped by every clip change: the renderer redraws the clip's name only then.
  uint64_t Revision() const { return revision_; }
  // A number unique to this player for the life of the process (the renderer's cache key).
  uint64_t Id() const { return id_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Unprepare();

  std::string clip_;
  bool prepared_ = false;
  double playbackTime_ = 0.0;
  uint64_t revision_ = 0;
  uint64_t id_;
};

}  // namespace engine
