#include "screen_flow/loading/LoadNextSceneRoutine.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "screen_flow/loading/NotSupportedException.hpp"

#include <stdexcept>

namespace Loading {

LoadNextSceneRoutine::LoadNextSceneRoutine(engine::Runtime& runtime, int32_t sceneBuildIndex,
                                           std::function<bool()> cancelled)
    : runtime_(runtime), sceneBuildIndex_(sceneBuildIndex), cancelled_(std::move(cancelled)) {}

LoadNextSceneRoutine::~LoadNextSceneRoutine() { Dispose(); }

void LoadNextSceneRoutine::Run() {
  if (started_) throw std::logic_error("The load-next-scene routine runs only once");
  started_ = true;
  if (disposed_) return;
  runtime_.WaitForEndOfFrame([this, alive = life_.Watch()] {
    if (!alive.expired()) AtFirstEndOfFrame();
  });
}

void LoadNextSceneRoutine::Reset() { throw NotSupportedException(); }

void LoadNextSceneRoutine::Dispose() {
  disposed_ = true;
  life_.Kill();
}

bool LoadNextSceneRoutine::CancelledNow() {
  if (cancelled_ && cancelled_()) Dispose();
  return disposed_;
}

void LoadNextSceneRoutine::AtFirstEndOfFrame() {
  if (CancelledNow()) return;
  // Queued from the end of frame itself, so it runs at the end of the next frame.
  runtime_.WaitForEndOfFrame([this, alive = life_.Watch()] {
    if (!alive.expired()) AtSecondEndOfFrame();
  });
}

void LoadNextSceneRoutine::AtSecondEndOfFrame() {
  if (CancelledNow()) return;
  finished_ = true;
  runtime_.sceneManager().LoadScene(sceneBuildIndex_);
}

}  // namespace Loading
