#pragma once
// AnimatorManager: updates every awake Animator of a runtime once per frame, at the
// FrameHook::Animators phase, by the frame's real delta, in the order they woke. The runtime
// owns one (Runtime::animators()).
//
// Controllers are loaded by name from <assets>/Animators/<name>.json and kept, so animators
// share one parsed controller. The assets folder is the one set here, else the scene manager's.

#include "platform/engine/FramePhase.hpp"
#include "platform/engine/anim/AnimatorController.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

class AnimatorManager final : public IFramePhase {
 public:
  explicit AnimatorManager(Runtime& runtime) : runtime_(runtime) {}
  AnimatorManager(const AnimatorManager&) = delete;
  AnimatorManager& operator=(const AnimatorManager&) = delete;

  void SetAssetsFolder(std::filesystem::path folder) { assetsFolder_ = std::move(folder); }
  // AnimatorControllerError when the file is missing or wrong, or no assets folder is known.
  std::shared_ptr<const AnimatorController> LoadController(std::string_view name);

  std::size_t Count() const;
  void RunPhase(Runtime& runtime) override;

 private:
  friend class Animator;
  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(Animator& animator);

  Runtime& runtime_;
  std::filesystem::path assetsFolder_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::vector<Animator*> animators_;  // null where one went during a pass
  bool running_ = false;
};

}  // namespace engine
