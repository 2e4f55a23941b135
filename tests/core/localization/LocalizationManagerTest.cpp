/*
 * Exercises the localisation manager without a scene: a small table is loaded from a string, a
 * language is chosen, and texts, numbers, dates and currency signs are asked for. The table and
 * the current language are separate state, so either can change while the other stays. Many failed
 * lookups still return something usable and are visible only in the log, so the tests compare the
 * recorded lines along with the answers. Time zone cases swap ICU's process-wide default and put
 * it back after each case.
 */
#include "core/csv/CsvParseError.hpp"
#include "core/exceptions/Exceptions.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Localization::LocalizationManager;
using testing_support::RecordingLogSink;

namespace {

// The first column holds the keys and each further one a language; "sv_SE" is not among them and
// serves as the missing language. ONLY_FR has empty English and German cells, which is different
// from an absent key. The German hour symbol is quoted to keep its leading space.
constexpr const char* kTable =
    "Key,fr_FR,en_US,de_DE\n"
    "HELLO,Bonjour,Hello,Hallo\n"
    "SCORE,\"Score : {0} / {1}\",\"Score: {0} / {1}\",\"Punkte: {0} / {1}\"\n"
    "ITEM,Objet,Item,Ding\n"
    "ITEM_PLURAL,Objets,Items,Dinge\n"
    "ONLY_FR,Seulement,,\n"
    "TIMER_HOURS_SYMBOL,h,h,\" Uhr\"\n";

// Sets ICU's default time zone (the device's local zone for the manager) for one test.
class ScopedTimeZone {
 public:
  // createDefault returns a copy that the caller owns. It is taken in the initialiser list, before
  // the body replaces the default.
  explicit ScopedTimeZone(const char* id) : saved_(icu::TimeZone::createDefault()) {
    // adoptDefault takes ownership of the new zone, so it is not deleted here. ICU answers an
    // unknown id with a GMT zone instead of null, so a misspelt id would quietly test GMT.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  }
  // release() hands the saved zone back to ICU; keeping it in the pointer as well would delete it
  // twice.
  ~ScopedTimeZone() { icu::TimeZone::adoptDefault(saved_.release()); }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::unique_ptr<icu::TimeZone> saved_;
};

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // The log is cleared last, so a test sees only the lines its own calls produce.
  void Load(const std::string& language) {
    manager.LoadFromString(kTable);
    manager.SetLanguage(language);
    log.Clear();
  }

  // Starts with no table and no language; tests that skip Load depend on this.
  LocalizationManager manager;
  RecordingLogSink log;
};

}  // namespace

TEST_F(LocalizationManagerTest, GetAnswersTheCurrentLanguageElseTheFallbackOrTheKey) {
  struct Case {
    std::string language;
    std::string key;
    std::string fallback;
    std::string expected;
    std::optional<std::string> error;  // the one error line logged, if any
  };
  // The messages end in "- " because the version is written after it and none is set here.
  const std::vector<Case> cases{
      {"en_US", "HELLO", "", "Hello", std::nullopt},
      {"fr_FR", "HELLO", "Fallback", "Bonjour", std::nullopt},
      {"en_US", "ONLY_FR", "Fallback", "", std::nullopt},  // present with an empty text: that text
      {"en_US", "MISSING", "", "MISSING", "Key \"MISSING\" not found in trad dictionnary - "},
      {"en_US", "MISSING", "Fallback", "Fallback", "Key \"MISSING\" not found in trad dictionnary - "},
      // A language the table lacks: no other language is tried.
      {"sv_SE", "HELLO", "Fallback", "Fallback", "Language \"sv_SE\" not found in trad dictionnary - "},
      {"sv_SE", "HELLO", "", "HELLO", "Language \"sv_SE\" not found in trad dictionnary - "},
  };
  for (const Case& c : cases) {
    Load(c.language);
    EXPECT_EQ(manager.Get(c.key, c.fallback), c.expected) << c.language << " " << c.key;
    const std::vector<std::string> errors = log.Texts(logging::Level::Error);
    if (c.error) {
      // The whole list is compared, so a second error line for the same lookup would fail too.
      EXPECT_EQ(errors, std::vector<std::string>{*c.error}) << c.language << " " << c.key;
    } else {
      EXPECT_TRUE(errors.empty()) << c.language << " " << c.key;
    }
  }
  Load("de_DE");
  EXPECT_EQ(manager.Get("ITEM"), "Ding");
  manager.SetLanguage("fr_FR");  // a change of language alone, without reloading
  EXPECT_EQ(manager.Get("ITEM"), "Objet");
}

