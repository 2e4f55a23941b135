// The levelling progression: the experience picks the level of the progression table, and the
// level decides how many of the 36 slots carry each multiplier — shuffled afresh at every game
// start, changed as little as possible when the level changes.

#include "core/configuration/Models/LevelDataTypes.hpp"
#include "core/injection/ContainerExtensions.hpp"
#include "core/text/TextAsset.hpp"
#include "gameplay/installers/PendingFeaturesInstaller.hpp"
#include "gameplay/leveling/Controllers/ProgressionController.hpp"
#include "platform/di/Di.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "player_data/user/Signals/PreferenceToggleSignals.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "player_data/user_additional_preferences/Signals/WantToUpdateUserXP.hpp"
#include "support/BoardTestKit.hpp"
#include "support/GameHarness.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Velmora::Scripts::LevelingMode;
using Configuration::GameLevelConfigData;
using Configuration::GameLevelSaveData;
using Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController;
using Velmora::Scripts::UserAdditionalPreferences::UserXP;
using Loaded = Transitions::LoadedLevelData<GameLevelConfigData, GameLevelSaveData>;

// The fixture binds this object as the load stream, so whatever subscribes through the interface
// hears what a test pushes into `subject`. An OnNext on it plays the part of a game start.
struct LoadStandIn : Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData> {
  rx::Subject<Loaded> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<Loaded> o) override { return subject.Subscribe(std::move(o)); }
};

// Nobody asks to toggle a preference or a mode, and no score asks for experience: the tests set
// the experience in the store themselves.
void BindNoRequests(di::DiContainer& c) {
  using Velmora::Scripts::Game::Installers::SilentStream;
  using Velmora::Scripts::UserAdditionalPreferences::WantToUpdateUserXP;
  // Each stream is bound under its observable interface, the type a consumer asks the container
  // for, so the real preferences can be installed without the producers of these requests.
  c.BindSingle<SilentStream<rx::IObservable<User::WantToToggleMusic>, User::WantToToggleMusic>>(
      di::Interfaces<rx::IObservable<User::WantToToggleMusic>>{});
  c.BindSingle<SilentStream<rx::IObservable<User::WantToToggleSoundEffects>, User::WantToToggleSoundEffects>>(
      di::Interfaces<rx::IObservable<User::WantToToggleSoundEffects>>{});
  c.BindSingle<SilentStream<rx::IObservable<User::WantToToggleVibrations>, User::WantToToggleVibrations>>(
      di::Interfaces<rx::IObservable<User::WantToToggleVibrations>>{});
  board_test::BindSilentModeSwitches(c);
  c.BindSingle<SilentStream<rx::IObservable<WantToUpdateUserXP>, WantToUpdateUserXP>>(
      di::Interfaces<rx::IObservable<WantToUpdateUserXP>>{});
}

