/*
 * Plays finished games on chosen days against the real controllers and checks the streak and the
 * date stored with it. Each game sets the clock, empties the recorded store operations and fires
 * the end-of-game trigger, so what is then read back belongs to that game alone. Stored values are
 * prepared before the container starts, and a restart at the end of the streak cases shows that
 * the result was saved and not just held in memory.
 */
#include "player_data/user/AccountStoreFixture.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace stores_test;
using namespace std::chrono;
using Common::Date::LocalDateTime;
using Common::Date::Ticks;

namespace {

constexpr const char* kDateKey = User::ConsecutiveEndGameDaysController::CONSECUTIVE_END_GAME_LAST_END_GAME_KEY;
constexpr const char* kDaysKey = User::UserAccountAndPreferencesController::CONSECUTIVE_ENDGAME_DAYS;

// The base day of every case: 5 March 2024.
constexpr local_days kDay{year{2024} / March / 5};

// The last argument counts ticks of 100 ns, so 9'990'000 is 999 ms. A negative day offset lands
// before the base day.
LocalDateTime At(int dayOffset, int hour, int minute = 0, int second = 0, int64_t subSecondTicks = 0) {
  return LocalDateTime{kDay + days{dayOffset}} + hours{hour} + minutes{minute} + seconds{second} +
         Ticks{subSecondTicks};
}

// The text expected in the store for a counted day: offset 0 gives "638451936000000000", and each
// further day adds 864000000000 ticks.
std::string StoredMidnight(int dayOffset) {
  return std::to_string(Common::Date::ToTicks(LocalDateTime{kDay + days{dayOffset}}));
}

// Has no gtest base, so that the plain and the parameterised test classes can both inherit it
// beside their own base.
class DayStreakFixture : public AccountStoreFixture {
 public:
  // Ends a game at `when`; returns the date written by it, nullopt when none was.
  std::optional<std::string> EndGameAt(LocalDateTime when) {
    clock.now = when;
    // Drops what the start and earlier games recorded. Without this, a date written by an earlier
    // game would be taken for one written now, and nullopt could not mean "this game did not
    // count".
    Store().operations.clear();
    endGame.EndGame();
    const auto dates = Store().WritesOf(kDateKey);
    if (dates.empty()) return std::nullopt;
    EXPECT_EQ(dates.size(), 1u);
    EXPECT_EQ(Store().operations.back(), "save");
    return dates.front().substr(1, dates.front().size() - 2);  // without the quotes
  }
  int32_t Days() { return Account().ConsecutiveEndGameDays().Value().Days; }
};

class DayStreakTest : public ::testing::Test, public DayStreakFixture {};

// Of the time of day only the part below a millisecond survives: 3'456'789 ticks are 345 ms and
// 6789 ticks, so the stored number ends in 6789. The first counted day leaves the streak at 0,
// because the streak counts the days that follow another.
TEST_F(DayStreakTest, TheStoredDayIsThatDaysLocalMidnightInTicksSinceYearOneWithItsSubMillisecondPart) {
  Start();
  // 638451936000000000 ticks of 100 ns from 0001-01-01 00:00 to 2024-03-05 00:00.
  EXPECT_EQ(EndGameAt(At(0, 14, 37, 12, 3'456'789)), "638451936000006789");
  EXPECT_EQ(Days(), 0);
}

struct Step {
  LocalDateTime when;
  int32_t days;                   // the streak after the game
  std::optional<int> countedDay;  // the day written (offset from the base day); nullopt: nothing written
};

struct StreakCase {
  const char* name;
  std::optional<int> storedDay;  // the last counted day before the first game; nullopt: never
  int32_t storedDays;
  std::vector<Step> steps;
  friend void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }
};

class DayStreak : public ::testing::TestWithParam<StreakCase>, public DayStreakFixture {};

TEST_P(DayStreak, FollowsTheLocalCalendarDaysOfFinishedGames) {
  const StreakCase& c = GetParam();
  // With no stored day the key is left out altogether, which differs from a date that is present
  // but unreadable.
  if (c.storedDay) Store().Prepare(kDateKey, StoredMidnight(*c.storedDay));
  Store().Prepare(kDaysKey, c.storedDays);
  Start();
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("game " + std::to_string(i + 1));
    const Step& step = c.steps[i];
    const auto written = EndGameAt(step.when);
    EXPECT_EQ(Days(), step.days);
    if (step.countedDay) {
      // Comparing with the bare midnight works because the times in the cases have no part below a
      // millisecond; a case with one would have to add that remainder here.
      EXPECT_EQ(written, StoredMidnight(*step.countedDay));
    } else {
      EXPECT_EQ(written, std::nullopt);
      EXPECT_TRUE(Store().WritesOf(kDaysKey).empty());
    }
  }
  // The days were read from the running store so far; after reopening the file they can only come
  // from what was saved.
  Restart();
  EXPECT_EQ(Days(), c.steps.back().days);
}

