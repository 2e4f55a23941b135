/*
 * Turns the table's rows into adjoining experience ranges, looks the player's level up in them and
 * derives the board's multipliers from that level. An experience change sets the level only when
 * it leaves the current range, and a new level in turn adjusts the multiplier list; a game load
 * rebuilds the list from the current level. The list is one shared vector edited in place, so it
 * is published with a forced notification. The table must be parsed before the first lookup.
 */
#include "gameplay/leveling/Controllers/ProgressionController.hpp"

#include "core/csv/CsvParseError.hpp"
#include "core/csv/CsvReader.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace Velmora::Scripts::LevelingMode {

using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;

namespace {

// The id and the five numbers held in Row::values; that array and the loops over it have to change
// along with this count.
constexpr std::size_t kColumns = 6;

}  // namespace

// The list starts as 36 ones, not empty, because regeneration overwrites existing entries and
// never adds any.
ProgressionController::ProgressionController()
    : UserCurrentLevelInformation(UserLevelInformation(-1, "", -1, -1, 0, 0, 0, 0)),
      LevelCurrentMultiplierList(std::make_shared<std::vector<int32_t>>(kSlotCount, 1)) {}

void ProgressionController::Inject(di::Injector& in) {
  in(levelConfig, kProgressionConfigId);
  in(userAdditionalPreferences);
  in(loadGameLevelStream);
  in(random);
}

// Works in two passes, since a level's end is known only from the row after it: the first reads
// and checks the rows, the second builds the levels.
std::vector<UserLevelInformation> ProgressionController::ParseTable(const Common::TextAsset& table) {
  const std::string& name = table.name;
  std::vector<UserLevelInformation> levels;
  try {
    Common::Csv::CsvReader reader(table.text);
    // Only the number of header columns is checked, not their names, so the order of the columns
    // carries the meaning.
    if (reader.ReadHeader().size() != kColumns)
      throw ProgressionTableError(name + ": line 1: the header needs " + std::to_string(kColumns) + " columns");
    struct Row {
      int64_t line;
      std::string id;
      int32_t values[5];
    };
    std::vector<Row> rows;
    while (reader.Read()) {
      const auto& values = reader.Values();
      Row row{reader.Line(), values[0], {}};
      for (std::size_t column = 1; column < kColumns; ++column) {
        const std::string& text = values[column];
        int32_t number = 0;
        const char* end = text.data() + text.size();
        // The whole text must be used up: "12a" and "12.5" stop early, " 7" does not start with a
        // digit, and "3000000000" does not fit 32 bits, so all of them are refused. A leading
        // minus is accepted.
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end)
          throw ProgressionTableError(name + ": line " + std::to_string(row.line) + ": column " +
                                      std::to_string(column + 1) + ": \"" + text + "\" is not a whole number");
        row.values[column - 1] = number;
      }
      // Summed in 64 bits so that four huge counts cannot wrap round to a small total. A negative
      // count adds nothing, just as it places no slots later. Counts of 20, 10, 5 and 1 fill the
      // board exactly; one more is refused.
      int64_t multiplied = 0;
      for (int i = 1; i < 5; ++i) multiplied += std::max(0, row.values[i]);
      if (multiplied > kSlotCount)
        throw ProgressionTableError(name + ": line " + std::to_string(row.line) + ": the level's multiplied slots (" +
                                    std::to_string(multiplied) + ") exceed the board's " + std::to_string(kSlotCount));
      // GetLevelFromXPAmount stops at the first range that ends high enough, which is right only
      // for ascending ranges. Equal starts would also leave the earlier level with an end below
      // its start.
      if (!rows.empty() && row.values[0] <= rows.back().values[0])
        throw ProgressionTableError(name + ": line " + std::to_string(row.line) +
                                    ": the levels' start experience must increase from row to row");
      rows.push_back(std::move(row));
    }
    // Every experience needs a level to map to.
    if (rows.empty())
      throw ProgressionTableError(name + ": line " + std::to_string(std::max<int64_t>(reader.Line(), 1)) +
                                  ": the table has no level after its header");
    // Starts of 0, 500 and 1200 become the ranges 0 to 499, 500 to 1199, and 1200 to the largest
    // 32-bit value.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      // Starts increase strictly, so the next start - 1 cannot go below this start.
      const int32_t end = i + 1 < rows.size() ? rows[i + 1].values[0] - 1 : std::numeric_limits<int32_t>::max();
      levels.emplace_back(static_cast<int32_t>(i), row.id, row.values[0], end, row.values[1], row.values[2],
                          row.values[3], row.values[4]);
    }
  } catch (const Common::Csv::CsvParseError& e) {
    // Gives the reader's own errors the table's name and the same type as the checks above.
    throw ProgressionTableError(name + ": " + e.what());
  }
  return levels;
}

