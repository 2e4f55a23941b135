/*
 * Passes an animator's state entries on to the dispatcher beside it, whose subjects the popup and
 * menu machines subscribe to. An entry is dropped when the enter flag is off or when the object
 * has no dispatcher; otherwise one empty value is pushed.
 */
#include "screen_flow/animator/ShowHideACStateBehaviours.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/anim/Animator.hpp"

namespace QX {

ShowHideACDispatcher* ShowHideACStateBehaviour::GetDispatcher(engine::Animator& animator) {
  if (ShowHideACDispatcher* cached = dispatcher.Get()) return cached;
  // The handle is overwritten on each miss, so a dispatcher that has died is replaced by the one
  // present now.
  dispatcher = engine::Handle<ShowHideACDispatcher>(animator.gameObject().GetComponent<ShowHideACDispatcher>());
  return dispatcher.Get();
}

void BaseLayerHiddenStartSB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  if (!enter) return;
  if (ShowHideACDispatcher* target = GetDispatcher(animator)) target->BaseLayerHiddenStartEnterSubject.OnNext({});
}

void BaseLayerShownSB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  if (!enter) return;
  if (ShowHideACDispatcher* target = GetDispatcher(animator)) target->BaseLayerShownEnterSubject.OnNext({});
}

void BaseLayerHiddenSB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  if (!enter) return;
  if (ShowHideACDispatcher* target = GetDispatcher(animator)) target->BaseLayerHiddenEnterSubject.OnNext({});
}

}  // namespace QX
