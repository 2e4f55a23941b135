/*
 * Binds a name to each interface and drawing component type in the registry it is given.
 */
#include "platform/engine/ui/UiComponents.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/ScrollRect.hpp"
#include "platform/engine/ui/Text.hpp"

namespace engine {

// The strings are the names scene files use, so changing one breaks the scenes written with it.
// For Text and ScrollRect the string also equals what their TypeName() returns, so the two should
// be changed together.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<RectMask>("RectMask");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<Camera>("Camera");
  registry.Register<ShapeRenderer>("ShapeRenderer");
}

}  // namespace engine
