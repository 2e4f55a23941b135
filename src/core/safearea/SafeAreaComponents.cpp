#include "core/safearea/SafeAreaComponents.hpp"

#include "core/safearea/Components/SafeZoneMarginsScript.hpp"
#include "core/safearea/Components/SafeZoneScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"

namespace Core {

void RegisterSafeAreaComponents(engine::ComponentRegistry& registry) {
  registry.Register<Common::Engine::SafeZoneScript>("Common.SafeZoneScript");
  registry.Register<Common::Engine::SafeZoneMarginsScript>("Common.SafeZoneMarginsScript");
}

}  // namespace Core