// The language is checked before the key, so an empty manager complains about language "" and not
// about HELLO. Without Load nothing clears the log, so the three lines add up in call order, and
// only the one logged after SetVersion ends in the version.
TEST_F(LocalizationManagerTest, BeforeLoadingEveryLookupLogsTheMissingLanguageWithTheVersion) {
  EXPECT_EQ(manager.Get("HELLO", "Fallback"), "Fallback");
  EXPECT_EQ(manager.Get("HELLO"), "HELLO");
  manager.SetVersion("1.4.2");
  EXPECT_EQ(manager.Get("HELLO"), "HELLO");
  EXPECT_EQ(log.Texts(logging::Level::Error), (std::vector<std::string>{
                                                  "Language \"\" not found in trad dictionnary - ",
                                                  "Language \"\" not found in trad dictionnary - ",
                                                  "Language \"\" not found in trad dictionnary - 1.4.2",
                                              }));
}

TEST_F(LocalizationManagerTest, GetWithParametersFillsTheTextsItems) {
  Load("fr_FR");
  EXPECT_EQ(manager.Get("SCORE", "", {"3", "5"}), "Score : 3 / 5");
  EXPECT_EQ(manager.Get("MISSING", "{1}-{0}", {"a", "b"}), "b-a");  // the fallback is formatted too
  // The text also uses {1}, and one parameter fills only {0}: too few values raise an error
  // instead of leaving the item in the text.
  EXPECT_THROW(manager.Get("SCORE", "", {"3"}), Common::FormatException);
}

TEST_F(LocalizationManagerTest, GetWithOrWithoutSuffixPrefersTheSuffixedKey) {
  struct Case {
    std::string key;
    std::string suffix;
    std::string fallBack;
    std::string expected;
    bool warns;
  };
  // The order is key_suffix, the plain key, the fallback, and at last the suffixed key itself.
  // ITEM with DUAL finds no ITEM_DUAL and gives "Item"; NONE with DUAL and no fallback gives
  // "NONE_DUAL", the one outcome that warns.
  const std::vector<Case> cases{
      {"ITEM", "PLURAL", "", "Items", false},
      {"ITEM", "DUAL", "", "Item", false},
      {"NONE", "DUAL", "Fallback", "Fallback", false},
      {"NONE", "DUAL", "", "NONE_DUAL", true},
  };
  for (const Case& c : cases) {
    Load("en_US");
    EXPECT_EQ(manager.GetWithOrWithoutSuffix(c.key, c.suffix, c.fallBack), c.expected) << c.key << "_" << c.suffix;
    EXPECT_EQ(log.Count(logging::Level::Error), 0u);
    EXPECT_EQ(log.Texts(logging::Level::Warning),
              c.warns ? std::vector<std::string>{"Key \"NONE_DUAL\" not found in trad dictionnary - "}
                      : std::vector<std::string>{});
  }
  manager.SetLanguage("sv_SE");
  // Unlike Get, which logs a missing language and answers with the fallback or the key, this
  // lookup throws.
  EXPECT_THROW(manager.GetWithOrWithoutSuffix("ITEM", "PLURAL"), Common::KeyNotFoundException);
}

TEST_F(LocalizationManagerTest, ABadTableRaisesItsErrorAndLeavesNoTexts) {
  struct Case {
    const char* name;
    std::string text;
    std::string fragment;
    bool duplicate;  // a duplicate-key error, else a parse error
  };
  const std::vector<Case> cases{
      {"language twice", "Key,fr_FR,en_US,fr_FR\nHELLO,a,b,c\n", "Key: fr_FR (line 1)", true},
      {"key twice", "Key,en_US\n# c\nHELLO,a\nBYE,b\nHELLO,c\n", "Key: HELLO (line 5)", true},
      {"short row", "Key,fr_FR,en_US\nHELLO,Bonjour,Hello\nBYE,Salut\n", "line 3: ", false},
      {"quote not closed", "Key,en_US\nHELLO,\"Hello\n", "line 2: ", false},
  };
  for (const Case& c : cases) {
    // A good table is loaded first, so the empty table found after the failure shows that the old
    // texts were dropped too.
    Load("en_US");
    try {
      manager.LoadFromString(c.text);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Common::DuplicateKeyException& e) {
      EXPECT_TRUE(c.duplicate) << c.name;
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    } catch (const Common::Csv::CsvParseError& e) {
      EXPECT_FALSE(c.duplicate) << c.name;
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    EXPECT_TRUE(manager.Trad().empty()) << c.name;  // the earlier table is gone, nothing half loaded
    EXPECT_EQ(manager.Get("HELLO"), "HELLO");
    // The language survives the failed load, but with no table it is the language that is reported
    // missing, not the key. A single line also shows that the failed load logged no error of its
    // own.
    EXPECT_EQ(log.Texts(logging::Level::Error),
              std::vector<std::string>{"Language \"en_US\" not found in trad dictionnary - "});
  }
}

TEST_F(LocalizationManagerTest, ReloadingReplacesTheTableAndResetEmptiesIt) {
  Load("en_US");
  manager.LoadFromString("Key,en_US\nOTHER,Other\n");
  EXPECT_EQ(manager.Get("OTHER"), "Other");
  EXPECT_EQ(manager.Get("HELLO"), "HELLO");
  EXPECT_EQ(log.Count(logging::Level::Error), 1u);
  manager.ResetTrad();
  EXPECT_EQ(manager.Get("OTHER", "gone"), "gone");
  // ResetTrad empties the table and keeps the language, which the message still names.
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Language \"en_US\" not found"));
}

