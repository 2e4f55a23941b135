/*
 * Holds the texts as one key-to-text map per language and answers lookups from the map of the
 * current language. LoadFromString fills the table, SetLanguage picks the language, and
 * CurrentTexts remembers the map found until either changes. Number formatting uses a culture name
 * derived from the language, and dates and hours pass through ToLocalTime. Loading and choosing
 * the language can come in either order, but lookups need both.
 */
#include "core/localization/Services/LocalizationManager.hpp"

#include "core/csv/CsvReader.hpp"
#include "core/exceptions/Exceptions.hpp"
#include "core/text/CompositeFormat.hpp"
#include "core/text/NumberFormat.hpp"
#include "platform/log/Log.hpp"

#include <unicode/timezone.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <vector>

namespace Localization {
namespace {

constexpr int32_t kMaxDecimalDigits = 99;

struct LocalTime {
  std::chrono::year_month_day date;
  int32_t hour;
};

// The device's local time (ICU's default zone) of a count of seconds since 1970 UTC.
LocalTime ToLocalTime(int32_t unixTimeStamp) {
  // Widened to 64 bits so that adding the zone offset cannot overflow near the ends of the 32-bit
  // range.
  const int64_t utcSeconds = unixTimeStamp;
  // Stays zero when ICU gives no zone or reports an error, so the result is then in UTC.
  int64_t offsetSeconds = 0;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  if (zone) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    // ICU counts in milliseconds, and false tells it that the time given is UTC, not local. A raw
    // offset of 3600000 plus a daylight offset of 3600000 becomes 7200 seconds.
    zone->getOffset(static_cast<UDate>(utcSeconds) * 1000.0, false, rawOffset, dstOffset, status);
    if (U_SUCCESS(status)) offsetSeconds = (static_cast<int64_t>(rawOffset) + dstOffset) / 1000;
  }
  const std::chrono::sys_seconds local{std::chrono::seconds(utcSeconds + offsetSeconds)};
  // Rounding down rather than towards zero keeps the hour within 0 to 23 before 1970: a local time
  // of -3600 falls on 31 December 1969 at hour 23.
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const auto hour = std::chrono::duration_cast<std::chrono::hours>(local - day).count();
  return {std::chrono::year_month_day(day), static_cast<int32_t>(hour)};
}

}  // namespace

std::string LocalizationManager::GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) {
  if (decimalDigits < 0 || decimalDigits > kMaxDecimalDigits)
    throw Common::ArgumentOutOfRangeException("decimalDigits");
  // Patterns do not depend on the language, so both caches stay valid after SetLanguage; the
  // culture is applied when the number is formatted.
  auto& cache = hideZeros ? hideZerosNumberFormat : doNotHideZerosNumberFormat;
  auto it = cache.find(decimalDigits);
  if (it == cache.end()) {
    // With 2 digits the pattern is "#,##0.##" when zeros are hidden and "N2" otherwise.
    std::string pattern = hideZeros ? "#,##0." + std::string(static_cast<std::size_t>(decimalDigits), '#')
                                    : "N" + std::to_string(decimalDigits);
    it = cache.emplace(decimalDigits, std::move(pattern)).first;
  }
  return Common::FormatNumber(number, it->second, culture_);
}

void LocalizationManager::LoadFromString(std::string_view str) {
  ResetTrad();
  // Built aside and kept only when the whole text is good, so a failed load leaves the table
  // empty rather than half filled.
  Table loaded;
  Common::Csv::CsvReader reader(str);
  const std::vector<std::string>& header = reader.ReadHeader();
  // These point at the maps inside `loaded`, one per language column, so Table must keep its
  // values in place while more languages are added.
  std::vector<Texts*> columns;
  columns.reserve(header.size());
  for (std::size_t column = 1; column < header.size(); ++column) {
    auto [it, added] = loaded.try_emplace(header[column]);
    if (!added)
      throw Common::DuplicateKeyException(fmt::format(
          "An item with the same key has already been added. Key: {} (line {})", header[column], reader.Line()));
    columns.push_back(&it->second);
  }
  while (reader.Read()) {
    const std::vector<std::string>& values = reader.Values();
    const std::string& key = values[0];
    for (std::size_t column = 1; column < values.size(); ++column) {
      // Column 0 holds the key, so the text in column 1 belongs to columns[0]. try_emplace leaves
      // an existing entry alone and reports it, which is how a repeated key is noticed.
      if (!columns[column - 1]->try_emplace(key, values[column]).second)
        throw Common::DuplicateKeyException(
            fmt::format("An item with the same key has already been added. Key: {} (line {})", key, reader.Line()));
    }
  }
  trad = std::move(loaded);
  currentTextsKnown_ = false;
}

