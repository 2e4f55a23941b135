/*
 * Finds the animator in Awake, equips it with state behaviours, and passes trigger calls on to it
 * by hash. Set, Reset and Get each resolve the handle anew, so they tolerate an animator that is
 * absent or gone.
 */
#include "screen_flow/animator/ShowHideACReceiver.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/log/Log.hpp"
#include "screen_flow/animator/ShowHideACStateBehaviours.hpp"

#include <memory>

namespace QX {

void ShowHideACReceiver::Awake() {
  engine::Animator* found = gameObject().GetComponent<engine::Animator>();
  if (found == nullptr) {
    logging::Error("{}: no Animator on its object, the show/hide triggers do nothing", Describe());
    return;
  }
  animator_ = engine::Handle<engine::Animator>(found);
  AttachBehaviours();
}

void ShowHideACReceiver::Start() { AttachBehaviours(); }

void ShowHideACReceiver::AttachBehaviours() {
  engine::Animator* target = animator_.Get();
  // Before the animator woke it has no controller yet; Start tries again.
  if (target == nullptr || target->Controller() == nullptr) return;
  // HiddenStart stands for all five, as they are added together. When Awake has already succeeded,
  // the call from Start ends here instead of attaching duplicates.
  if (target->GetBehaviour<BaseLayerHiddenStartSB>() != nullptr) return;
  target->AddBehaviour("HiddenStart", std::make_unique<BaseLayerHiddenStartSB>());
  target->AddBehaviour("Show", std::make_unique<BaseLayerShowSB>());
  target->AddBehaviour("Shown", std::make_unique<BaseLayerShownSB>());
  target->AddBehaviour("Hide", std::make_unique<BaseLayerHideSB>());
  target->AddBehaviour("Hidden", std::make_unique<BaseLayerHiddenSB>());
}

// Without an animator the request is dropped, not kept for later.
void ShowHideACReceiver::Set(int32_t hash) {
  if (engine::Animator* target = animator_.Get()) target->SetTrigger(hash);
}

void ShowHideACReceiver::Reset(int32_t hash) {
  if (engine::Animator* target = animator_.Get()) target->ResetTrigger(hash);
}

// A missing animator reads as false, just like a trigger that is not set.
bool ShowHideACReceiver::Get(int32_t hash) const {
  const engine::Animator* target = animator_.Get();
  return target != nullptr && target->GetBool(hash);
}

}  // namespace QX