// Copying the stream buffer takes the file whole, with its line breaks, which the table's line
// numbers depend on. A file that does not open gives an empty string here and no error.
std::string ShippedTable() {
  std::ifstream in(testing_support::GameHarness::DefaultAssetsFolder() / "LevelingMode" / "ProgressionConfig.csv");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the controller in a real container with the real preferences over a scratch settings store.
// A test calls Start first, then changes the experience or publishes a load, and reads the level
// and the list straight away, without stepping a frame.
class Progression : public ::testing::Test {
 protected:
  // Starts the controller on `table` with the player at `xp`.
  void Start(std::string table, int32_t xp = 0) {
    // The table and the experience are in place before the installers run, because the controller
    // picks its first level from them as it starts. Setting the experience afterwards would test a
    // level change instead.
    asset = Common::TextAsset{"ProgressionConfig.csv", std::move(table)};
    settings->SetInt("user_xp", xp);
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[this](di::DiContainer& c) {
      // With bindSelf off, the store can be resolved only through its interface and not by its
      // concrete type.
      c.BindInstance(*settings, di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
      c.BindInstance(random);
      // The text asset is bound under its own type, so the id is what tells the progression table
      // from other text assets. It has to be the id the controller declares.
      c.BindInstance(asset, di::Interfaces<>{}, {.bindSelf = true, .id = ProgressionController::kProgressionConfigId});
      c.BindInstance(loads,
                     di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{});
      BindNoRequests(c);
      // The preferences are the real ones: they carry the experience from the store to the
      // controller, and SetXP below resolves their controller from the same container.
      Velmora::Scripts::UserAdditionalPreferences::UserAdditionalPreferencesInstaller().InstallBindings(c);
      Common::Injection::ContainerExtensions::BindController<ProgressionController>(c);
    }});
  }
  ProgressionController& Controller() { return game.Resolve<ProgressionController>(); }
  // The change goes through the live value of the preferences, not through the store, so the
  // progression reacts to it before SetValue's caller reads the level.
  void SetXP(int32_t xp) { game.Resolve<IUserAdditionalPreferencesController>().UserXP().SetValue(UserXP{xp}); }
  // Returns a copy of the numbers. The controller keeps one list and changes it in place, so a
  // test comparing before and after needs its own snapshot.
  std::vector<int32_t> List() { return *Controller().LevelCurrentMultiplierList.Value(); }
  static int Count(const std::vector<int32_t>& list, int32_t value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
  }

  // Members are destroyed in reverse order, so the settings database declared after the folder is
  // closed before the folder goes.
  testing_support::ScratchFolder folder;
  std::unique_ptr<storage::SqliteSettingsStore> settings = storage::SqliteSettingsStore::Open(folder / "settings.db");
  // The fixed seed makes the shuffles repeat from run to run, so a test on their order does not
  // pass one time and fail the next.
  engine::Random random{42};
  Common::TextAsset asset;
  LoadStandIn loads;
  // Declared last and so destroyed first, while the store, the random source, the asset and the
  // load stream handed to its container are still alive.
  testing_support::GameHarness game;
};

// Start is the lowest experience of a level, and X2 to X5 say how many slots carry that
// multiplier; the remaining slots hold 1. B therefore has 5 twos and 31 ones, and F has 4 x 4 = 16
// multiplied slots and 20 ones. C to D to E are chosen so that twos first shrink from 3 to 2 and
// then turn into 2 threes.
const char* kTable =
    "Id,Start,X2,X3,X4,X5\n"
    "A,0,0,0,0,0\n"
    "B,100,5,0,0,0\n"
    "C,200,3,0,0,0\n"
    "D,300,2,0,0,0\n"
    "E,400,0,2,0,0\n"
    "F,500,4,4,4,4\n";

// Checks the shape of the real table, not its numbers, so the table can be rebalanced without
// touching the test. Each end lies one below the next start, which leaves no gap and no overlap
// between levels.
TEST_F(Progression, TheShippedTableReadsAsAChainOfLevels) {
  Start(ShippedTable());
  const auto& levels = Controller().LevelInformations();
  // An assertion that stops the test, since front() and back() below need a level and the loop
  // needs two to compare anything.
  ASSERT_GE(levels.size(), 2u);
  // Written as i + 1 < size because size() - 1 would wrap around for an empty table.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    EXPECT_EQ(levels[i].Index, static_cast<int32_t>(i));
    EXPECT_EQ(levels[i].XPAmountEnd, levels[i + 1].XPAmountStart - 1);
  }
  // The last level has no successor to end it, so its range runs to the largest int32_t.
  EXPECT_EQ(levels.back().XPAmountEnd, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Controller().UserCurrentLevelInformation.Value(), levels.front()) << "a new player is at the first level";
}

TEST_F(Progression, TheExperienceChoosesTheLevelAtItsStartAndBelowIt) {
  Start(kTable, 150);
  // 150 falls in B's range: it starts at 100 and ends at 199, one below C's 200. The arguments are
  // index, id, start, end and the counts for X2 to X5.
  EXPECT_EQ(Controller().UserCurrentLevelInformation.Value(), UserLevelInformation(1, "B", 100, 199, 5, 0, 0, 0));
  struct Case {
    int32_t xp;
    const char* id;
  };
  // The cases run in order on one controller, so the level also has to move down and across
  // several levels at once. 200 and 199 sit on either side of the border between B and C, -50 lies
  // below the first start and still gives A, and the largest int32_t belongs to F because a range
  // includes its end.
  for (const Case& c : std::vector<Case>{{200, "C"},
                                         {199, "B"},
                                         {-50, "A"},
                                         {0, "A"},
                                         {99, "A"},
                                         {500, "F"},
                                         {std::numeric_limits<int32_t>::max(), "F"}}) {
    SCOPED_TRACE(c.xp);
    SetXP(c.xp);
    EXPECT_EQ(Controller().UserCurrentLevelInformation.Value().Id, c.id);
  }
}

