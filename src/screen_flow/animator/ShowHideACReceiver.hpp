#pragma once
// Sets, clears and reads the four triggers of the show/hide animator of its own object
// ("Show", "Hide", "ShowInstant", "HideInstant"), addressing them by their name hashes.
//
// The receiver also attaches the five state behaviours of the controller (HiddenStart, Show,
// Shown, Hide, Hidden) to that animator, so that a root with a ShowHideACDispatcher reports its
// state entries and a root without one still animates and reports nothing. It attaches them
// once the animator has its controller: at Awake when the animator woke first, else at Start.
// An animator given another controller later (SetController) loses them.
// Without an animator on the object the receiver logs one error and does nothing.

#include "platform/engine/Handle.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "screen_flow/animator/BaseReceiverScript.hpp"

#include <cstdint>
#include <string>

namespace QX {

class ShowHideACReceiver : public BaseReceiverScript {
 public:
  static inline const int32_t HideHash = engine::Animator::StringToHash("Hide");
  static inline const int32_t ShowHash = engine::Animator::StringToHash("Show");
  static inline const int32_t HideInstantHash = engine::Animator::StringToHash("HideInstant");
  static inline const int32_t ShowInstantHash = engine::Animator::StringToHash("ShowInstant");

  std::string TypeName() const override { return "QX::ShowHideACReceiver"; }

  void HideSet() { Set(HideHash); }
  void HideReset() { Reset(HideHash); }
  bool HideGet() const { return Get(HideHash); }
  void ShowSet() { Set(ShowHash); }
  void ShowReset() { Reset(ShowHash); }
  bool ShowGet() const { return Get(ShowHash); }
  void HideInstantSet() { Set(HideInstantHash); }
  void HideInstantReset() { Reset(HideInstantHash); }
  bool HideInstantGet() const { return Get(HideInstantHash); }
  void ShowInstantSet() { Set(ShowInstantHash); }
  void ShowInstantReset() { Reset(ShowInstantHash); }
  bool ShowInstantGet() const { return Get(ShowInstantHash); }

  // The animator found at Awake (nullptr when there was none or it is gone).
  engine::Animator* animator() const { return animator_.Get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Set(int32_t hash);
  void Reset(int32_t hash);
  bool Get(int32_t hash) const;
  void AttachBehaviours();

  engine::Handle<engine::Animator> animator_;
};

}  // namespace QX
