#pragma once
// RichWorldTextLocalizationScript: fills a rich label placed in the world with the text of its Key once the texts are
// ready (see AbstractTextLocalizationScript).

#include "core/localization/Components/AbstractTextLocalizationScript.hpp"

namespace Localization {

class RichWorldTextLocalizationScript final : public AbstractTextLocalizationScript {
 public:
  std::string TypeName() const override { return "Localization::RichWorldTextLocalizationScript"; }
};

}  // namespace Localization
