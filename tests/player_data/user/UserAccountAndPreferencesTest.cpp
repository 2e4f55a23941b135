/*
 * Drives the account store through its container and settings store, and checks which values it
 * exposes and which writes and saves it makes. A test may first prepare stored values, then calls
 * Start, acts through request subjects or SetValue, and compares the properties with the recorded
 * operations. Restart builds the account again from what was saved, so values that survive it
 * really reached the file. Preparing must come before Start, because stored values are read while
 * the store starts. The parameterized suites repeat one scenario for several keys and stored
 * values.
 */
#include "player_data/user/AccountStoreFixture.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

using namespace stores_test;
using Controller = User::UserAccountAndPreferencesController;

namespace {

// Checks only the 8-4-4-4-12 grouping of lower-case hexadecimal digits, not the version digits.
// regex_match must cover the whole text, so an identifier with extra characters before or after it
// is refused.
bool IsUserId(const std::string& text) {
  // Static, so the expression is compiled once and not at each call.
  static const std::regex kShape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  return std::regex_match(text, kShape);
}

// The suite for plain tests. GoogleTest builds a new object for each test, so no stored value or
// recorded operation passes from one test to the next.
class AccountStore : public ::testing::Test, public AccountStoreFixture {};

TEST_F(AccountStore, FirstStartWritesAndSavesEveryKeyWithItsDefault) {
  Start();
  // The identifier is different at each first start, so the expected write below has to be built
  // from the value just read.
  const std::string id = Account().UserAccount().Value().UserId;
  EXPECT_TRUE(IsUserId(id)) << id;
  // The whole log is compared, so the order of the keys counts, and so does the save after each
  // single write. Grouping the nine writes under one save would fail here.
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "uid=\"" + id + "\"", "save",                         //
                                    "music_enabled=1", "save",                            //
                                    "sfx_enabled=1", "save",                              //
                                    "vibrations_enabled=1", "save",                       //
                                    "retention_consecutive_endgame_days=0", "save",       //
                                    "gdpr_consent_type=0", "save",                        //
                                    "total_sessions_completed=0", "save",                 //
                                    "rate_application_clicked=0", "save",                 //
                                    "rate_application_last_submitted_session=0", "save",  //
                                }));
  EXPECT_TRUE(Account().MusicToggled().Value().Toggled);
  EXPECT_TRUE(Account().SoundEffectsToggled().Value().Toggled);
  EXPECT_TRUE(Account().VibrationsToggled().Value().Toggled);
  EXPECT_EQ(Account().ConsecutiveEndGameDays().Value().Days, 0);
  EXPECT_EQ(Account().GdprConsentType().Value().ConsentType, Gdpr::ConsentType::None);
  EXPECT_EQ(Account().TotalSessionsCompleted().Value().GamesCount, 0);
  EXPECT_FALSE(Account().RateApplicationClicked().Value().Toggled);
  EXPECT_EQ(Account().RateApplicationLastSubmittedSession().Value().GamesCountIndex, 0);
  // This key belongs to the day counting and has no default of its own: a first start must leave
  // it absent, although the day count itself is written as 0.
  EXPECT_FALSE(Store().HasKey(User::ConsecutiveEndGameDaysController::CONSECUTIVE_END_GAME_LAST_END_GAME_KEY));
}

