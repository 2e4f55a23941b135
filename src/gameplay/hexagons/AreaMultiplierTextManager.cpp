/*
 * Copies one multiplier list onto the board's slots and rebuilds the labels to match. Injection
 * resolves the slots and the template; Initialize then saves the authored multipliers and
 * subscribes. From there a mode switch, a new progression list or a re-enable leads to
 * Redistribute, which picks the source list and hands a copy to DistributeMultipliers. The slots'
 * ScoreMultiplier is shared state that every distribution overwrites, so the authored values live
 * on in originalMultipliers_.
 */
#include "gameplay/hexagons/AreaMultiplierTextManager.hpp"

#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

#include <algorithm>
#include <stdexcept>

namespace Velmora::Scripts::Hexagons {
namespace {

using UserAdditionalPreferences::TimedModeToggled;

// DistributeMultipliers throws on a list of another length, so a mismatch between the two
// constants is caught at build time instead.
static_assert(AreaMultiplierTextManager::kSlotCount == LevelingMode::ProgressionController::kSlotCount,
              "the progression gives one multiplier per slot of the board");

// The sprite under a label: the first ShapeRenderer among the children (not the label's own).
engine::ShapeRenderer* SpriteOf(const engine::GameObject& label) {
  // The search takes in inactive objects, because a clone is coloured before it is switched on.
  for (std::size_t i = 0; i < label.ChildCount(); ++i)
    if (auto* sprite = label.Child(i).GetComponentInChildren<engine::ShapeRenderer>(true)) return sprite;
  return nullptr;
}

}  // namespace

AreaMultiplierTextManager::AreaMultiplierTextManager() {
  multipliers_.reserve(kSlotCount);
  originalMultipliers_.reserve(kSlotCount);
}

AreaMultiplierTextManager::~AreaMultiplierTextManager() = default;

void AreaMultiplierTextManager::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.Object().KnownMembers({"areaExposers", "areaTextMultiplierTemplate"});
  const engine::JsonReader slots = r.Required("areaExposers");
  for (const engine::JsonReader& entry : slots.Elements()) areaExposerPaths_.push_back(entry.Text());
  // The progression hands out exactly one multiplier per slot of the board.
  if (areaExposerPaths_.size() != kSlotCount)
    slots.Fail("the board has exactly " + std::to_string(kSlotCount) + " slots, found " +
               std::to_string(areaExposerPaths_.size()));
  templatePath_ = r.Required("areaTextMultiplierTemplate").Text();
}

void AreaMultiplierTextManager::Inject(di::Injector& in) {
  in(modes_);
  in(progression_);
  in(settings_);
  // Here rather than in Awake: an error here stops the scene load, one in Awake is only logged.
  ResolveAuthored();
}

void AreaMultiplierTextManager::ResolveAuthored() {
  if (resolved_) return;
  // Starting from an empty list lets a call that follows a failed one run again without appending
  // to leftovers.
  areaExposers_.clear();
  for (std::size_t k = 0; k < areaExposerPaths_.size(); ++k) {
    const std::string field = "areaExposers[" + std::to_string(k) + "]";
    AreaExposer& slot = engine::RequireAuthoredComponent<AreaExposer>(*this, areaExposerPaths_[k], field);
    // A slot listed twice would end up with the later of its two multipliers and, if that is above
    // 1, with two labels on top of each other.
    const auto seen = std::find(areaExposers_.begin(), areaExposers_.end(), &slot);
    if (seen != areaExposers_.end())
      throw std::invalid_argument(Describe() + ": " + field + " '" + areaExposerPaths_[k] +
                                  "' names the same slot as areaExposers[" +
                                  std::to_string(seen - areaExposers_.begin()) + "]");
    areaExposers_.push_back(&slot);
  }
  engine::GameObject& label = engine::RequireAuthoredPath(*this, templatePath_, "areaTextMultiplierTemplate");
  if (!label.GetComponent<engine::ShapeRenderer>() || !SpriteOf(label))
    throw std::invalid_argument(Describe() + ": areaTextMultiplierTemplate '" + templatePath_ +
                                "' needs a ShapeRenderer for its text and a child with one for its sprite");
  template_ = &label;
  resolved_ = true;
}

