#pragma once
// Gives the board's 36 slots their multipliers and labels them. In the timed modes (Expert and
// Hardcore) the board plays its authored multipliers; in the Normal mode it plays the level's
// list from the progression, slot k of `areaExposers` taking entry k. The distribution runs
// again at each switch of the timed mode, at each new or regenerated progression list (every
// level load and level change), and each time the component is enabled again. A slot whose
// multiplier is above 1 gets a label, a clone of the template: "x<n>" in the multiplier's text
// colour over a sprite (the template's child) in its triangle colour.
//
// Authored fields: {"areaExposers": [36 object paths, in the board's fixed order],
//   "areaTextMultiplierTemplate": "path"}. The 36 entries name 36 different slots; the template
// carries a ShapeRenderer (the text) and has a child with one (the sprite). Anything else stops
// the scene load.

#include "platform/di/IInitializable.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/engine/Component.hpp"
#include "platform/rx/Rx.hpp"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace Velmora::Scripts::Game {
struct GameSpecificSettings;
}
namespace Velmora::Scripts::LevelingMode {
class ProgressionController;
}
namespace Velmora::Scripts::UserAdditionalPreferences {
class IUserAdditionalPreferencesController;
}

namespace Velmora::Scripts::Hexagons {

class AreaExposer;

class AreaMultiplierTextManager final : public engine::Component, public di::IInitializable {
 public:
  using Contracts = di::Interfaces<di::IInitializable>;

  static constexpr std::size_t kSlotCount = 36;
  // Where a label sits on its slot and how it is turned (Euler degrees).
  static constexpr glm::vec3 kLabelLocalPosition{0.55f, -0.1f, -0.32f};
  static constexpr glm::vec3 kLabelLocalEulerAngles{90.0f, -60.0f, 0.0f};

  AreaMultiplierTextManager();
  ~AreaMultiplierTextManager() override;

  void ReadFields(const nlohmann::json& fields);
  void Inject(di::Injector& in);
  std::string TypeName() const override { return "Velmora::Scripts::Hexagons::AreaMultiplierTextManager"; }

  // Records the authored multipliers and follows the timed-mode switch and the progression list.
  void Initialize() override;

  // Slot k takes list[k], then the labels are made anew. The list must have one entry per slot,
  // each from 1 to 5 (std::invalid_argument otherwise, before anything changes).
  void DistributeMultipliers(const std::vector<int32_t>& list);
  // A label for every slot whose multiplier is above 1.
  void SpawnMultipliers();

  const std::vector<AreaExposer*>& AreaExposers() const { return areaExposers_; }
  // The labels shown, in slot order.
  const std::vector<engine::GameObject*>& Multipliers() const { return multipliers_; }
  // The slots' authored multipliers, in slot order (empty until initialised).
  const std::vector<int32_t>& OriginalMultipliers() const { return originalMultipliers_; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ResolveAuthored();
  // The authored multipliers in the timed modes, else the level's list.
  const std::vector<int32_t>& SourceList() const;
  void Redistribute();

  std::vector<std::string> areaExposerPaths_;
  std::string templatePath_;
  bool resolved_ = false;

  std::vector<AreaExposer*> areaExposers_;
  engine::GameObject* template_ = nullptr;
  std::vector<engine::GameObject*> multipliers_;
  std::vector<int32_t> originalMultipliers_;
  bool wasInitialized_ = false;

  UserAdditionalPreferences::IUserAdditionalPreferencesController* modes_ = nullptr;
  LevelingMode::ProgressionController* progression_ = nullptr;
  const Game::GameSpecificSettings* settings_ = nullptr;
  rx::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Scripts::Hexagons
