#include "gameplay/helpers/GlobalColorManager.hpp"

#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/MaterialLibrary.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"

#include <glm/vec4.hpp>

namespace Velmora::Scripts::Helpers {
namespace {

std::vector<std::string> Paths(const engine::JsonReader& value) {
  std::vector<std::string> paths;
  for (const engine::JsonReader& path : value.Elements()) paths.push_back(path.Text());
  return paths;
}

glm::vec4 Vec(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void GlobalColorManager::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"backgroundCamera", "cameraBackgroundGradient", "cheeseBackgroundSprites", "cheeseBackgroundGradient",
                  "centerIconSprites", "centerIconGradient", "hardBorderMaterial", "hardBorderGradient",
                  "softBorderMaterial", "softBorderGradient", "cycleTime"});
  backgroundCameraPath_ = r.Required("backgroundCamera").Text();
  cameraBackgroundGradient = Game::ColorGradient::Read(r.Required("cameraBackgroundGradient"));
  cheeseBackgroundPaths_ = Paths(r.Required("cheeseBackgroundSprites"));
  cheeseBackgroundGradient = Game::ColorGradient::Read(r.Required("cheeseBackgroundGradient"));
  centerIconPaths_ = Paths(r.Required("centerIconSprites"));
  centerIconGradient = Game::ColorGradient::Read(r.Required("centerIconGradient"));
  hardBorderMaterialName_ = r.Required("hardBorderMaterial").NonEmptyText();
  hardBorderGradient = Game::ColorGradient::Read(r.Required("hardBorderGradient"));
  softBorderMaterialName_ = r.Required("softBorderMaterial").NonEmptyText();
  softBorderGradient = Game::ColorGradient::Read(r.Required("softBorderGradient"));
  cycleTime = r.Required("cycleTime").Float(0.0f);
}

void GlobalColorManager::Awake() {
  backgroundCamera =
      &engine::RequireAuthoredComponent<engine::Camera>(*this, backgroundCameraPath_, "backgroundCamera");
  for (const std::string& path : cheeseBackgroundPaths_)
    cheeseBackgroundSprites.push_back(
        &engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, path, "cheeseBackgroundSprites"));
  for (const std::string& path : centerIconPaths_)
    centerIconSprites.push_back(
        &engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, path, "centerIconSprites"));
  hardBorderMaterial = &runtime().materials().Shared(hardBorderMaterialName_);
  softBorderMaterial = &runtime().materials().Shared(softBorderMaterialName_);
}

void GlobalColorManager::SetColors(float ratio, bool forSaving) {
  if (!forSaving) {
    backgroundCamera->clearColor = cameraBackgroundGradient.Evaluate(ratio);
    for (engine::ShapeRenderer* sprite : cheeseBackgroundSprites)
      sprite->color = cheeseBackgroundGradient.Evaluate(ratio);
    for (engine::ShapeRenderer* sprite : centerIconSprites) sprite->color = centerIconGradient.Evaluate(ratio);
  }
  hardBorderMaterial->SetColor("_Color", Vec(hardBorderGradient.Evaluate(ratio)));
  softBorderMaterial->SetColor("_Color", Vec(softBorderGradient.Evaluate(ratio)));
}

void GlobalColorManager::Launch() {
  SetEnabled(true);
  startTime = runtime().time().GameTime();
}

void GlobalColorManager::Reset() { SetEnabled(false); }

void GlobalColorManager::OnDestroy() {
  // Only the shared materials: the scene's own objects are going with it.
  if (hardBorderMaterial && softBorderMaterial) SetColors(0.0f, true);
}

}  // namespace Velmora::Scripts::Helpers
