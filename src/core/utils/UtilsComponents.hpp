#pragma once
// The scene components of the core utilities, registered under the names scene files use:
// "Common.Framerate.SixtyFpsScript".

namespace engine {
class ComponentRegistry;
}

namespace Core {

void RegisterUtilsComponents(engine::ComponentRegistry& registry);

}  // namespace Core
