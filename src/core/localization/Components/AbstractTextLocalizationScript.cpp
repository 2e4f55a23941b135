/*
 * Keeps one label in step with the loaded texts. ReadFields and Inject supply the key and the
 * services, Start finds the label and subscribes, and a readiness value leads to Apply, which
 * writes the text.
 */
#include "core/localization/Components/AbstractTextLocalizationScript.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/log/Log.hpp"

namespace Localization {

void AbstractTextLocalizationScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"Key"});
  r.Read("Key", Key);
}

void AbstractTextLocalizationScript::Inject(di::Injector& in) {
  in(localizationManager);
  in(localizationManagerReadyStream);
}

void AbstractTextLocalizationScript::Start() {
  label = gameObject().GetComponent<engine::Text>();
  if (label == nullptr) {
    logging::Error("{}: no Text on the object to localise", Describe());
    return;
  }
  // Apply uses the manager unchecked because it runs only from the subscription made below this
  // test.
  if (localizationManager == nullptr || localizationManagerReadyStream == nullptr) return;
  subscription.Dispose();
  // The stream may replay a value during Subscribe, so the label must already be set. The callback
  // captures this, which is why OnDestroy ends the subscription.
  subscription = rx::Observable<rx::Unit>(static_cast<rx::IObservable<rx::Unit>&>(*localizationManagerReadyStream))
                     .Subscribe([this](const rx::Unit&) { Apply(); });
}

void AbstractTextLocalizationScript::OnDestroy() {
  subscription.Dispose();
  subscription = rx::Subscription();
}

void AbstractTextLocalizationScript::Apply() {
  if (Key.empty() || label == nullptr) return;
  label->SetText(localizationManager->Get(Key));
}

}  // namespace Localization
