#pragma once
// Registers the safe-area components under "Common.SafeZoneScript" and
// "Common.SafeZoneMarginsScript".

namespace engine {
class ComponentRegistry;
}

namespace Common::Engine {

void RegisterSafeAreaComponents(engine::ComponentRegistry& registry);

}  // namespace Common::Engine
