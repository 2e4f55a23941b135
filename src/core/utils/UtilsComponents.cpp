/*
 * Registers the component under the name its own class declares, so that name is written only
 * once.
 */
#include "core/utils/UtilsComponents.hpp"

#include "core/utils/SixtyFpsScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"

namespace Core {

void RegisterUtilsComponents(engine::ComponentRegistry& registry) {
  registry.Register<Common::Framerate::SixtyFpsScript>(Common::Framerate::SixtyFpsScript::kRegistryName);
}

}  // namespace Core