// The flag separates "not looked up yet" from "looked up and absent", so a missing language is not
// searched for on every call. Code that changes trad or currentLang must clear the flag, or a
// stale pointer would be used.
const LocalizationManager::Texts* LocalizationManager::CurrentTexts() {
  if (!currentTextsKnown_) {
    auto it = trad.find(currentLang);
    currentTexts_ = it == trad.end() ? nullptr : &it->second;
    currentTextsKnown_ = true;
  }
  return currentTexts_;
}

// A stored empty text counts as found and is returned as it is; the fallback serves only a missing
// key or language.
std::string LocalizationManager::Get(std::string_view key, std::string_view fallbackText) {
  if (const Texts* texts = CurrentTexts()) {
    if (auto it = texts->find(key); it != texts->end()) return it->second;
    logging::Error("Key \"{}\" not found in trad dictionnary - {}", key, currentVersion);
  } else {
    logging::Error("Language \"{}\" not found in trad dictionnary - {}", currentLang, currentVersion);
  }
  return std::string(fallbackText.empty() ? key : fallbackText);
}

std::string LocalizationManager::Get(std::string_view key, std::string_view fallbackText,
                                     const std::vector<std::string>& parameters) {
  // The fallback, or the key standing in for it, is formatted too, so braces in either are treated
  // as items.
  return Common::CompositeFormat(Get(key, fallbackText), parameters);
}

std::string LocalizationManager::GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                                        std::string_view fallBack) {
  std::string suffixed = fmt::format("{}_{}", key, suffix);
  const Texts* texts = CurrentTexts();
  // Stricter than Get, which logs a missing language and still answers.
  if (texts == nullptr)
    throw Common::KeyNotFoundException("The given key '" + currentLang + "' was not present in the dictionary.");
  // For key "GOLD" and suffix "1", "GOLD_1" is tried before "GOLD". Using the plain key or the
  // fallback is not logged.
  if (auto it = texts->find(suffixed); it != texts->end()) return it->second;
  if (auto it = texts->find(key); it != texts->end()) return it->second;
  if (!fallBack.empty()) return std::string(fallBack);
  logging::Warning("Key \"{}\" not found in trad dictionnary - {}", suffixed, currentVersion);
  return suffixed;
}

std::string LocalizationManager::GetLocalizationCurrency(std::string_view currencyCode) {
  return currencyCode == "EUR" ? "\xE2\x82\xAC" : std::string(currencyCode);
}

std::string LocalizationManager::GetDate(int32_t unixTimeStamp) {
  const LocalTime local = ToLocalTime(unixTimeStamp);
  const auto day = static_cast<unsigned>(local.date.day());
  const auto month = static_cast<unsigned>(local.date.month());
  const int year = static_cast<int>(local.date.year());
  // Time 86400 in a UTC zone gives "01/02/1970" in "en_US" and "02/01/1970" elsewhere.
  if (currentLang == "en_US") return fmt::format("{:02}/{:02}/{:04}", month, day, year);
  return fmt::format("{:02}/{:02}/{:04}", day, month, year);
}

std::string LocalizationManager::GetHourOfDay(int32_t unixTimeStamp) {
  // If the symbol's key is missing, Get answers the key itself, so hour 14 reads
  // "14TIMER_HOURS_SYMBOL".
  return std::to_string(ToLocalTime(unixTimeStamp).hour) + Get("TIMER_HOURS_SYMBOL");
}

void LocalizationManager::SetLanguage(std::string_view lang) {
  currentLang = std::string(lang);
  // currentLang keeps its underscore because it must equal a column heading of the table, while
  // the culture gets a hyphen: "pt_BR" becomes "pt-BR". A language absent from the table is
  // accepted here and shows up at the next lookup.
  culture_ = currentLang;
  for (char& c : culture_)
    if (c == '_') c = '-';
  currentTextsKnown_ = false;
}

void LocalizationManager::ResetTrad() {
  trad.clear();
  // Clearing the table destroys the map this pointed to.
  currentTexts_ = nullptr;
  currentTextsKnown_ = false;
}

}  // namespace Localization
