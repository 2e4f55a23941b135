#include "platform/engine/media/VideoPlayer.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"

#include <cmath>

namespace engine {
namespace {

uint64_t NextVideoId() {
  // Player ids share the renderer's text cache with Text ids and shape ids (top bit); the next
  // bit keeps them apart from both.
  static uint64_t next = 0;
  return (uint64_t{1} << 62) | ++next;
}

}  // namespace

VideoPlayer::VideoPlayer() : id_(NextVideoId()) {}

void VideoPlayer::ReadFields(const nlohmann::json& fields) {
  const JsonReader r(fields);
  r.KnownMembers({"clip"});
  std::string clip;
  r.Read("clip", clip);
  SetClip(std::move(clip));
}

void VideoPlayer::SetClip(std::string clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  ++revision_;
  Unprepare();
}

void VideoPlayer::Update() {
  if (clip_.empty()) return;
  if (!prepared_) {
    // The first frame active with a clip prepares it; playing starts from the next one.
    prepared_ = true;
    return;
  }
  const double delta = runtime().time().RealDeltaTime();
  if (delta > 0.0) playbackTime_ = std::fmod(playbackTime_ + delta, LoopSeconds);
}

void VideoPlayer::OnDisable() { Unprepare(); }

void VideoPlayer::Unprepare() {
  prepared_ = false;
  playbackTime_ = 0.0;
}

}  // namespace engine
