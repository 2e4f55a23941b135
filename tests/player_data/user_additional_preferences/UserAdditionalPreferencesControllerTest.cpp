/*
 * Runs the store of game preferences in a real container and checks its modes, experience, best
 * scores, hexagon count and tutorial flags. The fixture binds a recording settings store and the
 * request subjects, installs the store and starts it. Tests then send requests or set properties,
 * and compare the values with the recorded writes. Stored values have to be prepared before Start,
 * which reads them. Restart discards the container and reads the saved file again, which separates
 * values that were saved from values held in memory.
 */
#include "core/exceptions/Exceptions.hpp"
#include "platform/di/DiContainer.hpp"
#include "player_data/user/StoredSettingsFixture.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace stores_test;
using namespace Velmora::Scripts::UserAdditionalPreferences;
using Velmora::Scripts::Hexagons::CheeseCompleted;
using Controller = UserAdditionalPreferencesController;
using Mode = WantToUpdateUserXP::UserXpUpdateMode;

namespace {

// The ends of the 32-bit range, 2147483647 and -2147483648, at which the stored numbers must stop
// and not wrap.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Owns the settings file, the request subjects and the container that connects them to the store.
// The file and the three request subjects outlive a restart, so a test can go on sending through
// the same objects after the container was rebuilt.
class GameStoreFixture {
 public:
  // Starts a container with the store and `hexagons` completed-hexagon sources.
  void Start(int hexagons = 2) {
    // Destroys the sources of an earlier start. Restart has released the container by then, so no
    // running store is still subscribed to them.
    hexagonSources.clear();
    container_ = std::make_unique<di::DiContainer>();
    di::DiContainer& c = *container_;
    c.BindInstance(file.Store(), di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
    c.BindInstance(toggleTimedMode, di::Interfaces<rx::IObservable<WantToToggleTimedMode>>{}, {.bindSelf = false});
    c.BindInstance(toggleHoover, di::Interfaces<rx::IObservable<WantToToggleHoover>>{}, {.bindSelf = false});
    c.BindInstance(updateXP, di::Interfaces<rx::IObservable<WantToUpdateUserXP>>{}, {.bindSelf = false});
    // Each source is bound under the same interface, so the store receives several of them. They
    // are held by pointer because the vector may move its elements as it grows, while the
    // container goes on using the subjects themselves.
    for (int i = 0; i < hexagons; ++i) {
      hexagonSources.push_back(std::make_unique<rx::Subject<CheeseCompleted>>());
      c.BindInstance(*hexagonSources.back(), di::Interfaces<rx::IObservable<CheeseCompleted>>{}, {.bindSelf = false});
    }
    // The installer comes after all bindings and before the container starts, so what the store
    // depends on is already bound when it is created.
    c.Install<UserAdditionalPreferencesInstaller>();
    c.Start();
  }

  // The container goes first, so the old store is gone before the file is reopened. The start that
  // follows uses the default of two hexagon sources, whatever number the test had chosen before.
  void Restart() {
    container_.reset();
    file.Reopen();
    Start();
  }

  // Needs a started container, since the pointer is null until Start. Store can be used earlier,
  // which is what allows values to be prepared.
  IUserAdditionalPreferencesController& Game() { return container_->Resolve<IUserAdditionalPreferencesController>(); }
  di::DiContainer& Container() { return *container_; }
  RecordingSettingsStore& Store() { return file.Store(); }
  int32_t XP() { return Game().UserXP().Value().XPAmount; }

  SettingsFile file;
  rx::Subject<WantToToggleTimedMode> toggleTimedMode;
  rx::Subject<WantToToggleHoover> toggleHoover;
  rx::Subject<WantToUpdateUserXP> updateXP;
  std::vector<std::unique_ptr<rx::Subject<CheeseCompleted>>> hexagonSources;

 private:
  std::unique_ptr<di::DiContainer> container_;  // last, so it is disposed before what it holds
};

class GameStore : public ::testing::Test, public GameStoreFixture {};

// Timed mode off with the hoover on is the normal mode, so a new player starts there. The order of
// the log is part of the check, with one save after each write.
TEST_F(GameStore, FirstStartWritesAndSavesEveryKeyWithItsDefaultInTheNormalMode) {
  Start();
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "timed_mode=0", "save",                     //
                                    "hoover_activated=1", "save",               //
                                    "user_xp=0", "save",                        //
                                    "user_timed_mode_best_score=0", "save",     //
                                    "user_hardcore_mode_best_score=0", "save",  //
                                    "total_hexagons_completed=0", "save",       //
                                    "tutorial_normal_completed=0", "save",      //
                                    "tutorial_expert_completed=0", "save",      //
                                    "tutorial_hardcore_completed=0", "save",    //
                                }));
  EXPECT_FALSE(Game().TimedMode().Value().Toggled);
  EXPECT_TRUE(Game().HooverMode().Value().Toggled);
}

