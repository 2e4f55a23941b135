#pragma once
// The scene components and installers of the screen flow, registered under the names scene
// files use.

namespace di {
class InstallerRegistry;
}

namespace engine {
class ComponentRegistry;
}

namespace ScreenFlow {

void RegisterComponents(engine::ComponentRegistry& registry);
// "Transitions.TransitionInstaller": the menu flow with integer levels and floating-point
// results and saves.
void RegisterInstallers(di::InstallerRegistry& registry);

}  // namespace ScreenFlow