// Each value set here differs from its default, such as 4 days against 0 or a switch turned off
// against on. A value that was not saved would therefore come back as the default and be noticed.
TEST_F(AccountStore, ARestartReadsBackEveryStoredValueAndWritesNothing) {
  Start();
  const std::string id = Account().UserAccount().Value().UserId;
  Account().MusicToggled().SetValue({false});
  Account().SoundEffectsToggled().SetValue({false});
  Account().VibrationsToggled().SetValue({false});
  Account().ConsecutiveEndGameDays().SetValue({4});
  Account().GdprConsentType().SetValue(Gdpr::GdprConsentType(Gdpr::ConsentType::Close));
  Account().TotalSessionsCompleted().SetValue({12});
  Account().RateApplicationClicked().SetValue({true});
  Account().RateApplicationLastSubmittedSession().SetValue({9});

  Restart();
  // The first run wrote many entries, so an empty log means that recording begins anew with the
  // restart and that the second start found nothing to write.
  EXPECT_TRUE(Store().operations.empty());
  EXPECT_EQ(Account().UserAccount().Value().UserId, id);
  EXPECT_FALSE(Account().MusicToggled().Value().Toggled);
  EXPECT_FALSE(Account().SoundEffectsToggled().Value().Toggled);
  EXPECT_FALSE(Account().VibrationsToggled().Value().Toggled);
  EXPECT_EQ(Account().ConsecutiveEndGameDays().Value().Days, 4);
  EXPECT_EQ(Account().GdprConsentType().Value().ConsentType, Gdpr::ConsentType::Close);
  EXPECT_EQ(Account().TotalSessionsCompleted().Value().GamesCount, 12);
  EXPECT_TRUE(Account().RateApplicationClicked().Value().Toggled);
  EXPECT_EQ(Account().RateApplicationLastSubmittedSession().Value().GamesCountIndex, 9);
}

// Works in two passes over the same nine properties. The first sets what each already holds and
// expects silence; the second sets something new and expects one write and one save for each, in
// the order of the calls.
TEST_F(AccountStore, EachChangeIsWrittenUnderItsKeyAndSavedAndAnEqualValueWritesNothing) {
  Start();
  // Drops the default writes of the first start, which would otherwise be counted as writes of the
  // calls below.
  Store().operations.clear();
  auto& account = Account();
  // A copy is taken because the generated identifier has no fixed default that could be written
  // here as a literal.
  const auto current = account.UserAccount().Value();
  account.UserAccount().SetValue(current);
  account.MusicToggled().SetValue({true});
  account.SoundEffectsToggled().SetValue({true});
  account.VibrationsToggled().SetValue({true});
  account.ConsecutiveEndGameDays().SetValue({0});
  account.GdprConsentType().SetValue(Gdpr::GdprConsentType(Gdpr::ConsentType::None));
  account.TotalSessionsCompleted().SetValue({0});
  account.RateApplicationClicked().SetValue({false});
  account.RateApplicationLastSubmittedSession().SetValue({0});
  EXPECT_TRUE(Store().operations.empty());

  // The text does not have the shape of a generated identifier. It is still stored as given, so
  // the property does not check the form of what it receives.
  account.UserAccount().SetValue({"player-7"});
  account.MusicToggled().SetValue({false});
  account.SoundEffectsToggled().SetValue({false});
  account.VibrationsToggled().SetValue({false});
  account.ConsecutiveEndGameDays().SetValue({3});
  account.GdprConsentType().SetValue(Gdpr::GdprConsentType(Gdpr::ConsentType::Yes));
  // A negative count is written unchanged; setting the value directly does not clamp it to zero.
  account.TotalSessionsCompleted().SetValue({-2});
  account.RateApplicationClicked().SetValue({true});
  account.RateApplicationLastSubmittedSession().SetValue({41});
  // Switches are stored as 0 or 1 and the consent as the number of its enumerator, so Yes appears
  // as 2. Renumbering the enumeration would change the meaning of saves that already exist.
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "uid=\"player-7\"", "save",                            //
                                    "music_enabled=0", "save",                             //
                                    "sfx_enabled=0", "save",                               //
                                    "vibrations_enabled=0", "save",                        //
                                    "retention_consecutive_endgame_days=3", "save",        //
                                    "gdpr_consent_type=2", "save",                         //
                                    "total_sessions_completed=-2", "save",                 //
                                    "rate_application_clicked=1", "save",                  //
                                    "rate_application_last_submitted_session=41", "save",  //
                                }));
}