TEST_F(LocalizationManagerTest, NumbersAreWrittenForTheCurrentLanguage) {
  struct Case {
    std::string language;
    double number;
    int32_t digits;
    bool hideZeros;
    std::string expected;
  };
  // U+202F, the narrow no-break space that groups thousands in French; an ordinary space would not
  // compare equal.
  const std::string nnbsp = "\xE2\x80\xAF";
  // The digits are an upper limit when zeros are hidden and an exact count otherwise: 1234.5 with
  // 2 digits gives "1,234.5" or "1,234.50". A half is rounded up, so 2.5 becomes "3", where
  // rounding to even would give "2".
  const std::vector<Case> cases{
      {"en_US", 1234, 0, true, "1,234"},
      {"en_US", 1234.5, 2, true, "1,234.5"},
      {"en_US", 1234.5, 2, false, "1,234.50"},
      {"en_US", 1234.567, 0, false, "1,235"},
      {"en_US", 2.5, 0, true, "3"},
      {"fr_FR", 1234.5, 2, true, "1" + nnbsp + "234,5"},
      {"fr_FR", 1234.5, 2, false, "1" + nnbsp + "234,50"},
      {"de_DE", 1234567.891, 1, true, "1.234.567,9"},
      {"de_DE", 0.1, 3, false, "0,100"},
      {"", 1234.5, 1, false, "1,234.5"},  // no language yet: the invariant culture
  };
  // No table is loaded here: formatting a number needs only the language.
  for (const Case& c : cases) {
    manager.SetLanguage(c.language);
    EXPECT_EQ(manager.GetNumberStringFormat(c.number, c.digits, c.hideZeros), c.expected)
        << c.language << " " << c.number << " " << c.digits << " " << c.hideZeros;
  }
  manager.SetLanguage("en_US");
  EXPECT_EQ(manager.GetNumberStringFormat(98765.4), "98,765");
  EXPECT_THROW(manager.GetNumberStringFormat(1, -1, true), Common::ArgumentOutOfRangeException);
  EXPECT_THROW(manager.GetNumberStringFormat(1, 100, false), Common::ArgumentOutOfRangeException);
}

TEST_F(LocalizationManagerTest, DatesAndHoursAreThoseOfTheLocalTimeZone) {
  struct Case {
    const char* zone;
    std::string language;
    int32_t timeStamp;
    std::string date;
    std::string hour;
  };
  // Forty days after 1 January 1970 is 10 February, so day and month differ and a swapped order
  // shows.
  constexpr int32_t kFortyDays = 40 * 24 * 3600;
  constexpr int32_t kJulyFirst2021 = 1625097600;  // 2021-07-01 00:00 UTC
  const std::vector<Case> cases{
      {"UTC", "en_US", kFortyDays, "02/10/1970", "0h"},
      {"UTC", "fr_FR", kFortyDays, "10/02/1970", "0h"},
      {"UTC", "de_DE", kFortyDays + 13 * 3600, "10/02/1970", "13 Uhr"},
      {"America/New_York", "en_US", kFortyDays, "02/09/1970", "19h"},  // UTC-5: the evening before
      {"Asia/Tokyo", "fr_FR", kFortyDays, "10/02/1970", "9h"},
      {"Europe/Paris", "fr_FR", kJulyFirst2021, "01/07/2021", "2h"},                    // summer time, UTC+2
      {"Europe/Paris", "fr_FR", kJulyFirst2021 - 183 * 24 * 3600, "30/12/2020", "1h"},  // winter, UTC+1
      {"UTC", "en_US", -1, "12/31/1969", "23h"},
      {"UTC", "en_US", 2147483647, "01/19/2038", "3h"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the saved zone is back before the next case sets its own.
    ScopedTimeZone zone(c.zone);
    Load(c.language);
    EXPECT_EQ(manager.GetDate(c.timeStamp), c.date) << c.zone << " " << c.language << " " << c.timeStamp;
    // The hour is cut, not rounded: one second before 1970 is 23:59:59 and gives "23h". The symbol
    // comes from the loaded table, hence the space in "13 Uhr".
    EXPECT_EQ(manager.GetHourOfDay(c.timeStamp), c.hour) << c.zone << " " << c.language << " " << c.timeStamp;
  }
}

TEST_F(LocalizationManagerTest, CurrencyAndLanguageQueries) {
  EXPECT_EQ(manager.GetLocalizationCurrency("EUR"), "\xE2\x82\xAC");
  EXPECT_EQ(manager.GetLocalizationCurrency("USD"), "USD");
  EXPECT_EQ(manager.DefaultLang(), "en_US");
  // With no language set the answer is no, even though the default language is English.
  EXPECT_FALSE(manager.LanguageIsEnglish());
  manager.SetLanguage("en_US");
  EXPECT_TRUE(manager.LanguageIsEnglish());
  manager.SetLanguage("fr_FR");
  EXPECT_FALSE(manager.LanguageIsEnglish());
}