TEST_F(Progression, AnExperienceBelowTheFirstStartStartsAtTheFirstLevel) {
  // -1 lies inside the placeholder's range {-1, -1}: the level is still taken from the table.
  Start(kTable, -1);
  EXPECT_EQ(Controller().UserCurrentLevelInformation.Value(), UserLevelInformation(0, "A", 0, 99, 0, 0, 0, 0));
  // Level A multiplies nothing, so 36 ones show that the list was filled for A and not left as it
  // was before a level was chosen.
  EXPECT_EQ(Count(List(), 1), 36);
  SetXP(100);
  EXPECT_EQ(Controller().UserCurrentLevelInformation.Value().Id, "B");
  EXPECT_EQ(Count(List(), 2), 5);
}

// Compares snapshots of the list around two changes: one where a multiplier's count shrinks, and
// one where a multiplier gives way to another.
TEST_F(Progression, ALevelChangeMovesOnlyWhatItMust) {
  Start(kTable, 100);  // B: five twos
  std::vector<int32_t> before = List();
  ASSERT_EQ(Count(before, 2), 5);
  ASSERT_EQ(Count(before, 1), 31);

  // B -> C: two of the five twos become ones; nothing else moves.
  SetXP(200);
  std::vector<int32_t> after = List();
  EXPECT_EQ(Count(after, 2), 3);
  // Positions that held a two are left out, because the test does not pin which two of the five
  // drop to one. The other 31 must be unchanged, so the three remaining twos can only sit on
  // former twos.
  for (std::size_t i = 0; i < after.size(); ++i)
    if (before[i] != 2) {
      EXPECT_EQ(after[i], before[i]) << i;
    }

  // D -> E: the two freed positions of the twos become the two threes.
  SetXP(300);
  // The snapshot is taken again at D, whose two twos are what E replaces; the one from B no longer
  // describes the list.
  before = List();
  SetXP(400);
  after = List();
  EXPECT_EQ(Count(after, 2), 0);
  EXPECT_EQ(Count(after, 3), 2);
  // Comparing the two conditions checks both directions at once: each former two is now a three,
  // and no other position became one.
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] == 3, before[i] == 2) << i;
}

TEST_F(Progression, EveryGameStartShufflesTheLevelsMultipliersAfresh) {
  Start(kTable, 500);  // F: four of each
  int notifications = 0;
  // Subscribing delivers the current value at once, which is the first of the four notifications
  // expected below.
  auto sub = rx::Observable<ProgressionController::MultiplierList>(Controller().LevelCurrentMultiplierList)
                 .Subscribe([&](const auto&) { ++notifications; });
  // Keeps the published handle, not a copy of the numbers as List() does, so the comparison at the
  // end is about the identity of the list.
  const auto list = Controller().LevelCurrentMultiplierList.Value();
  std::vector<std::vector<int32_t>> games;
  for (int i = 0; i < 3; ++i) {
    // An empty load is enough: the start itself triggers the shuffle, and the new order is in the
    // list when OnNext returns.
    loads.subject.OnNext(Loaded{});
    games.push_back(List());
    // Shuffling may move multipliers but not change how many there are: four each of 2 to 5 make
    // 16 slots, which leaves 20 ones.
    for (int32_t value = 2; value <= 5; ++value) EXPECT_EQ(Count(games.back(), value), 4);
    EXPECT_EQ(Count(games.back(), 1), 20);
  }
  // The handle stays equal from start to start, so this count shows that publication does not
  // depend on the value having changed.
  EXPECT_EQ(notifications, 1 + 3) << "the list is published again at each game start";
  EXPECT_EQ(Controller().LevelCurrentMultiplierList.Value(), list) << "always the same list";
  // Fails only if all three orders are equal, since two shuffles may agree by chance.
  EXPECT_FALSE(games[0] == games[1] && games[1] == games[2]) << "three shuffles gave the same order";
}

