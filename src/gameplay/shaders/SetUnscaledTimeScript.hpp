#pragma once
// SetUnscaledTimeScript: every frame sets "_UnscaledTime" of its renderer's own material to the
// real time since start-up, so what animates from it goes on while the game time stands still.
//
// Authored fields: {"targetRenderer": "path" (a ShapeRenderer)}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class ShapeRenderer;
}

namespace Velmora::Shaders {

class SetUnscaledTimeScript final : public engine::Component {
 public:
  static constexpr const char* kUnscaledTime = "_UnscaledTime";

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Shaders::SetUnscaledTimeScript"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetRendererPath_;
  engine::ShapeRenderer* targetRenderer = nullptr;
};

}  // namespace Velmora::Shaders
