/*
 * Fills the component registry with the gameplay scripts, pairing each class with the text name it
 * is registered under. The names are literals written here, not taken from the classes, so
 * renaming a class leaves its key as it was. Keys have one flat form, "Velmora." and the bare
 * class name, with the inner namespace left out; two classes of the same name in different
 * namespaces would therefore collide. A new component needs its header included above and a line
 * in this function.
 */
#include "gameplay/GameplayComponents.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/helpers/AdaptCameraHeightForPortraitScript.hpp"
#include "gameplay/helpers/AdaptCameraOrthoGraphicSizeForPortraitScript.hpp"
#include "gameplay/helpers/AdaptZPositionForPortraitScript.hpp"
#include "gameplay/helpers/AdjustWidthAndHeightAlongCameraRatio.hpp"
#include "gameplay/helpers/AutoShooterScript.hpp"
#include "gameplay/helpers/ChangeBottomCanvasAnchorAlongCameraRatio.hpp"
#include "gameplay/helpers/ChangeTopCanvasAnchorAlongCameraRatio.hpp"
#include "gameplay/helpers/EnableAutoShooterScript.hpp"
#include "gameplay/helpers/FollowTransformScript.hpp"
#include "gameplay/helpers/GlobalColorManager.hpp"
#include "gameplay/helpers/RepositionZAlongCameraBorderAndRatioScript.hpp"
#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/hexagons/AreaMultiplierTextManager.hpp"
#include "gameplay/hexagons/CheeseRotationScript.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/score/UsageDescriptionTextScript.hpp"
#include "gameplay/shaders/ChangeTintAlongTimeScript.hpp"
#include "gameplay/shaders/SetUnscaledTimeScript.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "gameplay/shooting/ShootRotationScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"

namespace Velmora::Scripts::Game {

void RegisterComponents(engine::ComponentRegistry& registry) {
  // Short qualifiers such as Borders are looked up from Velmora::Scripts::Game outwards, so moving
  // this function to another namespace can change or break what they find.
  registry.Register<Borders::ColliderHealthScript>("Velmora.ColliderHealthScript");
  registry.Register<Borders::ExposeLastVelocityScript>("Velmora.ExposeLastVelocityScript");
  registry.Register<Score::CurrentScoreScript>("Velmora.CurrentScoreScript");
  registry.Register<Score::UsageDescriptionTextScript>("Velmora.UsageDescriptionTextScript");
  // This qualifier starts at Scripts, one level further out than its neighbours, yet the key keeps
  // the same flat form.
  registry.Register<Scripts::TimedMode::TimerManagerScript>("Velmora.TimerManagerScript");
  registry.Register<Hexagons::AreaExposer>("Velmora.AreaExposer");
  registry.Register<Hexagons::CheeseScript>("Velmora.CheeseScript");
  registry.Register<Hexagons::CheeseRotationScript>("Velmora.CheeseRotationScript");
  registry.Register<Hexagons::AreaMultiplierTextManager>("Velmora.AreaMultiplierTextManager");
  registry.Register<Helpers::AdaptCameraHeightForPortraitScript>("Velmora.AdaptCameraHeightForPortraitScript");
  registry.Register<Helpers::AdaptCameraOrthoGraphicSizeForPortraitScript>(
      "Velmora.AdaptCameraOrthoGraphicSizeForPortraitScript");
  registry.Register<Helpers::AdaptZPositionForPortraitScript>("Velmora.AdaptZPositionForPortraitScript");
  // The key repeats the class name exactly, so it has no "Script" ending here, nor for the two
  // canvas anchor classes below. Adding one for uniformity would change the name the class is
  // registered under.
  registry.Register<Helpers::AdjustWidthAndHeightAlongCameraRatio>("Velmora.AdjustWidthAndHeightAlongCameraRatio");
  registry.Register<Helpers::ChangeBottomCanvasAnchorAlongCameraRatio>(
      "Velmora.ChangeBottomCanvasAnchorAlongCameraRatio");
  registry.Register<Helpers::ChangeTopCanvasAnchorAlongCameraRatio>("Velmora.ChangeTopCanvasAnchorAlongCameraRatio");
  registry.Register<Helpers::AutoShooterScript>("Velmora.AutoShooterScript");
  // A separate component from AutoShooterScript, with its own key; the two names differ only in
  // the "Enable" prefix.
  registry.Register<Helpers::EnableAutoShooterScript>("Velmora.EnableAutoShooterScript");
  registry.Register<Helpers::FollowTransformScript>("Velmora.FollowTransformScript");
  registry.Register<Helpers::GlobalColorManager>("Velmora.GlobalColorManager");
  registry.Register<Helpers::RepositionZAlongCameraBorderAndRatioScript>(
      "Velmora.RepositionZAlongCameraBorderAndRatioScript");
  // Written out from Velmora because the shader scripts live in Velmora::Shaders, not under
  // Scripts. The key drops that part as well: Velmora::Shaders::ChangeTintAlongTimeScript is
  // registered as "Velmora.ChangeTintAlongTimeScript".
  registry.Register<Velmora::Shaders::ChangeTintAlongTimeScript>("Velmora.ChangeTintAlongTimeScript");
  registry.Register<Velmora::Shaders::SetUnscaledTimeScript>("Velmora.SetUnscaledTimeScript");
  registry.Register<Shooting::ShootBallScript>("Velmora.ShootBallScript");
  registry.Register<Shooting::ShootRotationScript>("Velmora.ShootRotationScript");
}

}  // namespace Velmora::Scripts::Game