TEST(ProgressionTable, ParsingATableGivesItsLevelsOrTheLineAndTheProblem) {
  // A starts at 0 and ends at 49 because B starts at 50, and B, being last, runs to the largest
  // int32_t. The index comes from the row's position, not from the id.
  const std::vector<UserLevelInformation> levels =
      ProgressionController::ParseTable({"ProgressionConfig.csv", "Id,Start,X2,X3,X4,X5\nA,0,1,0,0,0\nB,50,0,2,0,1\n"});
  EXPECT_EQ(levels, (std::vector<UserLevelInformation>{{0, "A", 0, 49, 1, 0, 0, 0},
                                                       {1, "B", 50, std::numeric_limits<int32_t>::max(), 0, 2, 0, 1}}));
  struct Case {
    const char* name;
    const char* table;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"HeaderOnly", "Id,Start,X2,X3,X4,X5\n", "ProgressionConfig.csv: line 1: the table has no level"},
           {"CommentsOnly", "# levels\nId,Start,X2,X3,X4,X5\n# none yet\n",
            "ProgressionConfig.csv: line 2: the table has"},
           {"NothingAtAll", "", "ProgressionConfig.csv: line 1"},
       }) {
    SCOPED_TRACE(c.name);
    try {
      ProgressionController::ParseTable({"ProgressionConfig.csv", c.table});
      // Reached only if ParseTable returns normally. An exception of another type is not caught
      // here and fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const ProgressionTableError& e) {
      // A search within the message, so an expected text may be just the beginning of it.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Sends each bad table through the controller's start instead of calling ParseTable, so it also
// covers that the error reaches the log with its line and that RunInstallers still returns.
TEST(ProgressionTable, ABadTableIsRefusedWithTheLineAndTheProblem) {
  struct Case {
    const char* name;
    const char* table;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"NotANumber", "Id,Start,X2,X3,X4,X5\nA,0,0,0,0,0\nB,1x0,1,0,0,0\n",
       "ProgressionConfig.csv: line 3: column 2: \"1x0\" is not a whole number"},
      {"TooManySlots", "Id,Start,X2,X3,X4,X5\nA,0,10,10,10,7\n",
       "ProgressionConfig.csv: line 2: the level's multiplied slots (37) exceed"},
      {"HugeCounts", "Id,Start,X2,X3,X4,X5\nA,0,2147483647,2147483647,1,1\n",
       "ProgressionConfig.csv: line 2: the level's multiplied slots (4294967296) exceed the board's 36"},
      {"NotIncreasing", "Id,Start,X2,X3,X4,X5\nA,0,0,0,0,0\nB,0,1,0,0,0\n",
       "ProgressionConfig.csv: line 3: the levels' start experience must increase"},
      {"ShortRow", "Id,Start,X2,X3,X4,X5\nA,0,0,0\n", "ProgressionConfig.csv: line 2"},
      {"Empty", "Id,Start,X2,X3,X4,X5\n", "ProgressionConfig.csv: line 1: the table has no level after its header"},
      {"ShortHeader", "Id,Start\nA,0\n", "ProgressionConfig.csv: line 1: the header needs 6 columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folder, store and harness are new for each case, so an error logged for one table cannot
    // satisfy the check of the next.
    testing_support::ScratchFolder folder;
    auto settings = storage::SqliteSettingsStore::Open(folder / "settings.db");
    engine::Random random;
    Common::TextAsset asset{"ProgressionConfig.csv", c.table};
    LoadStandIn loads;
    testing_support::GameHarness game;
    // The controller's start fails and says why; the scene goes on without a progression.
    game.RunInstallers(std::vector<testing_support::GameHarness::Install>{[&](di::DiContainer& container) {
      container.BindInstance(*settings, di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
      container.BindInstance(random);
      container.BindInstance(asset, di::Interfaces<>{},
                             {.bindSelf = true, .id = ProgressionController::kProgressionConfigId});
      container.BindInstance(
          loads, di::Interfaces<Transitions::ILoadGameLevelStream<GameLevelConfigData, GameLevelSaveData>>{});
      BindNoRequests(container);
      Velmora::Scripts::UserAdditionalPreferences::UserAdditionalPreferencesInstaller().InstallBindings(container);
      Common::Injection::ContainerExtensions::BindController<ProgressionController>(container);
    }});
    bool named = false;
    // Looks through the error lines for one that contains the expected text, so the test does not
    // depend on its position or on what surrounds it.
    for (const auto& line : game.log().Texts(logging::Level::Error))
      named = named || line.find(c.expected) != std::string::npos;
    EXPECT_TRUE(named) << "no error line says: " << c.expected;
  }
}

}  // namespace
