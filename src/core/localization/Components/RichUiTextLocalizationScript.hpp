#pragma once
// RichUiTextLocalizationScript: fills a rich interface label with the text of its Key once the texts are ready
// (see AbstractTextLocalizationScript).

#include "core/localization/Components/AbstractTextLocalizationScript.hpp"

namespace Localization {

class RichUiTextLocalizationScript final : public AbstractTextLocalizationScript {
 public:
  std::string TypeName() const override { return "Localization::RichUiTextLocalizationScript"; }
};

}  // namespace Localization
