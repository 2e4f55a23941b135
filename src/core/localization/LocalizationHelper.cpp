/*
 * Maps between system languages, language codes and numeric ids by scanning one small table. The
 * choice for the device takes its language from the running application or the environment, then
 * reduces it to a table code. Lookups that find nothing answer English.
 */
#include "core/localization/LocalizationHelper.hpp"

#include "platform/engine/Runtime.hpp"

#include <array>
#include <cstdlib>

namespace Localization {
namespace {

struct Language {
  std::string_view languagePart;  // ISO 639 code of the system language
  std::string_view code;
  int32_t id;
};

// Codes and ids must stay unique, since the scans stop at the first match.
constexpr std::array<Language, 8> kLanguages{{
    {"fr", "fr_FR", 1},
    {"en", "en_US", 2},
    {"de", "de_DE", 3},
    {"it", "it_IT", 4},
    {"es", "es_ES", 5},
    {"pt", "pt_BR", 6},
    {"nl", "nl_NL", 7},
    {"tr", "tr_TR", 8},
}};

constexpr std::string_view kEnglish = "en_US";

}  // namespace

std::string LocalizationHelper::GetLanguageFromPhoneSettings() {
  if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
    return LanguageForSystemLanguage(runtime->application().SystemLanguage());
  return LanguageForSystemLanguage(
      engine::Application::LanguageFromEnvironment([](const char* name) { return std::getenv(name); }));
}

std::string LocalizationHelper::LanguageForSystemLanguage(std::string_view systemLanguage) {
  // Without a separator find_first_of gives npos and substr keeps the whole text. "pt_PT.UTF-8" is
  // cut to "pt" and so gives "pt_BR"; an empty text matches no row and gives English.
  const std::string_view part = systemLanguage.substr(0, systemLanguage.find_first_of("_-.@"));
  std::string lower(part);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const Language& language : kLanguages)
    if (language.languagePart == lower) return std::string(language.code);
  return std::string(kEnglish);
}

// Compares the full code exactly, case included: "de_DE" gives 3, but "de" gives 2.
int32_t LocalizationHelper::GetLanguageId(std::string_view language) {
  for (const Language& entry : kLanguages)
    if (entry.code == language) return entry.id;
  return 2;
}

std::string LocalizationHelper::GetLanguageName(int32_t languageId) {
  for (const Language& entry : kLanguages)
    if (entry.id == languageId) return std::string(entry.code);
  return std::string(kEnglish);
}

}  // namespace Localization