TEST_F(AccountStore, TheStoreIsTheObservableOfEachOfItsValues) {
  Start();
  std::vector<bool> music;
  std::vector<Gdpr::ConsentType> consents;
  // Reaches the music value through the container binding, while the consent below is reached by
  // viewing the account object itself as an observable. Both ways must lead to the same live
  // values.
  auto musicSubscription =
      rx::Observable<User::MusicToggled>(Container().Resolve<rx::IObservable<User::MusicToggled>>())
          .Subscribe([&](const User::MusicToggled& v) { music.push_back(v.Toggled); });
  auto consentSubscription = rx::As<Gdpr::GdprConsentType>(Account()).Subscribe(
      [&](const Gdpr::GdprConsentType& v) { consents.push_back(v.ConsentType); });
  toggleMusic.OnNext({});
  Account().GdprConsentType().SetValue(Gdpr::GdprConsentType(Gdpr::ConsentType::No));
  // The first element is the value held at the time of subscribing, delivered at once; the second
  // comes from the toggle. A source that sent only changes would give a single element.
  EXPECT_EQ(music, (std::vector<bool>{true, false}));
  EXPECT_EQ(consents, (std::vector<Gdpr::ConsentType>{Gdpr::ConsentType::None, Gdpr::ConsentType::No}));
  // The callbacks hold references to the local vectors, while the store lives on in the fixture
  // after the test body ends. Disposing both keeps a later notification from writing to vectors
  // that are gone.
  musicSubscription.Dispose();
  consentSubscription.Dispose();
}

// The music switch goes off while saving fails, and the vibrations switch goes off once saving
// works again. The second save must carry both changes, because nothing writes the music key a
// second time in between.
TEST_F(AccountStore, AFailedSaveIsLoggedAndTheChangeIsSavedWithTheNextOne) {
  testing_support::RecordingLogSink log;
  Start();
  Store().failSaves = true;
  // The failure must not reach whoever sent the request. The new value also stays in memory and is
  // not rolled back, as the next line checks.
  EXPECT_NO_THROW(toggleMusic.OnNext({}));
  EXPECT_FALSE(Account().MusicToggled().Value().Toggled);
  EXPECT_TRUE(log.Contains(logging::Level::Error, "disk I/O error"));
  Store().failSaves = false;
  toggleVibrations.OnNext({});
  Restart();
  // Music is on by default, so reading off after the restart shows that the earlier, unsaved write
  // went to the file with the save for the vibrations.
  EXPECT_FALSE(Account().MusicToggled().Value().Toggled);
  EXPECT_FALSE(Account().VibrationsToggled().Value().Toggled);
}

// --- the three switches ------------------------------------------------------------------------

enum class Switch { Music, SoundEffects, Vibrations };

