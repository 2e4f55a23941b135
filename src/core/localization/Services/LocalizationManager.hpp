#pragma once
// The game's localisation table and the lookups in the chosen language (ILocalizationManager).
//
// `trad` maps a language code to that language's texts by key. Before LoadFromString and
// SetLanguage it is empty and the language is the empty text, so every lookup logs the
// language-not-found error and answers its fallback or key. The language's dictionary is
// looked up once per change of the table or the language, so a Get hit costs one hash lookup.
// Main thread only.

#include "core/localization/Contracts/ILocalizationManager.hpp"

#include "platform/di/Interfaces.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Localization {

class LocalizationManager : public ILocalizationManager {
 public:
  using Contracts = di::Interfaces<ILocalizationManager>;

  // Hash and equality that accept string views, so lookups need no temporary string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  using Texts = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
  using Table = std::unordered_map<std::string, Texts, TextHash, std::equal_to<>>;

  using ILocalizationManager::Get;
  using ILocalizationManager::GetNumberStringFormat;
  using ILocalizationManager::GetWithOrWithoutSuffix;

  std::string DefaultLang() const override { return "en_US"; }
  std::string GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) override;
  void LoadFromString(std::string_view str) override;
  std::string Get(std::string_view key, std::string_view fallbackText) override;
  std::string Get(std::string_view key, std::string_view fallbackText,
                  const std::vector<std::string>& parameters) override;
  std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix, std::string_view fallBack) override;
  std::string GetLocalizationCurrency(std::string_view currencyCode) override;
  std::string GetDate(int32_t unixTimeStamp) override;
  std::string GetHourOfDay(int32_t unixTimeStamp) override;
  void SetLanguage(std::string_view lang) override;
  void SetVersion(std::string_view version) override { currentVersion = std::string(version); }
  void ResetTrad() override;

  bool LanguageIsEnglish() const { return currentLang == "en_US"; }

  const std::string& CurrentLang() const { return currentLang; }
  const Table& Trad() const { return trad; }

 private:
  // The current language's texts, or nullptr when the table lacks the language.
  const Texts* CurrentTexts();

  std::string currentLang;
  std::string currentVersion;
  Table trad;
  // Number patterns by count of decimal digits, one cache per kind of pattern.
  std::unordered_map<int32_t, std::string> hideZerosNumberFormat;
  std::unordered_map<int32_t, std::string> doNotHideZerosNumberFormat;

  std::string culture_;  // currentLang with '-' for '_'
  const Texts* currentTexts_ = nullptr;
  bool currentTextsKnown_ = false;
};

}  // namespace Localization
