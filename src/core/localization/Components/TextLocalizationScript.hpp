#pragma once
// TextLocalizationScript: fills an interface label with the text of its Key once the texts are ready
// (see AbstractTextLocalizationScript).

#include "core/localization/Components/AbstractTextLocalizationScript.hpp"

namespace Localization {

class TextLocalizationScript final : public AbstractTextLocalizationScript {
 public:
  std::string TypeName() const override { return "Localization::TextLocalizationScript"; }
};

}  // namespace Localization
