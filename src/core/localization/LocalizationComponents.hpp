#pragma once
// Registers the localised label components under "Localization.<ClassName>".

namespace engine {
class ComponentRegistry;
}

namespace Localization {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace Localization
