#pragma once
// Maps the player's experience to an experience level through the authored progression table
// (the text asset "LevelingMode/ProgressionConfig": a header, then one row per level in
// ascending experience: id, start experience, number of x2, x3, x4 and x5 slots), and keeps the
// board's 36 slot multipliers to the level: freshly shuffled at every game start, changed as
// little as possible when the level changes during a game.
//
// The table is checked when it is read: it needs at least one row; a row needs six values,
// whole numbers where numbers go, starts in strictly increasing order and at most 36
// multiplied slots; anything else is a ProgressionTableError naming the table, the line and
// the problem. The game reads the shipped table with ParseTable when its assets load, so a
// damaged table stops the start instead of leaving the player without a level.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/text/TextAsset.hpp"
#include "gameplay/leveling/Models/UserLevelInformation.hpp"
#include "platform/di/Injector.hpp"
#include "platform/engine/Random.hpp"
#include "platform/rx/Rx.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/transitions/Streams/LevelFlowContracts.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Scripts::LevelingMode {

class ProgressionTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProgressionController final : public Common::Injection::AbstractController {
 public:
  static constexpr const char* kProgressionConfigId = "LevelingMode/ProgressionConfig";
  static constexpr int32_t kSlotCount = 36;

  using MultiplierList = std::shared_ptr<std::vector<int32_t>>;

  ProgressionController();

  void Inject(di::Injector& in);

  // The current level: the placeholder {-1, "", -1, -1, 0, 0, 0, 0} until the controller starts,
  // then always the level of the stored experience.
  rx::ReactiveProperty<UserLevelInformation> UserCurrentLevelInformation;
  // The multiplier of each of the 36 slots (1 for none); always the same list, changed in place
  // and then published again.
  rx::ReactiveProperty<MultiplierList> LevelCurrentMultiplierList;

  // The levels of `table`, in table order (ProgressionTableError when it cannot be used).
  static std::vector<UserLevelInformation> ParseTable(const Common::TextAsset& table);
  void ParseCSVFile();
  // The first level whose range ends at or above `xp`.
  UserLevelInformation GetLevelFromXPAmount(int32_t xp) const;
  const std::vector<UserLevelInformation>& LevelInformations() const { return levelInformations; }

  MultiplierList GenerateLevelMultiplierListFromLevel(const UserLevelInformation& level, bool keepPrevious);
  void AdjustNumberWithReference(int32_t number, int32_t referenceCount, std::vector<int32_t>& list,
                                 int32_t defaultReplacement);
  void ReplaceNthNumberWith(int32_t number, int32_t nth, int32_t replaced, std::vector<int32_t>& list,
                            bool addToReplacedByDefault);

 protected:
  void InitializeController() override;

 private:
  const Common::TextAsset* levelConfig = nullptr;
  Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController* userAdditionalPreferences =
      nullptr;
  Transitions::ILoadGameLevelStream<Configuration::GameLevelConfigData, Configuration::GameLevelSaveData>*
      loadGameLevelStream = nullptr;
  engine::Random* random = nullptr;

  std::vector<UserLevelInformation> levelInformations;
  std::deque<int32_t> replacedByDefaultMultipliers;
};

}  // namespace Velmora::Scripts::LevelingMode
