#pragma once
// The state behaviours of the show/hide controller's layer, one per state. The Hidden, Shown
// and HiddenStart ones tell the ShowHideACDispatcher on the animator's object that the state
// was entered; Show and Hide react to nothing. No behaviour reacts to exit, update, movement or
// inverse kinematics, whatever its flags say.

#include "platform/engine/Handle.hpp"
#include "platform/engine/anim/StateMachineBehaviour.hpp"
#include "screen_flow/animator/ShowHideACDispatcher.hpp"

namespace QX {

class ShowHideACStateBehaviour : public engine::StateMachineBehaviour {
 public:
  bool enter = true;
  bool update = false;
  bool exit = true;
  bool move = false;
  bool ik = false;

  // The dispatcher found earlier while it lives, else the one on the animator's object now
  // (kept, even when there is none, in which case the next call looks again).
  ShowHideACDispatcher* GetDispatcher(engine::Animator& animator);

 protected:
  engine::Handle<ShowHideACDispatcher> dispatcher;
};

class BaseLayerHiddenStartSB final : public ShowHideACStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

class BaseLayerShowSB final : public ShowHideACStateBehaviour {};

class BaseLayerShownSB final : public ShowHideACStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

class BaseLayerHideSB final : public ShowHideACStateBehaviour {};

class BaseLayerHiddenSB final : public ShowHideACStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace QX