void ProgressionController::ParseCSVFile() {
  // Cleared first, so a table that fails to parse leaves no levels rather than the earlier ones.
  levelInformations.clear();
  levelInformations = ParseTable(*levelConfig);
}

// Only the ends are compared, so an experience below the first start still gets the first level.
// With ends at 499 and 1199, 499 gives the first level and 500 the second. As the last parsed
// level ends at the largest value, the throw is reached only while no levels are loaded.
UserLevelInformation ProgressionController::GetLevelFromXPAmount(int32_t xp) const {
  for (const UserLevelInformation& level : levelInformations)
    if (level.XPAmountEnd >= xp) return level;
  throw std::runtime_error("Did not found any level suitable for player xp !");
}

ProgressionController::MultiplierList ProgressionController::GenerateLevelMultiplierListFromLevel(
    const UserLevelInformation& level, bool keepPrevious) {
  // Positions freed in an earlier regeneration may hold other values by now, so none may carry
  // over.
  replacedByDefaultMultipliers.clear();
  std::vector<int32_t>& list = *LevelCurrentMultiplierList.Value();
  if (!keepPrevious) {
    std::size_t at = 0;
    const std::pair<int32_t, int32_t> counts[] = {
        {2, level.NumMultiplierX2}, {3, level.NumMultiplierX3}, {4, level.NumMultiplierX4}, {5, level.NumMultiplierX5}};
    // Lays the values out in blocks before the shuffle: three x2 and one x3 give 2, 2, 2, 3 and
    // then 32 ones. The bound on `at` stops a level with too many counts at the end of the board.
    for (const auto& [value, count] : counts)
      for (int32_t i = 0; i < count && at < list.size(); ++i) list[at++] = value;
    while (at < list.size()) list[at++] = 1;
    // Each slot swaps with a random one from itself onward, so slots already settled stay put and
    // the counts are unchanged. Range must exclude its upper bound, as 36 is not a slot.
    for (int32_t i = 0; i < kSlotCount; ++i)
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random->Range(i, kSlotCount))]);
  } else {
    // The calls share the queue of freed positions, so a later value can move into slots an
    // earlier one gave up. Going from six x2 and two x3 to four of each turns two x2 slots into x3
    // and touches nothing else.
    AdjustNumberWithReference(2, level.NumMultiplierX2, list, 1);
    AdjustNumberWithReference(3, level.NumMultiplierX3, list, 1);
    AdjustNumberWithReference(4, level.NumMultiplierX4, list, 1);
    AdjustNumberWithReference(5, level.NumMultiplierX5, list, 1);
  }
  return LevelCurrentMultiplierList.Value();
}

