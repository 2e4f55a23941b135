#pragma once
// StateMachineBehaviour: code attached to one state of one animator (Animator::AddBehaviour),
// told when the animator enters that state. The call comes from the animator phase of the
// frame loop, after the state's pose was applied, through the callback boundary; never from
// inside SetTrigger or any other call of game code.

#include <cstdint>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string_view name;
  int32_t nameHash = 0;
  double length = 0.0;  // the clip's length in seconds
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
