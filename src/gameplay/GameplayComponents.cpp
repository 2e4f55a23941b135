#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/helpers/AdaptCameraHeightForPortraitScript.hpp"
#include "gameplay/helpers/AdaptCameraOrthoGraphicSizeForPortraitScript.hpp"
#include "gameplay/helpers/AdaptZPositionForPortraitScript.hpp"
#include "gameplay/helpers/AdjustWidthAndHeightAlongCameraRatio.hpp"
#include "gameplay/helpers/ChangeBottomCanvasAnchorAlongCameraRatio.hpp"
#include "gameplay/helpers/ChangeTopCanvasAnchorAlongCameraRatio.hpp"
#include "gameplay/helpers/FollowTransformScript.hpp"
#include "gameplay/helpers/GlobalColorManager.hpp"
#include "gameplay/helpers/RepositionZAlongCameraBorderAndRatioScript.hpp"
#include "gameplay/shaders/ChangeTintAlongTimeScript.hpp"
#include "gameplay/shaders/SetUnscaledTimeScript.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.Register<Borders::ColliderHealthScript>("Velmora.ColliderHealthScript");
  registry.Register<Borders::ExposeLastVelocityScript>("Velmora.ExposeLastVelocityScript");
  registry.Register<Helpers::AdaptCameraHeightForPortraitScript>("Velmora.AdaptCameraHeightForPortraitScript");
  registry.Register<Helpers::AdaptCameraOrthoGraphicSizeForPortraitScript>(
      "Velmora.AdaptCameraOrthoGraphicSizeForPortraitScript");
  registry.Register<Helpers::AdaptZPositionForPortraitScript>("Velmora.AdaptZPositionForPortraitScript");
  registry.Register<Helpers::AdjustWidthAndHeightAlongCameraRatio>("Velmora.AdjustWidthAndHeightAlongCameraRatio");
  registry.Register<Helpers::ChangeBottomCanvasAnchorAlongCameraRatio>(
      "Velmora.ChangeBottomCanvasAnchorAlongCameraRatio");
  registry.Register<Helpers::ChangeTopCanvasAnchorAlongCameraRatio>("Velmora.ChangeTopCanvasAnchorAlongCameraRatio");
  registry.Register<Helpers::FollowTransformScript>("Velmora.FollowTransformScript");
  registry.Register<Helpers::GlobalColorManager>("Velmora.GlobalColorManager");
  registry.Register<Helpers::RepositionZAlongCameraBorderAndRatioScript>(
      "Velmora.RepositionZAlongCameraBorderAndRatioScript");
  registry.Register<Velmora::Shaders::ChangeTintAlongTimeScript>("Velmora.ChangeTintAlongTimeScript");
  registry.Register<Velmora::Shaders::SetUnscaledTimeScript>("Velmora.SetUnscaledTimeScript");
}

}  // namespace Velmora::Scripts::Game