// The first nine calls repeat the defaults and must stay silent; the next nine change each value
// and must give one write and one save each, in the order of the calls.
TEST_F(GameStore, EachChangeIsWrittenUnderItsKeyAndSavedAndAnEqualValueWritesNothing) {
  Start();
  // Without this, the writes of the defaults would still be in the log when it is expected to be
  // empty.
  Store().operations.clear();
  auto& game = Game();
  game.TimedMode().SetValue({false});
  game.HooverMode().SetValue({true});
  game.UserXP().SetValue({0});
  game.UserTimedModeBestScore().SetValue({0});
  game.UserHardCoreModeBestScore().SetValue({0});
  game.TotalHexagonsCompleted().SetValue({0});
  game.TutorialNormalCompleted().SetValue({false});
  game.TutorialExpertCompleted().SetValue({false});
  game.TutorialHardCoreCompleted().SetValue({false});
  EXPECT_TRUE(Store().operations.empty());

  game.TimedMode().SetValue({true});
  game.HooverMode().SetValue({false});
  game.UserXP().SetValue({1500});
  game.UserTimedModeBestScore().SetValue({321});
  game.UserHardCoreModeBestScore().SetValue({654});
  game.TotalHexagonsCompleted().SetValue({77});
  game.TutorialNormalCompleted().SetValue({true});
  game.TutorialExpertCompleted().SetValue({true});
  game.TutorialHardCoreCompleted().SetValue({true});
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "timed_mode=1", "save",                       //
                                    "hoover_activated=0", "save",                 //
                                    "user_xp=1500", "save",                       //
                                    "user_timed_mode_best_score=321", "save",     //
                                    "user_hardcore_mode_best_score=654", "save",  //
                                    "total_hexagons_completed=77", "save",        //
                                    "tutorial_normal_completed=1", "save",        //
                                    "tutorial_expert_completed=1", "save",        //
                                    "tutorial_hardcore_completed=1", "save",      //
                                }));
}

// Fills the store in both ways, by requests for the modes and the experience and by SetValue for
// the rest. The expert tutorial is left alone, so its false between two true flags would reveal
// keys that were mixed up.
TEST_F(GameStore, ARestartReadsBackEveryStoredValueAndWritesNothing) {
  Start();
  toggleTimedMode.OnNext({});
  toggleHoover.OnNext({});
  updateXP.OnNext(WantToUpdateUserXP(Mode::Increment, 4200));
  Game().UserTimedModeBestScore().SetValue({9001});
  // A negative best score is stored and read back as it is, without being raised to zero.
  Game().UserHardCoreModeBestScore().SetValue({-3});
  Game().TotalHexagonsCompleted().SetValue({64});
  Game().TutorialNormalCompleted().SetValue({true});
  Game().TutorialHardCoreCompleted().SetValue({true});

  Restart();
  EXPECT_TRUE(Store().operations.empty());
  EXPECT_TRUE(Game().TimedMode().Value().Toggled);
  EXPECT_FALSE(Game().HooverMode().Value().Toggled);
  EXPECT_EQ(XP(), 4200);
  EXPECT_EQ(Game().UserTimedModeBestScore().Value().BestScore, 9001);
  EXPECT_EQ(Game().UserHardCoreModeBestScore().Value().BestScore, -3);
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, 64);
  EXPECT_TRUE(Game().TutorialNormalCompleted().Value().Completed);
  EXPECT_FALSE(Game().TutorialExpertCompleted().Value().Completed);
  EXPECT_TRUE(Game().TutorialHardCoreCompleted().Value().Completed);
}

