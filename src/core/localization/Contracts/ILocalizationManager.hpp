#pragma once
// The game's texts in the chosen language, and numbers, dates and hours written for it.
//
// Get answers a key's text in the current language. A key the language lacks, or a language
// the table lacks (before the texts are loaded), is logged at error level and answered with
// the fallback text, or the key itself when the fallback is empty; no other language is tried.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Localization {

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;

  // "en_US".
  virtual std::string DefaultLang() const = 0;

  // With hideZeros, digit grouping and at most `decimalDigits` decimals (trailing zeros and a
  // bare decimal separator left out); without, grouping and exactly that many decimals.
  // decimalDigits from 0 to 99 (Common::ArgumentOutOfRangeException otherwise).
  virtual std::string GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) = 0;
  std::string GetNumberStringFormat(double number) { return GetNumberStringFormat(number, 0, true); }

  // Replaces the table with the one in `str` (CSV: a key column, then one column per
  // language). A parse error (Common::Csv::CsvParseError) or a language or key given twice
  // (Common::DuplicateKeyException) propagates, and the table is left empty.
  virtual void LoadFromString(std::string_view str) = 0;

  virtual std::string Get(std::string_view key, std::string_view fallbackText) = 0;
  std::string Get(std::string_view key) { return Get(key, ""); }
  // Get(key, fallbackText) with its {0}, {1}, ... items replaced by `parameters`; an item with
  // no parameter raises Common::FormatException.
  virtual std::string Get(std::string_view key, std::string_view fallbackText,
                          const std::vector<std::string>& parameters) = 0;

  // The text of "key_suffix" if the current language has it, else that of "key", else
  // `fallBack` when not empty, else "key_suffix" (logged at warning level). The current
  // language must be in the table (Common::KeyNotFoundException otherwise).
  std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix) {
    return GetWithOrWithoutSuffix(key, suffix, "");
  }
  virtual std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                             std::string_view fallBack) = 0;

  // "€" for "EUR", else the code unchanged.
  virtual std::string GetLocalizationCurrency(std::string_view currencyCode) = 0;

  // The local date of a time (seconds since 1 January 1970 UTC): "MM/dd/yyyy" in "en_US",
  // "dd/MM/yyyy" in the other languages.
  virtual std::string GetDate(int32_t unixTimeStamp) = 0;
  // The local hour of a time (0 to 23, no leading zero) followed by Get("TIMER_HOURS_SYMBOL").
  virtual std::string GetHourOfDay(int32_t unixTimeStamp) = 0;

  virtual void SetLanguage(std::string_view lang) = 0;
  virtual void SetVersion(std::string_view version) = 0;
  // Empties the table.
  virtual void ResetTrad() = 0;
};

}  // namespace Localization