void ProgressionController::AdjustNumberWithReference(int32_t number, int32_t referenceCount,
                                                      std::vector<int32_t>& list, int32_t defaultReplacement) {
  const int32_t target = std::max(0, referenceCount);
  int32_t count = static_cast<int32_t>(std::count(list.begin(), list.end(), number));
  if (count == target) return;
  if (count > target) {
    // The count falls with each removal, so the draw covers just the occurrences left: going from
    // 5 to 3 draws from 0 to 4, then from 0 to 3. A draw beyond them would replace nothing.
    for (int32_t removals = count - target; removals > 0; --removals, --count)
      ReplaceNthNumberWith(number, random->Range(0, count), defaultReplacement, list, true);
    return;
  }
  int32_t missing = target - count;
  // Positions freed by another value in this same regeneration are reused first, oldest first.
  while (missing > 0 && !replacedByDefaultMultipliers.empty()) {
    // A queued position still holds the plain value, because plain slots are drawn at random only
    // after the queue is empty.
    list[static_cast<std::size_t>(replacedByDefaultMultipliers.front())] = number;
    replacedByDefaultMultipliers.pop_front();
    --missing;
  }
  // Counted after the queue was used, since each reused position was a plain slot too.
  int32_t ones = static_cast<int32_t>(std::count(list.begin(), list.end(), defaultReplacement));
  // With no plain slot left, the value stays short.
  for (; missing > 0 && ones > 0; --missing, --ones)
    ReplaceNthNumberWith(defaultReplacement, random->Range(0, ones), number, list, false);
}

// `nth` counts from 0 among the matching entries: in 1, 2, 1, 2, number 2 with nth 1 is the entry
// at index 3. With too few matches the list stays as it is.
void ProgressionController::ReplaceNthNumberWith(int32_t number, int32_t nth, int32_t replaced,
                                                 std::vector<int32_t>& list, bool addToReplacedByDefault) {
  int32_t seen = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != number) continue;
    if (seen++ != nth) continue;
    list[i] = replaced;
    if (addToReplacedByDefault) replacedByDefaultMultipliers.push_back(static_cast<int32_t>(i));
    return;
  }
}

void ProgressionController::InitializeController() {
  using Velmora::Scripts::UserAdditionalPreferences::UserXP;
  // Comes first because the lookup below needs the levels; a bad table throws here before anything
  // is subscribed.
  ParseCSVFile();

  // Set at once, whatever the placeholder's range: an experience inside it (-1) would otherwise
  // leave the placeholder as the player's level.
  UserCurrentLevelInformation.SetValue(GetLevelFromXPAmount(userAdditionalPreferences->UserXP().Value().XPAmount));
  Disposable.Add(rx::Observable<UserXP>(userAdditionalPreferences->UserXP()).Subscribe([this](const UserXP& xp) {
    const UserLevelInformation& current = UserCurrentLevelInformation.Value();
    // Both ends belong to the range, so experience gained within a level publishes no level and
    // leaves the multipliers alone.
    if (xp.XPAmount < current.XPAmountStart || xp.XPAmount > current.XPAmountEnd)
      UserCurrentLevelInformation.SetValue(GetLevelFromXPAmount(xp.XPAmount));
  }));
  // Every game starts with a fresh shuffle of the current level's multipliers.
  Disposable.Add(
      rx::Observable<Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>>(*loadGameLevelStream)
          .Subscribe([this](const Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>&) {
            // The pointer is the one already stored, so a plain SetValue would find nothing
            // changed and tell no one.
            LevelCurrentMultiplierList.SetValueAndForceNotify(
                GenerateLevelMultiplierListFromLevel(UserCurrentLevelInformation.Value(), false));
          }));
  // A level change, also during a game, moves as few multipliers as it can.
  Disposable.Add(rx::Observable<UserLevelInformation>(UserCurrentLevelInformation)
                     .Subscribe([this](const UserLevelInformation& level) {
                       // Keeps the previous layout, unlike a game start; while the list is still
                       // all ones, the level's multipliers land on randomly drawn slots.
                       LevelCurrentMultiplierList.SetValueAndForceNotify(
                           GenerateLevelMultiplierListFromLevel(level, true));
                     }));
}

}  // namespace Velmora::Scripts::LevelingMode
