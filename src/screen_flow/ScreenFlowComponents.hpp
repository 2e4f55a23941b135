#pragma once
// The scene components of the screen flow, registered under the names scene files use.

namespace engine {
class ComponentRegistry;
}

namespace ScreenFlow {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace ScreenFlow
