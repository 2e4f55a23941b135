#pragma once
// GlobalColorManager: the board's colour scheme, from six gradients over 0..1.
//
// SetColors(ratio, forSaving) colours, unless forSaving, the background camera's clear colour,
// every hexagon backdrop and every centre icon (ShapeRenderer colours) from their gradients at
// `ratio`; and in every case the two shared border materials ("_Color") from theirs. When it is
// destroyed it calls SetColors(0, true): the shared materials outlive the scene, so the border
// colours go back to their gradients' start before the next scene uses them.
//
// Launch enables it and records the game time; Reset disables it. Its frame update applies
// nothing, and nothing reads the start time or the cycle time yet: the colours stay as authored
// until something calls SetColors.
//
// Authored fields: {"backgroundCamera": "path" (a Camera), "cameraBackgroundGradient": gradient,
// "cheeseBackgroundSprites": ["path", ...], "cheeseBackgroundGradient": gradient,
// "centerIconSprites": ["path", ...], "centerIconGradient": gradient, "hardBorderMaterial":
// "shared material name", "hardBorderGradient": gradient, "softBorderMaterial": "name",
// "softBorderGradient": gradient, "cycleTime": seconds (0 or more)}; a gradient as the
// settings asset writes one (ColorGradient), the sprites ShapeRenderers.

#include "gameplay/game/Contracts/ILaunchable.hpp"
#include "gameplay/game/Contracts/IResettable.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Camera;
class Material;
class ShapeRenderer;
}  // namespace engine

namespace Velmora::Scripts::Helpers {

class GlobalColorManager final : public engine::Component, public Game::IResettable, public Game::ILaunchable {
 public:
  using Contracts = di::Interfaces<Game::IResettable, Game::ILaunchable>;

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Scripts::Helpers::GlobalColorManager"; }

  void SetColors(float ratio, bool forSaving);
  void Launch() override;
  void Reset() override;

  double StartTime() const { return startTime; }
  float CycleTime() const { return cycleTime; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string backgroundCameraPath_;
  std::vector<std::string> cheeseBackgroundPaths_, centerIconPaths_;
  std::string hardBorderMaterialName_, softBorderMaterialName_;

  engine::Camera* backgroundCamera = nullptr;
  std::vector<engine::ShapeRenderer*> cheeseBackgroundSprites;
  std::vector<engine::ShapeRenderer*> centerIconSprites;
  engine::Material* hardBorderMaterial = nullptr;
  engine::Material* softBorderMaterial = nullptr;
  Game::ColorGradient cameraBackgroundGradient, cheeseBackgroundGradient, centerIconGradient, hardBorderGradient,
      softBorderGradient;
  float cycleTime = 0.0f;
  double startTime = 0.0;
};

}  // namespace Velmora::Scripts::Helpers
