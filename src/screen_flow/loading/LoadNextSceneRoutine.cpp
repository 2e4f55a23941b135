/*
 * Runs two end-of-frame steps, the first only waiting and the second loading the scene. Both go
 * through the cancel check, so a cancel seen in either one stops the step routine and no load
 * follows.
 */
#include "screen_flow/loading/LoadNextSceneRoutine.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/scene/SceneManager.hpp"

#include <stdexcept>

namespace Loading {

LoadNextSceneRoutine::LoadNextSceneRoutine(engine::Runtime& runtime, int32_t sceneBuildIndex,
                                           std::function<bool()> cancelled)
    : runtime_(runtime),
      sceneBuildIndex_(sceneBuildIndex),
      cancelled_(std::move(cancelled)),
      routine_({[this] { CancelledNow(); },
                [this] {
                  if (CancelledNow()) return;
                  // Set before the load call, so Running() is already false for anything LoadScene
                  // sets off.
                  finished_ = true;
                  runtime_.sceneManager().LoadScene(sceneBuildIndex_);
                }}) {}

LoadNextSceneRoutine::~LoadNextSceneRoutine() { Dispose(); }

void LoadNextSceneRoutine::Run() {
  // Nothing clears started_, so a disposed routine cannot be run again either.
  if (started_) throw std::logic_error("The load-next-scene routine runs only once");
  started_ = true;
  routine_.RunAtEndsOfFrame(runtime_);
}

void LoadNextSceneRoutine::Reset() { routine_.Reset(); }

void LoadNextSceneRoutine::Dispose() { routine_.Stop(); }

bool LoadNextSceneRoutine::CancelledNow() {
  if (cancelled_ && cancelled_()) Dispose();
  return Disposed();
}

}  // namespace Loading
