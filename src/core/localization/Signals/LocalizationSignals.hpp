#pragma once
// The two start-up signals of the localisation: the start-up chain's request to load the texts
// and the answer once they are loaded and the language is chosen. Both carry nothing.

namespace PluginsAdditions::LocalizationAdditions {

struct WantToInitializeLocalizationInfo {
  friend bool operator==(const WantToInitializeLocalizationInfo&, const WantToInitializeLocalizationInfo&) = default;
};

struct LocalizationInitializedInfo {
  friend bool operator==(const LocalizationInitializedInfo&, const LocalizationInitializedInfo&) = default;
};

}  // namespace PluginsAdditions::LocalizationAdditions
