/*
 * Ties registry names to the four concrete label classes, which differ only in their type name and
 * inherit their behaviour from AbstractTextLocalizationScript.
 */
#include "core/localization/LocalizationComponents.hpp"

#include "core/localization/Components/RichUiTextLocalizationScript.hpp"
#include "core/localization/Components/RichWorldTextLocalizationScript.hpp"
#include "core/localization/Components/TextLocalizationScript.hpp"
#include "core/localization/Components/WorldTextLocalizationScript.hpp"
#include "platform/engine/ComponentRegistry.hpp"

namespace Localization {

void RegisterComponents(engine::ComponentRegistry& registry) {
  // Registry names use a dot where TypeName() uses "::", so one string cannot stand in for the
  // other.
  registry.Register<TextLocalizationScript>("Localization.TextLocalizationScript");
  registry.Register<WorldTextLocalizationScript>("Localization.WorldTextLocalizationScript");
  registry.Register<RichWorldTextLocalizationScript>("Localization.RichWorldTextLocalizationScript");
  registry.Register<RichUiTextLocalizationScript>("Localization.RichUiTextLocalizationScript");
}

}  // namespace Localization
