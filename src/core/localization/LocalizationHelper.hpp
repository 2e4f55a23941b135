#pragma once
// The languages the game is translated into, and the choice among them from the system
// language (the environment's LANGUAGE, LC_ALL, LC_MESSAGES or LANG, or the program's
// --language override; see engine::Application).
//
//   language   code     id
//   French     "fr_FR"  1
//   English    "en_US"  2
//   German     "de_DE"  3
//   Italian    "it_IT"  4
//   Spanish    "es_ES"  5
//   Portuguese "pt_BR"  6
//   Dutch      "nl_NL"  7
//   Turkish    "tr_TR"  8
//   any other  "en_US"
//
// A system language is matched by its language part only: "fr_CA" and "fr" are French.

#include <cstdint>
#include <string>
#include <string_view>

namespace Localization {

class LocalizationHelper {
 public:
  // The code for the system language of the running application (of the environment when no
  // runtime is alive).
  static std::string GetLanguageFromPhoneSettings();
  // The code for a system language such as "pt_PT" or "de".
  static std::string LanguageForSystemLanguage(std::string_view systemLanguage);
  // The id of a code; 2 for an empty code or one not in the table.
  static int32_t GetLanguageId(std::string_view language);
  // The code of an id from 1 to 8; "en_US" for any other id.
  static std::string GetLanguageName(int32_t languageId);
};

}  // namespace Localization
