/*
 * Each end of a game runs OnEndGame, which measures the time since the stored day and from it
 * either leaves everything alone or moves the streak and the stored day together. The streak goes
 * through the shared preferences property, while the day is written directly to the settings here.
 */
#include "player_data/user/Controllers/ConsecutiveEndGameDaysController.hpp"

#include "core/settings/StoredSettingsHelper.hpp"
#include "core/utils/SaturatingMath.hpp"
#include "platform/log/Log.hpp"

#include <charconv>
#include <string>

namespace User {
namespace {

using Common::Settings::StoredSettingsHelper;

constexpr int64_t kTicksPerMillisecond = 10'000;

}  // namespace

void ConsecutiveEndGameDaysController::InitializeController() {
  Disposable.Add(rx::Observable<rx::Unit>(*endGameTriggerStream).Subscribe([this](const rx::Unit&) { OnEndGame(); }));
}

int64_t ConsecutiveEndGameDaysController::ReadLastCountedDay() const {
  if (!settings->HasKey(CONSECUTIVE_END_GAME_LAST_END_GAME_KEY)) return 0;
  // A value of another type is caught before GetString reads it as text.
  if (!StoredSettingsHelper::HoldsString(*settings, CONSECUTIVE_END_GAME_LAST_END_GAME_KEY)) {
    logging::Warning("Stored setting \"{}\" does not hold a date; the day streak starts again",
                     CONSECUTIVE_END_GAME_LAST_END_GAME_KEY);
    return 0;
  }
  const std::string text = settings->GetString(CONSECUTIVE_END_GAME_LAST_END_GAME_KEY);
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, ticks);
  // Parsing must use up the whole text, so "12x" is refused; from_chars accepts a minus sign,
  // hence the separate range check.
  if (text.empty() || error != std::errc() || stop != end || ticks < 0 || ticks > Common::Date::kMaxTicks) {
    logging::Warning("Stored setting \"{}\" is not a date (\"{}\"); the day streak starts again",
                     CONSECUTIVE_END_GAME_LAST_END_GAME_KEY, text);
    return 0;
  }
  return ticks;
}

void ConsecutiveEndGameDaysController::OnEndGame() {
  const int64_t now = Common::Date::ToTicks(clock->LocalNow());
  const int64_t last = ReadLastCountedDay();
  // Both lie in [0, kMaxTicks] for any real clock; the difference saturates for any other.
  const int64_t span = Common::Utils::SaturatingSubtract(now, last);
  // With Monday stored, a second game on Monday evening stops here, so the day counts once.
  if (span < Common::Date::kTicksPerDay) return;

  auto& streak = userAccountAndPreferences->ConsecutiveEndGameDays();
  // Monday stored and a game on Tuesday at 09:00 give a span of 1 day 9 hours, which extends the
  // streak; Wednesday at 09:00 gives 2 days 9 hours and resets it.
  if (span < 2 * Common::Date::kTicksPerDay) {
    // Saturates: a streak cannot grow past the largest stored integer.
    streak.SetValue({Common::Utils::SaturatingIncrement(streak.Value().Days)});
  } else {
    // The first game ever also lands here, because a missing day reads as tick 0.
    streak.SetValue({0});
  }

  // The day counted: now without its hours, minutes, seconds and milliseconds.
  const int64_t timeOfDay =
      ((now % Common::Date::kTicksPerDay) + Common::Date::kTicksPerDay) % Common::Date::kTicksPerDay;
  // A time of day of 123,456,789 ticks leaves 6,789 on top of midnight.
  const int64_t counted = now - timeOfDay + timeOfDay % kTicksPerMillisecond;
  StoredSettingsHelper::WriteString(*settings, CONSECUTIVE_END_GAME_LAST_END_GAME_KEY, std::to_string(counted));
}

}  // namespace User
