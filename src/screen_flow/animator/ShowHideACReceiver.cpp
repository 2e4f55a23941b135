#include "screen_flow/animator/ShowHideACReceiver.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/log/Log.hpp"
#include "screen_flow/animator/ShowHideACStateBehaviours.hpp"

#include <memory>

namespace QX::GeneratedParameterManipulation::ShowHideAC {

namespace BL = QX::GeneratedEventDispatcher::ShowHideAC::BaseLayer;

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
  if (target->GetBehaviour<BL::BaseLayerHiddenStartSB>() != nullptr) return;
  target->AddBehaviour("HiddenStart", std::make_unique<BL::BaseLayerHiddenStartSB>());
  target->AddBehaviour("Show", std::make_unique<BL::BaseLayerShowSB>());
  target->AddBehaviour("Shown", std::make_unique<BL::BaseLayerShownSB>());
  target->AddBehaviour("Hide", std::make_unique<BL::BaseLayerHideSB>());
  target->AddBehaviour("Hidden", std::make_unique<BL::BaseLayerHiddenSB>());
}

void ShowHideACReceiver::Set(int32_t hash) {
  if (engine::Animator* target = animator_.Get()) target->SetTrigger(hash);
}

void ShowHideACReceiver::Reset(int32_t hash) {
  if (engine::Animator* target = animator_.Get()) target->ResetTrigger(hash);
}

bool ShowHideACReceiver::Get(int32_t hash) const {
  const engine::Animator* target = animator_.Get();
  return target != nullptr && target->GetBool(hash);
}

}  // namespace QX::GeneratedParameterManipulation::ShowHideAC
