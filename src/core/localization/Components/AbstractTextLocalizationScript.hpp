#pragma once
// The shared behaviour of the localised labels: at Start the component subscribes to the
// readiness of the texts (for as long as it lives); at every readiness, when Key is not empty,
// the engine::Text on the same object gets Get(Key). A component started after the texts were
// ready gets its text at once (the stream replays the last readiness); an empty Key leaves the
// authored label text as it is. Without a Text on the object the component logs an error and
// does nothing.

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/Rx.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Text;
}

namespace Localization {

class AbstractTextLocalizationScript : public engine::Component {
 public:
  // The text key.
  std::string Key;

  // Field: Key (text).
  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();

  ILocalizationManager* localizationManager = nullptr;
  ILocalizationManagerReadyStream* localizationManagerReadyStream = nullptr;
  engine::Text* label = nullptr;
  rx::Subscription subscription;
};

}  // namespace Localization
