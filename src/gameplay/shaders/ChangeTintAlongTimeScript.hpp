#pragma once
// ChangeTintAlongTimeScript: turns the hue of its renderer's glow colour round, `speed` turns
// a second of real time (so it goes on while the game is paused). It skips its first frame, whose
// delta measures loading rather than play; then every frame it reads "_GlowColor" of the
// renderer's own material, advances its hue by the real frame delta x speed (wrapping round),
// and writes it back at full alpha. Saturation and value are kept.
//
// Authored fields: {"targetRenderer": "path" (a ShapeRenderer), "speed": number}

#include "platform/engine/Component.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class ShapeRenderer;
}

namespace Velmora::Shaders {

class ChangeTintAlongTimeScript final : public engine::Component {
 public:
  static constexpr const char* kGlowColor = "_GlowColor";

  void ReadFields(const nlohmann::json& fields);
  std::string TypeName() const override { return "Velmora::Shaders::ChangeTintAlongTimeScript"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string targetRendererPath_;
  engine::ShapeRenderer* targetRenderer = nullptr;
  float speed = 0.0f;
  bool firstDelta = true;
};

}  // namespace Velmora::Shaders
