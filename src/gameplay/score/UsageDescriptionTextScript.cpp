/*
 * Shows or hides one authored hint object from the store's timed-mode value. Awake resolves the
 * object from the path ReadFields kept and must run before Initialize, Reset or InformUserAction,
 * since they use the pointer unchecked.
 */
#include "gameplay/score/UsageDescriptionTextScript.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

namespace Velmora::Scripts::Score {

using UserAdditionalPreferences::TimedModeToggled;

UsageDescriptionTextScript::~UsageDescriptionTextScript() { subscriptions_.Dispose(); }

void UsageDescriptionTextScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"descriptionText"});
  r.Read("descriptionText", descriptionTextPath_);
}

void UsageDescriptionTextScript::Inject(di::Injector& in) { in(store_); }

void UsageDescriptionTextScript::Awake() {
  descriptionText_ = &engine::RequireAuthoredPath(*this, descriptionTextPath_, "descriptionText");
}

void UsageDescriptionTextScript::OnDestroy() { subscriptions_.Dispose(); }

// Reads the store's current value, so the subscription and Reset share one rule and the callback
// can ignore its argument.
void UsageDescriptionTextScript::ShowForMode() { descriptionText_->SetActive(!store_->TimedMode().Value().Toggled); }

void UsageDescriptionTextScript::Initialize() {
  // The callback holds `this`, so the subscription must not outlive the component; OnDestroy and
  // the destructor both dispose of it.
  subscriptions_.Add(rx::Observable<TimedModeToggled>(store_->TimedMode()).Subscribe([this](const TimedModeToggled&) {
    ShowForMode();
  }));
}

void UsageDescriptionTextScript::Reset() { ShowForMode(); }

void UsageDescriptionTextScript::InformUserAction() { descriptionText_->SetActive(false); }

}  // namespace Velmora::Scripts::Score