// One starting state of one switch. The same test body serves all three switches, with the helper
// methods of the suite choosing the key, property and request that belong to the case.
struct SwitchCase {
  const char* name;
  Switch which;
  std::optional<int32_t> stored;  // nullopt: a fresh device
  // The state expected right after the start, from which the test also derives the values the two
  // toggles must write.
  bool readsOn;
  // GoogleTest finds this function by argument-dependent lookup and prints the case name in
  // messages; without it the parameter would be shown as raw bytes.
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class AccountStoreSwitch : public ::testing::TestWithParam<SwitchCase>, public AccountStoreFixture {
 protected:
  // Gives the key under which the switch of the current case is stored, for preparing a value and
  // for building the expected log.
  const char* Key() const {
    switch (GetParam().which) {
      case Switch::Music:
        return Controller::MUSIC_ENABLED_KEY;
      case Switch::SoundEffects:
        return Controller::SFX_ENABLED_KEY;
      case Switch::Vibrations:
        return Controller::VIBRATION_ENABLED_KEY;
    }
    // Not reached for the three enumerators. The return is there because a switch over an
    // enumeration does not by itself end the function for other values.
    return "";
  }
  bool IsOn() {
    switch (GetParam().which) {
      case Switch::Music:
        return Account().MusicToggled().Value().Toggled;
      case Switch::SoundEffects:
        return Account().SoundEffectsToggled().Value().Toggled;
      case Switch::Vibrations:
        return Account().VibrationsToggled().Value().Toggled;
    }
    return false;
  }
  // Sends the request through the subject that the store listens to, not through SetValue, so the
  // subscription and the flipping are covered too. Returning the void call ends each case without
  // a break.
  void RequestToggle() {
    switch (GetParam().which) {
      case Switch::Music:
        return toggleMusic.OnNext({});
      case Switch::SoundEffects:
        return toggleSoundEffects.OnNext({});
      case Switch::Vibrations:
        return toggleVibrations.OnNext({});
    }
  }
};

// Toggling twice must lead back to the first state, and both steps must be saved. For a stored 2
// the switch reads off, so the log is key=1, save, key=0, save: the odd number is not restored but
// becomes a plain 0.
TEST_P(AccountStoreSwitch, ReadsOnOnlyFromOneAndEachToggleFlipsItAndStoresIt) {
  // Without a stored value the key stays absent, and the start takes the default path.
  if (GetParam().stored) Store().Prepare(Key(), *GetParam().stored);
  Start();
  EXPECT_EQ(IsOn(), GetParam().readsOn);
  // A fresh start has just written its defaults; clearing leaves the two toggles as the sole
  // source of the compared log.
  Store().operations.clear();

  const std::string key = Key();
  const std::string flipped = GetParam().readsOn ? "0" : "1";
  const std::string back = GetParam().readsOn ? "1" : "0";
  RequestToggle();
  EXPECT_EQ(IsOn(), !GetParam().readsOn);
  RequestToggle();
  EXPECT_EQ(IsOn(), GetParam().readsOn);
  EXPECT_EQ(Store().operations, (std::vector<std::string>{key + "=" + flipped, "save", key + "=" + back, "save"}));
}

// Stored values of 0, -1 and 2 all read as off, so a test for nonzero in place of a test for one
// would fail. The names become part of the test names, which GoogleTest requires to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AccountStoreSwitch,
                         ::testing::Values(SwitchCase{"MusicFresh", Switch::Music, std::nullopt, true},
                                           SwitchCase{"MusicStoredTwo", Switch::Music, 2, false},
                                           SwitchCase{"SoundEffectsFresh", Switch::SoundEffects, std::nullopt, true},
                                           SwitchCase{"SoundEffectsStoredZero", Switch::SoundEffects, 0, false},
                                           SwitchCase{"SoundEffectsStoredMinusOne", Switch::SoundEffects, -1, false},
                                           SwitchCase{"VibrationsStoredOne", Switch::Vibrations, 1, true},
                                           SwitchCase{"VibrationsStoredTwo", Switch::Vibrations, 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- values stored by an older or damaged run ----------------------------------------------------

struct StoredValueCase {
  const char* name;
  // Selects both the stored entry to prepare and, through PropertyAsStored, the property to read.
  const char* key;
  // Each case sets exactly one of this and storedText. A case that is not rewritten must set this
  // one, because the test dereferences it to check that the stored number was kept.
  std::optional<int32_t> storedInt;
  std::optional<std::string> storedText;
  int32_t reads;   // the property's value as its stored integer
  bool rewritten;  // the default was written over what was stored
  friend void PrintTo(const StoredValueCase& c, std::ostream* os) { *os << c.name; }
};

class AccountStoreBadStoredValue : public ::testing::TestWithParam<StoredValueCase>, public AccountStoreFixture {
 protected:
  // Turns the property that belongs to a key back into the integer the store would hold for it, so
  // that one test body can compare switches, counts and the consent. The key is a std::string, so
  // the comparisons look at the characters and not at pointers.
  int32_t PropertyAsStored(const std::string& key) {
    auto& a = Account();
    if (key == Controller::MUSIC_ENABLED_KEY) return a.MusicToggled().Value().Toggled ? 1 : 0;
    if (key == Controller::SFX_ENABLED_KEY) return a.SoundEffectsToggled().Value().Toggled ? 1 : 0;
    if (key == Controller::VIBRATION_ENABLED_KEY) return a.VibrationsToggled().Value().Toggled ? 1 : 0;
    if (key == Controller::CONSECUTIVE_ENDGAME_DAYS) return a.ConsecutiveEndGameDays().Value().Days;
    // The cast does no range check, so a consent of 7 that matches no enumerator comes back as 7.
    if (key == Controller::GDPR_CONSENT_KEY) return static_cast<int32_t>(a.GdprConsentType().Value().ConsentType);
    if (key == Controller::TOTAL_SESSIONS_COMPLETED) return a.TotalSessionsCompleted().Value().GamesCount;
    if (key == Controller::RATE_APPLICATION_CLICKED_KEY) return a.RateApplicationClicked().Value().Toggled ? 1 : 0;
    if (key == Controller::RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY)
      return a.RateApplicationLastSubmittedSession().Value().GamesCountIndex;
    // A case with a key that is not listed here fails visibly and does not pass by accident on the
    // returned 0.
    ADD_FAILURE() << "no property for " << key;
    return 0;
  }
};

// A value of the wrong type is replaced by the default, with one write and a warning that names
// the key. An integer is left in the store even when it is unusual: 7 under the rate answer reads
// as off, yet 7 stays stored.
TEST_P(AccountStoreBadStoredValue, ReadsTheSoundValueAndLeavesTheStoreAgreeingWithIt) {
  const StoredValueCase& c = GetParam();
  if (c.storedInt) Store().Prepare(c.key, *c.storedInt);
  if (c.storedText) Store().Prepare(c.key, *c.storedText);
  // Created before the start, since the warnings come while stored values are being read.
  testing_support::RecordingLogSink log;
  Start();

  EXPECT_EQ(PropertyAsStored(c.key), c.reads);
  EXPECT_EQ(Store().WritesOf(c.key).size(), c.rewritten ? 1u : 0u);
  EXPECT_EQ(log.Contains(logging::Level::Warning, c.key), c.rewritten);
  // A rewritten key now holds the integer the game shows; any other keeps what it held.
  EXPECT_EQ(Store().GetInt(c.key, -12345), c.rewritten ? c.reads : *c.storedInt);
  // The second start must find nothing left to repair, so it reads the same value and writes
  // nothing.
  Restart();
  EXPECT_EQ(PropertyAsStored(c.key), c.reads);
  EXPECT_TRUE(Store().operations.empty());
}

// Text is never parsed as a number: "3" under the day count reads as 0, and "0" under the music
// switch reads as 1, its default, not as off. The integer cases run from -4 to the largest 32-bit
// value and expect no write.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountStoreBadStoredValue,
    ::testing::Values(
        StoredValueCase{"SwitchStoredAsText", Controller::MUSIC_ENABLED_KEY, std::nullopt, "0", 1, true},
        StoredValueCase{"StreakStoredAsText", Controller::CONSECUTIVE_ENDGAME_DAYS, std::nullopt, "3", 0, true},
        StoredValueCase{"ConsentStoredAsText", Controller::GDPR_CONSENT_KEY, std::nullopt, "Yes", 0, true},
        StoredValueCase{"GamesCountStoredAsEmptyText", Controller::TOTAL_SESSIONS_COMPLETED, std::nullopt, "", 0, true},
        StoredValueCase{"RateAnswerStoredAsSeven", Controller::RATE_APPLICATION_CLICKED_KEY, 7, std::nullopt, 0, false},
        StoredValueCase{"ConsentOutsideItsNamesIsPassedOn", Controller::GDPR_CONSENT_KEY, 7, std::nullopt, 7, false},
        StoredValueCase{"GamesCountAtTheLargestValue", Controller::TOTAL_SESSIONS_COMPLETED,
                        std::numeric_limits<int32_t>::max(), std::nullopt, std::numeric_limits<int32_t>::max(), false},
        StoredValueCase{"NegativeLastAnswerCount", Controller::RATE_APPLICATION_LAST_SUBMITTED_SESSION_KEY, -4,
                        std::nullopt, -4, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An identifier of the wrong type cannot be used, so a new one is generated and written over it.
// The restart matters because an identifier that was not saved would be generated again and
// differ.
TEST_F(AccountStore, AnIdentifierStoredAsANumberIsReplacedByANewOneThatIsKept) {
  Store().Prepare(Controller::UID_KEY, 42);
  testing_support::RecordingLogSink log;
  Start();
  const std::string id = Account().UserAccount().Value().UserId;
  EXPECT_TRUE(IsUserId(id)) << id;
  EXPECT_EQ(Store().GetString(Controller::UID_KEY), id);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "uid"));
  Restart();
  EXPECT_EQ(Account().UserAccount().Value().UserId, id);
}

TEST_F(AccountStore, AStoredIdentifierIsKeptAsItIs) {
  Store().Prepare(Controller::UID_KEY, std::string("0123abcd-0000-4000-8000-00000000beef"));
  Start();
  EXPECT_EQ(Account().UserAccount().Value().UserId, "0123abcd-0000-4000-8000-00000000beef");
  // Other keys are absent and get their defaults at this start, so the check looks at the writes
  // of this key alone and not at the whole log.
  EXPECT_TRUE(Store().WritesOf(Controller::UID_KEY).empty());
}

// --- games count and rate answer -----------------------------------------------------------------

TEST_F(AccountStore, EachEndOfAGameAddsOneGameAndWritesIt) {
  Start();
  Store().operations.clear();
  for (int i = 0; i < 3; ++i) endGame.EndGame();
  EXPECT_EQ(Account().TotalSessionsCompleted().Value().GamesCount, 3);
  // Lists the values written for this key in order, so three games must give three separate writes
  // and not one final 3.
  EXPECT_EQ(Store().WritesOf(Controller::TOTAL_SESSIONS_COMPLETED), (std::vector<std::string>{"1", "2", "3"}));
}

// Starts at 2147483646. The first game reaches 2147483647, and the second changes nothing, so it
// causes no second write; a plain addition would overflow there.
TEST_F(AccountStore, TheGamesCountStopsAtTheLargestStoredValue) {
  Store().Prepare(Controller::TOTAL_SESSIONS_COMPLETED, std::numeric_limits<int32_t>::max() - 1);
  Start();
  endGame.EndGame();
  endGame.EndGame();
  EXPECT_EQ(Account().TotalSessionsCompleted().Value().GamesCount, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Store().WritesOf(Controller::TOTAL_SESSIONS_COMPLETED), (std::vector<std::string>{"2147483647"}));
}

// An answer saves two keys, the answer itself and the games count at that time. Seven games and an
// acceptance store 1 and 7; five more games and a refusal store 0 and 12.
TEST_F(AccountStore, ARateAnswerStoresItselfAndTheGamesCountAtThatMoment) {
  Start();
  for (int i = 0; i < 7; ++i) endGame.EndGame();
  // Removes the writes of the start and of the seven games, so that the log below holds the answer
  // alone.
  Store().operations.clear();
  rateAccepted.OnNext({});
  EXPECT_EQ(Store().operations, (std::vector<std::string>{"rate_application_clicked=1", "save",
                                                          "rate_application_last_submitted_session=7", "save"}));
  for (int i = 0; i < 5; ++i) endGame.EndGame();
  rateRefused.OnNext({});
  EXPECT_FALSE(Account().RateApplicationClicked().Value().Toggled);
  // The refusal renews the remembered count as well: it is 12 and no longer the 7 of the
  // acceptance.
  EXPECT_EQ(Account().RateApplicationLastSubmittedSession().Value().GamesCountIndex, 12);
  Restart();
  EXPECT_FALSE(Account().RateApplicationClicked().Value().Toggled);
  EXPECT_EQ(Account().RateApplicationLastSubmittedSession().Value().GamesCountIndex, 12);
}

}  // namespace