const int32_t kLargest = std::numeric_limits<int32_t>::max();

// Calendar days decide, not elapsed hours. In "NextDayAddsOneOnce" the stored streak is 2: a game
// on day 1 at 8:00 makes it 3, one at 22:00 changes nothing, and one at 0:30 on day 2 makes it 4
// after only two and a half hours. A skipped day restarts at 0, and the day after that gives 1. At
// the largest value the count stays put while the date still moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayStreak,
    ::testing::Values(
        StreakCase{"FirstGameEverThenSameDay", std::nullopt, 0, {{At(0, 9), 0, 0}, {At(0, 23, 59, 59), 0, {}}}},
        StreakCase{"NextDayAddsOneOnce", 0, 2, {{At(1, 8), 3, 1}, {At(1, 22), 3, {}}, {At(2, 0, 30), 4, 2}}},
        StreakCase{"ExactlyOneDayAfterTheCountedMidnight", 0, 1, {{At(1, 0), 2, 1}}},
        StreakCase{"LastMomentOfTheNextDay", 0, 1, {{At(1, 23, 59, 59, 9'990'000), 2, 1}}},
        StreakCase{"AWholeDayWithoutGamesResets", 0, 5, {{At(2, 0), 0, 2}, {At(3, 10), 1, 3}}},
        StreakCase{"ALongGapResets", 0, 5, {{At(30, 15), 0, 30}}},
        StreakCase{"ClockSetBackChangesNothingUntilTheNextDay",
                   0,
                   3,
                   {{At(-1, 12), 3, {}}, {At(-3, 12), 3, {}}, {At(0, 18), 3, {}}, {At(1, 9), 4, 1}}},
        StreakCase{"StreakStopsAtTheLargestValue", 0, kLargest, {{At(1, 9), kLargest, 1}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BadDateCase {
  const char* name;
  std::optional<std::string> text;
  std::optional<int32_t> number;  // the date stored as an integer instead of a text
  friend void PrintTo(const BadDateCase& c, std::ostream* os) { *os << c.name; }
};

class DayStreakBadDate : public ::testing::TestWithParam<BadDateCase>, public DayStreakFixture {};

TEST_P(DayStreakBadDate, ADateThatIsNotATickCountCountsAsNoDayAtAll) {
  const BadDateCase& c = GetParam();
  if (c.text) Store().Prepare(kDateKey, *c.text);
  if (c.number) Store().Prepare(kDateKey, *c.number);
  // A streak above zero makes the reset visible: if the bad date were taken for the day before,
  // the game would give 6.
  Store().Prepare(kDaysKey, 5);
  // Installed before the start, so the warning is caught whether the date is read at the start or
  // at the first game.
  testing_support::RecordingLogSink log;
  Start();
  EXPECT_EQ(EndGameAt(At(1, 10)), StoredMidnight(1));
  EXPECT_EQ(Days(), 0);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, kDateKey));
  // The next day counts normally again.
  EXPECT_EQ(EndGameAt(At(2, 10)), StoredMidnight(2));
  EXPECT_EQ(Days(), 1);
}

// The numeric texts sit just outside what is accepted: the negative one is a day before year one,
// and 3155378976000000000 is midnight after 31 December 9999, one tick past the last moment of
// that day.
INSTANTIATE_TEST_SUITE_P(Cases, DayStreakBadDate,
                         ::testing::Values(BadDateCase{"Empty", "", {}}, BadDateCase{"Letters", "yesterday", {}},
                                           BadDateCase{"TrailingText", "638451936000000000x", {}},
                                           BadDateCase{"LeadingSpace", " 638451936000000000", {}},
                                           BadDateCase{"Fraction", "638451936000000000.5", {}},
                                           BadDateCase{"Negative", "-864000000000", {}},
                                           BadDateCase{"TooLargeForSixtyFourBits", "99999999999999999999", {}},
                                           BadDateCase{"AfterTheLastRepresentableDay", "3155378976000000000", {}},
                                           BadDateCase{"StoredAsANumber", {}, 20240305}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
