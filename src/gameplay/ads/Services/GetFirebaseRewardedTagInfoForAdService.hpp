#pragma once
// Names a rewarded video in the analytics events by its source's enumeration name, so the
// second chance reads "InGameRewardedSecondChance".

#include "core/text/EnumTraits.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/analytics/Contracts/IGetFirebaseRewardedTagInfoForAdService.hpp"
#include "services/velmora_ads/Models/RewardedAdSourceType.hpp"

#include <string>

namespace Velmora::Scripts::Ad {

class GetFirebaseRewardedTagInfoForAdService final
    : public FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<RewardedAdSourceType> {
 public:
  using Contracts = di::Interfaces<FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<RewardedAdSourceType>>;

  std::string GetRewardedVideoTagFromSourceType(RewardedAdSourceType source) override {
    return Common::EnumName(source);
  }
};

}  // namespace Velmora::Scripts::Ad
