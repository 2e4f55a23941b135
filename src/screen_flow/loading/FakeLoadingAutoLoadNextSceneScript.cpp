/*
 * Ties the scene-loading routine to this component's life: Start makes and runs it, its steps ask
 * whether a destroy is pending, and OnDestroy disposes it.
 */
#include "screen_flow/loading/FakeLoadingAutoLoadNextSceneScript.hpp"

#include "platform/engine/GameObject.hpp"

namespace Loading {

void FakeLoadingAutoLoadNextSceneScript::Start() {
  routine_ =
      std::make_unique<LoadNextSceneRoutine>(runtime(), kNextSceneBuildIndex, [this] { return DestroyPending(); });
  routine_->Run();
}

void FakeLoadingAutoLoadNextSceneScript::OnDestroy() {
  // Null when Start never ran.
  if (routine_) routine_->Dispose();
}

bool FakeLoadingAutoLoadNextSceneScript::DestroyPending() const {
  if (IsDestroyRequested()) return true;
  for (const engine::GameObject* object = &gameObject(); object != nullptr; object = object->Parent())
    if (object->IsDestroyRequested()) return true;
  return false;
}

}  // namespace Loading
