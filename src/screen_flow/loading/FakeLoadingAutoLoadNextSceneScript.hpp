#pragma once
// The boot scene's component: when it starts, it runs the routine that loads the main scene
// (build index 1) at the end of the frame after the one it started in. Destroyed earlier (or
// asked to be destroyed, with its object or an ancestor), it disposes the routine and nothing is
// loaded. No authored fields.

#include "platform/engine/Component.hpp"
#include "screen_flow/loading/LoadNextSceneRoutine.hpp"

#include <cstdint>
#include <memory>

namespace Loading {

class FakeLoadingAutoLoadNextSceneScript final : public engine::Component {
 public:
  static constexpr int32_t kNextSceneBuildIndex = 1;

  // The routine, once the component has started; nullptr before.
  LoadNextSceneRoutine* Routine() const { return routine_.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool DestroyPending() const;

  std::unique_ptr<LoadNextSceneRoutine> routine_;
};

}  // namespace Loading