TEST_F(GameStore, EachModeRequestFlipsItsSwitchAndStoresIt) {
  Start();
  Store().operations.clear();
  toggleTimedMode.OnNext({});
  toggleHoover.OnNext({});
  // Timed mode is flipped again after the hoover was toggled in between, which shows that the
  // switches keep separate states: timed mode is back to off while the hoover stays off.
  toggleTimedMode.OnNext({});
  EXPECT_FALSE(Game().TimedMode().Value().Toggled);
  EXPECT_FALSE(Game().HooverMode().Value().Toggled);
  EXPECT_EQ(Store().operations,
            (std::vector<std::string>{"timed_mode=1", "save", "hoover_activated=0", "save", "timed_mode=0", "save"}));
}

TEST_F(GameStore, TheStoreIsTheObservableOfTheModesAndTheExperience) {
  Start();
  std::vector<int32_t> xp;
  std::vector<bool> timed;
  // The experience is observed through the container binding and the timed mode through the store
  // object itself; both must follow the same properties.
  auto xpSubscription =
      rx::Observable<UserXP>(Container().Resolve<rx::IObservable<UserXP>>()).Subscribe([&](const UserXP& v) {
        xp.push_back(v.XPAmount);
      });
  auto timedSubscription =
      rx::As<TimedModeToggled>(Game()).Subscribe([&](const TimedModeToggled& v) { timed.push_back(v.Toggled); });
  updateXP.OnNext(WantToUpdateUserXP(Mode::Increment, 10));
  toggleTimedMode.OnNext({});
  // The leading 0 is the current value, delivered on subscribing; 10 is the one change that
  // follows.
  EXPECT_EQ(xp, (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(timed, (std::vector<bool>{false, true}));
  // Ends the callbacks before the vectors they refer to go out of scope, as the store outlives the
  // test body.
  xpSubscription.Dispose();
  timedSubscription.Dispose();
}

// --- experience --------------------------------------------------------------------------------

struct XPCase {
  const char* name;
  // Prepared as the stored experience, so it is in place before the request arrives.
  int32_t old;
  Mode mode;
  // The operand of the request. For Reset it is the new value itself, not a difference: 5000 reset
  // with -40 would give -40.
  int32_t amount;
  int32_t expected;
  friend void PrintTo(const XPCase& c, std::ostream* os) { *os << c.name; }
};

class GameStoreExperience : public ::testing::TestWithParam<XPCase>, public GameStoreFixture {};

// A result outside the 32-bit range becomes the nearest end of it. With 2147483000 stored, adding
// 1000 would give 2147484000, so 2147483647 is expected and written.
TEST_P(GameStoreExperience, UpdatesSaturatingToThe32BitRangeAndWritesOnlyAChange) {
  const XPCase& c = GetParam();
  Store().Prepare(Controller::USER_XP_KEY, c.old);
  Start();
  updateXP.OnNext(WantToUpdateUserXP(c.mode, c.amount));
  EXPECT_EQ(XP(), c.expected);
  // A prepared integer is read without being written again, so the log for this key holds the
  // update alone, or nothing when the result equals the old value, as in resetting 5000 to 5000.
  const auto expectedWrites =
      c.expected == c.old ? std::vector<std::string>{} : std::vector{std::to_string(c.expected)};
  EXPECT_EQ(Store().WritesOf(Controller::USER_XP_KEY), expectedWrites);
}

// Each operation is tried at and beyond both ends. Subtracting the smallest value from 0 gives
// 2147483648 and is limited to the largest, while from -1 it gives exactly the largest. 100000
// times itself is 10000000000, which wraps in 32 bits to 1410065408: positive and larger than
// before, so comparing signs or sizes would miss the overflow. The result must therefore come from
// a wider calculation or an explicit range test.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameStoreExperience,
    ::testing::Values(
        XPCase{"ResetToZero", 5000, Mode::Reset, 0, 0}, XPCase{"ResetToTheCurrentValue", 5000, Mode::Reset, 5000, 5000},
        XPCase{"ResetToNegative", 12, Mode::Reset, -40, -40}, XPCase{"Increment", 100, Mode::Increment, 23, 123},
        XPCase{"IncrementByNegative", 100, Mode::Increment, -130, -30},
        XPCase{"IncrementPastTheLargest", kMax - 647, Mode::Increment, 1000, kMax},
        XPCase{"IncrementToExactlyTheLargest", kMax - 647, Mode::Increment, 647, kMax},
        XPCase{"IncrementByNegativePastTheSmallest", kMin + 2, Mode::Increment, -5, kMin},
        XPCase{"IncrementByTheSmallestFromMinusOne", -1, Mode::Increment, kMin, kMin},
        XPCase{"Decrement", 100, Mode::Decrement, 30, 70},
        XPCase{"DecrementPastTheSmallest", kMin + 8, Mode::Decrement, 10, kMin},
        XPCase{"DecrementByNegativePastTheLargest", kMax - 7, Mode::Decrement, -10, kMax},
        XPCase{"DecrementByTheSmallestFromZero", 0, Mode::Decrement, kMin, kMax},
        XPCase{"DecrementByTheSmallestFromMinusOne", -1, Mode::Decrement, kMin, kMax},
        XPCase{"MultiplyByTwoPastTheLargest", 1 << 30, Mode::Multiply, 2, kMax},
        XPCase{"MultiplyByTwoPastTheSmallest", -(1 << 30) - 1, Mode::Multiply, 2, kMin},
        XPCase{"MultiplyByTwoToExactlyTheSmallest", -(1 << 30), Mode::Multiply, 2, kMin},
        XPCase{"MultiplyByMinusOne", 5, Mode::Multiply, -1, -5},
        XPCase{"MultiplyTheLargestByOne", kMax, Mode::Multiply, 1, kMax},
        XPCase{"MultiplyZeroByTwo", 0, Mode::Multiply, 2, 0},
        XPCase{"MultiplyZeroByMinusTwo", 0, Mode::Multiply, -2, 0},
        XPCase{"MultiplyTwoNegatives", -3, Mode::Multiply, -4, 12}, XPCase{"MultiplyByZero", 999, Mode::Multiply, 0, 0},
        // Overflows whose wrapped product lands on the side of the old value that the
        // signs predict.
        XPCase{"MultiplyThreeByTheLargest", 3, Mode::Multiply, kMax, kMax},
        XPCase{"MultiplyAHundredThousandByItself", 100000, Mode::Multiply, 100000, kMax},
        XPCase{"MultiplyMinusThreeByTheLargest", -3, Mode::Multiply, kMax, kMin},
        XPCase{"MultiplyTwoByTheSmallest", 2, Mode::Multiply, kMin, kMin},
        XPCase{"MultiplyTheSmallestByMinusOne", kMin, Mode::Multiply, -1, kMax},
        XPCase{"MultiplyTheSmallestByTheSmallest", kMin, Mode::Multiply, kMin, kMax}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A number that matches no mode raises an exception that passes through OnNext to the sender and
// carries the number in its message. The experience stays at 250 and nothing is written.
TEST_F(GameStore, AnUnknownExperienceModeRaisesAndChangesNothing) {
  Store().Prepare(Controller::USER_XP_KEY, 250);
  Start();
  Store().operations.clear();
  // The numbers include 0 and a negative one, so neither an empty mode nor a sign is quietly taken
  // for one of the known operations.
  for (int32_t mode : {3, 16, 0, -8}) {
    SCOPED_TRACE(mode);
    try {
      updateXP.OnNext(WantToUpdateUserXP(static_cast<Mode>(mode), 100));
      // Reached only if the request returned without throwing; otherwise the test would pass
      // without checking anything.
      ADD_FAILURE() << "no error";
    } catch (const Common::ArgumentOutOfRangeException& error) {
      EXPECT_STREQ(error.what(), ("Value " + std::to_string(mode) + " not found for UpdateMode enum").c_str());
    }
    EXPECT_EQ(XP(), 250);
  }
  EXPECT_TRUE(Store().operations.empty());
  // The requests that follow still apply.
  updateXP.OnNext(WantToUpdateUserXP(Mode::Increment, 1));
  // 250 plus 1 shows that the subscription survived the four exceptions and was not ended by them.
  EXPECT_EQ(XP(), 251);
}

// --- completed hexagons --------------------------------------------------------------------------

struct HexagonCase {
  const char* name;
  bool timed;
  bool hoover;
  // All or nothing in the present cases: 3 when the mode counts and 0 when it does not.
  int32_t counted;  // of the three completions
  friend void PrintTo(const HexagonCase& c, std::ostream* os) { *os << c.name; }
};

class GameStoreHexagons : public ::testing::TestWithParam<HexagonCase>, public GameStoreFixture {};

// Completions from two sources go into one total. The first source fires twice and the second
// once, so starting from 10 the normal mode ends at 13 and the other three combinations stay at
// 10.
TEST_P(GameStoreHexagons, CountOnlyInTheNormalModeWithSuctionFromAnyHexagon) {
  const HexagonCase& c = GetParam();
  // The modes are set through the stored values, so the count must respect a mode restored at
  // start and not just one toggled during play.
  Store().Prepare(Controller::TIMED_MODE_KEY, c.timed ? 1 : 0);
  Store().Prepare(Controller::HOOVER_ACTIVATED_KEY, c.hoover ? 1 : 0);
  Store().Prepare(Controller::USER_TOTAL_HEXAGONS_COMPLETED_KEY, 10);
  Start(2);
  hexagonSources[0]->OnNext({});
  hexagonSources[1]->OnNext({});
  hexagonSources[0]->OnNext({});
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, 10 + c.counted);
  // Rebuilds the store to show that the total was saved and that starting again does not count
  // anything twice.
  Restart();
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, 10 + c.counted);
}

// Covers all four combinations of the two switches. Timed mode off is not enough on its own: with
// the hoover off as well, nothing counts.
INSTANTIATE_TEST_SUITE_P(Cases, GameStoreHexagons,
                         ::testing::Values(HexagonCase{"Normal", false, true, 3}, HexagonCase{"Expert", true, true, 0},
                                           HexagonCase{"Hardcore", true, false, 0},
                                           HexagonCase{"NormalWithoutSuction", false, false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The first and third completions happen in the normal mode and count; the second falls in timed
// mode and is lost, not added later when the mode is switched back. That gives 2.
TEST_F(GameStore, TheModeAtTheMomentOfTheCompletionDecides) {
  Start(1);
  hexagonSources[0]->OnNext({});
  toggleTimedMode.OnNext({});
  hexagonSources[0]->OnNext({});
  toggleTimedMode.OnNext({});
  hexagonSources[0]->OnNext({});
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, 2);
}

// Having no source bound is a valid setup: the store must start with an empty set of them. The
// assertion is fatal because the next line needs the started container.
TEST_F(GameStore, StartsWithoutAnyHexagonSource) {
  ASSERT_NO_THROW(Start(0));
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, 0);
}

// From 2147483646 the first completion reaches the largest value. The second leaves it there, and
// since the value is unchanged there is no second write.
TEST_F(GameStore, TheHexagonCountStopsAtTheLargestStoredValue) {
  Store().Prepare(Controller::USER_TOTAL_HEXAGONS_COMPLETED_KEY, kMax - 1);
  Start(1);
  hexagonSources[0]->OnNext({});
  hexagonSources[0]->OnNext({});
  EXPECT_EQ(Game().TotalHexagonsCompleted().Value().Total, kMax);
  EXPECT_EQ(Store().WritesOf(Controller::USER_TOTAL_HEXAGONS_COMPLETED_KEY), (std::vector<std::string>{"2147483647"}));
}

// --- values stored by an older or damaged run ----------------------------------------------------

TEST_F(GameStore, AKeyStoredAsTextReadsAsItsDefaultWhichIsWrittenOverIt) {
  // Text that looks like a number is not converted: "12000" reads as 0, and "0" for the hoover
  // reads as on, its default. The expert flag is a proper integer and keeps its 1, so one damaged
  // key does not reset the others.
  Store().Prepare(Controller::USER_XP_KEY, std::string("12000"));
  Store().Prepare(Controller::HOOVER_ACTIVATED_KEY, std::string("0"));
  Store().Prepare(Controller::USER_TUTORIAL_EXPERT_COMPLETED_KEY, 1);
  // Must exist before the start, when the stored values are read and the warnings are logged.
  testing_support::RecordingLogSink log;
  Start();
  EXPECT_EQ(XP(), 0);
  EXPECT_TRUE(Game().HooverMode().Value().Toggled);
  EXPECT_TRUE(Game().TutorialExpertCompleted().Value().Completed);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "user_xp"));
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "hoover_activated"));
  // The fallback of -1 differs from the expected 0 and 1, so a key that was left without an
  // integer could not pass by returning it.
  EXPECT_EQ(Store().GetInt(Controller::USER_XP_KEY, -1), 0);
  EXPECT_EQ(Store().GetInt(Controller::HOOVER_ACTIVATED_KEY, -1), 1);
  // The repaired key has to work as usual afterwards: 0 plus 5 is saved, and the restart reads 5
  // with nothing left to repair.
  updateXP.OnNext(WantToUpdateUserXP(Mode::Increment, 5));
  Restart();
  EXPECT_EQ(XP(), 5);
  EXPECT_TRUE(Store().operations.empty());
}

}  // namespace