void AreaMultiplierTextManager::Initialize() {
  ResolveAuthored();
  // The authored values must be saved before the subscriptions below: those fire at once, and the
  // first Redistribute may already replace the slots' ScoreMultiplier with the level's list. After
  // that the slots no longer hold what was authored, and a timed mode would have nothing to go
  // back to.
  originalMultipliers_.clear();
  for (const AreaExposer* slot : areaExposers_) originalMultipliers_.push_back(slot->ScoreMultiplier);
  wasInitialized_ = true;
  // Both give their current value at once.
  subscriptions_.Add(rx::Observable<TimedModeToggled>(modes_->TimedMode()).Subscribe([this](const TimedModeToggled&) {
    Redistribute();
  }));
  subscriptions_.Add(
      rx::Observable<LevelingMode::ProgressionController::MultiplierList>(progression_->LevelCurrentMultiplierList)
          .Subscribe([this](const LevelingMode::ProgressionController::MultiplierList&) { Redistribute(); }));
}

void AreaMultiplierTextManager::OnEnable() {
  // An enable that comes before Initialize is skipped, since the authored multipliers are not
  // recorded yet and the timed modes would get an empty list.
  if (wasInitialized_) Redistribute();
}

// The subscribed lambdas hold a bare this, so they must be cut off before the component is gone.
void AreaMultiplierTextManager::OnDestroy() { subscriptions_.Dispose(); }

const std::vector<int32_t>& AreaMultiplierTextManager::SourceList() const {
  if (modes_->TimedMode().Value().Toggled) return originalMultipliers_;
  // The property holds a pointer to the list, so the progression must have a list in place by the
  // time Initialize runs in the Normal mode.
  return *progression_->LevelCurrentMultiplierList.Value();
}

void AreaMultiplierTextManager::Redistribute() {
  // A copy: the progression changes its list in place.
  DistributeMultipliers(std::vector<int32_t>(SourceList()));
}

void AreaMultiplierTextManager::DistributeMultipliers(const std::vector<int32_t>& list) {
  if (list.size() != areaExposers_.size())
    throw std::invalid_argument(Describe() + ": " + std::to_string(list.size()) + " multipliers for " +
                                std::to_string(areaExposers_.size()) + " slots");
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k] < AreaExposer::kLowestMultiplier || list[k] > AreaExposer::kHighestMultiplier)
      throw std::invalid_argument(Describe() + ": multiplier " + std::to_string(list[k]) + " for slot " +
                                  std::to_string(k) + " is outside 1 to 5");
  // The old labels go only after both checks above have passed, so a refused list leaves the board
  // as it was. Clearing the vector drops the pointers to the destroyed objects.
  for (engine::GameObject* label : multipliers_) runtime().Destroy(*label);
  multipliers_.clear();
  // The slots take their values first because SpawnMultipliers reads them from the slots, not from
  // the list. With a list starting 1, 3, slot 0 gets no label and slot 1 gets "x3".
  for (std::size_t k = 0; k < list.size(); ++k) areaExposers_[k]->ScoreMultiplier = list[k];
  SpawnMultipliers();
}

void AreaMultiplierTextManager::SpawnMultipliers() {
  // Adds labels without removing earlier ones; DistributeMultipliers clears those beforehand, and
  // a call on its own would stack a second set over the first.
  const Game::MultiplierSettings& colors = settings_->Multiplier;
  for (AreaExposer* slot : areaExposers_) {
    const int32_t multiplier = slot->ScoreMultiplier;
    if (multiplier <= 1) continue;
    // The multiplier is the index itself, with no shift by one: "x3" uses entry 3, so the list
    // needs at least four entries. With a shorter list the label keeps the template's colour.
    const auto index = static_cast<std::size_t>(multiplier);
    engine::GameObject& label = runtime().sceneManager().Instantiate(*template_, &slot->gameObject());
    // The label is a child of its slot, so this local pose is relative to the slot and follows it
    // as the hexagon turns.
    label.transform().SetLocalPosition(kLabelLocalPosition);
    label.transform().SetLocalEulerAngles(kLabelLocalEulerAngles);
    auto* text = label.GetComponent<engine::ShapeRenderer>();
    text->SetText("x" + std::to_string(multiplier));
    if (index < colors.MultiplierTextColor.size()) text->color = colors.MultiplierTextColor[index];
    if (engine::ShapeRenderer* sprite = SpriteOf(label); sprite && index < colors.MultiplierTriangleBaseColor.size())
      sprite->color = colors.MultiplierTriangleBaseColor[index];
    // An authored template may be kept inactive in the scene; its labels show.
    label.SetActive(true);
    multipliers_.push_back(&label);
  }
}

}  // namespace Velmora::Scripts::Hexagons
