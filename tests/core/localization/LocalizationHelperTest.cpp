/*
 * Checks the mapping from system locales to the eight translated languages, and between those
 * languages and their numeric ids. The first is lenient and goes by the language part alone, while
 * the second needs the exact code; both end in English when nothing matches.
 */
#include "core/localization/LocalizationHelper.hpp"
#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Localization::LocalizationHelper;

TEST(LocalizationHelper, TheSystemLanguageChoosesATranslatedLanguageElseEnglish) {
  struct Case {
    std::string system;
    std::string expected;
  };
  // Region and letter case are ignored, so "fr_CA" gives "fr_FR" and "DE_de" gives "de_DE". The
  // language part must match whole: "frr_DE" starts with "fr" but is another language.
  const std::vector<Case> cases{
      {"fr_FR", "fr_FR"}, {"fr_CA", "fr_FR"}, {"en_GB", "en_US"}, {"de_AT", "de_DE"}, {"it_IT", "it_IT"},
      {"es_MX", "es_ES"}, {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},    {"nl_BE", "nl_NL"}, {"tr_TR", "tr_TR"},
      {"sv_SE", "en_US"}, {"ja_JP", "en_US"}, {"", "en_US"},      {"DE_de", "de_DE"}, {"frr_DE", "en_US"},
  };
  engine::Runtime runtime;
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizationHelper::LanguageForSystemLanguage(c.system), c.expected) << c.system;
    // Through the running application, as the start-up does (the --language override).
    runtime.application().SetLanguageOverride(c.system.empty() ? "C" : c.system);
    // The empty case was passed on as "C", a locale that names no language, and must end in
    // English as well.
    EXPECT_EQ(LocalizationHelper::GetLanguageFromPhoneSettings(), c.expected) << c.system;
  }
}

TEST(LocalizationHelper, LanguageIdsAndNames) {
  const std::vector<std::string> codes{"fr_FR", "en_US", "de_DE", "it_IT", "es_ES", "pt_BR", "nl_NL", "tr_TR"};
  // Ids start at 1 and the vector at 0, so id 3 is codes[2], "de_DE".
  for (int32_t id = 1; id <= 8; ++id) {
    EXPECT_EQ(LocalizationHelper::GetLanguageName(id), codes[static_cast<std::size_t>(id - 1)]);
    EXPECT_EQ(LocalizationHelper::GetLanguageId(codes[static_cast<std::size_t>(id - 1)]), id);
  }
  for (const char* other : {"", "sv_SE", "fr", "FR_FR"})
    EXPECT_EQ(LocalizationHelper::GetLanguageId(other), 2) << other;
  for (int32_t other : {0, 9, -1, 2147483647}) EXPECT_EQ(LocalizationHelper::GetLanguageName(other), "en_US") << other;
}
