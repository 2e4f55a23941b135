#pragma once
// Registers the interface and drawing components under the names scene files use:
// Canvas, CanvasScaler, RectTransform, RectMask, CanvasGroup, Image, Text, Button, ScrollRect,
// Camera, ShapeRenderer.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
