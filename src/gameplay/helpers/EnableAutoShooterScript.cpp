#include "gameplay/helpers/EnableAutoShooterScript.hpp"

#include "gameplay/helpers/AutoShooterScript.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/input/Input.hpp"
#include "platform/engine/ui/Button.hpp"

#include <stdexcept>

namespace Velmora::Scripts::Helpers {

void EnableAutoShooterScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"autoShooterScript", "autoShooterAimTarget"});
  autoShooterScriptPath_ = r.Required("autoShooterScript").Text();
  autoShooterAimTargetPath_ = r.Required("autoShooterAimTarget").Text();
}

void EnableAutoShooterScript::Inject(di::Injector&) { Resolve(); }

void EnableAutoShooterScript::Resolve() {
  if (resolved_) return;
  autoShooterScript_ =
      &engine::RequireAuthoredComponent<AutoShooterScript>(*this, autoShooterScriptPath_, "autoShooterScript");
  autoShooterAimTarget_ = &engine::RequireAuthoredPath(*this, autoShooterAimTargetPath_, "autoShooterAimTarget");
  button_ = gameObject().GetComponent<engine::Button>();
  if (!button_) throw std::invalid_argument(Describe() + ": its object has no Button to take the taps");
  resolved_ = true;
}

void EnableAutoShooterScript::Awake() {
  Resolve();
  presses_ = button_->OnPointerDown().Subscribe([this](const engine::PointerEvent&) { Press(); });
}

void EnableAutoShooterScript::OnDestroy() { presses_.Dispose(); }

void EnableAutoShooterScript::Update() {
  engine::Runtime& rt = runtime();
  if (rt.application().DeveloperAids() && rt.input().GetKeyDown(kKey)) Press();
}

void EnableAutoShooterScript::Press() {
  tapCount_ += 1;
  if (tapCount_ < kPressesToToggle) return;
  tapCount_ = 0;
  SetAutoAim(!AutoAimOn());
}

bool EnableAutoShooterScript::AutoAimOn() const { return autoShooterScript_ && autoShooterScript_->Enabled(); }

void EnableAutoShooterScript::SetAutoAim(bool on) {
  Resolve();
  autoShooterScript_->SetEnabled(on);
  autoShooterAimTarget_->SetActive(on);
}

void EnableAutoShooterScript::Reset() {
  tapCount_ = 0;
  SetAutoAim(false);
}

void EnableAutoShooterScript::Launch() { SetAutoAim(false); }

}  // namespace Velmora::Scripts::Helpers
