/*
 * Advances registered animators once per pass and caches controllers by name. Add, Remove and
 * RunPhase share a list of non-owning pointers and a running flag: a removal during a pass only
 * blanks its slot, and the blanks are erased when the pass ends.
 */
#include "platform/engine/anim/AnimatorManager.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/scene/SceneManager.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorManager::LoadController(std::string_view name) {
  // Only successful loads are stored, so a name whose file failed to load is tried again on the
  // next call.
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  std::filesystem::path folder = assetsFolder_;
  if (folder.empty())
    if (SceneManager* scenes = runtime_.TrySceneManager()) folder = scenes->AssetsFolder();
  if (folder.empty())
    throw AnimatorControllerError("Cannot load animator controller '" + std::string(name) +
                                  "': no assets folder is set");
  auto controller = AnimatorController::LoadFile(folder / "Animators" / (std::string(name) + ".json"));
  controllers_.emplace(std::string(name), controller);
  return controller;
}

std::size_t AnimatorManager::Count() const {
  // Blanked slots are not counted, so the number is right even in the middle of a pass.
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorManager::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  // Erasing now would shift later animators down one slot, and the running loop would skip one.
  if (running_)
    *it = nullptr;
  else
    animators_.erase(it);
}

void AnimatorManager::RunPhase(Runtime& runtime) {
  // A nested pass would erase blanks and clear the flag while the outer loop still relies on both.
  if (running_) return;
  running_ = true;
  const double realDelta = runtime.time().RealDeltaTime();
  // Indexed up to the count at the start: animators that wake meanwhile start next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    // The slot is read afresh on each turn, because an animator advanced earlier in this pass may
    // have removed this one.
    if (animator == nullptr || !animator->IsActiveAndEnabled()) continue;
    InvokeGuarded(
        "Animator update", [animator] { return animator->Describe(); },
        [animator, realDelta] { animator->Advance(realDelta); });
  }
  std::erase(animators_, nullptr);
  running_ = false;
}

}  // namespace engine
