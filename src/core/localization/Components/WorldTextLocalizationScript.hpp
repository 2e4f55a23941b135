#pragma once
// WorldTextLocalizationScript: fills a label placed in the world with the text of its Key once the texts are ready
// (see AbstractTextLocalizationScript).

#include "core/localization/Components/AbstractTextLocalizationScript.hpp"

namespace Localization {

class WorldTextLocalizationScript final : public AbstractTextLocalizationScript {
 public:
  std::string TypeName() const override { return "Localization::WorldTextLocalizationScript"; }
};

}  // namespace Localization
