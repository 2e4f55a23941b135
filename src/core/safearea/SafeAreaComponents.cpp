/*
 * The registration calls take the component classes as template arguments, so their full headers
 * are included here, while the function's own header only forward-declares the registry.
 */
#include "core/safearea/SafeAreaComponents.hpp"

#include "core/safearea/Components/SafeZoneMarginsScript.hpp"
#include "core/safearea/Components/SafeZoneScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"

namespace Common::Engine {

void RegisterSafeAreaComponents(engine::ComponentRegistry& registry) {
  registry.Register<SafeZoneScript>("Common.SafeZoneScript");
  registry.Register<SafeZoneMarginsScript>("Common.SafeZoneMarginsScript");
}

}  // namespace Common::Engine
