#pragma once
// The text the analytics events give as the rewarded video type of a rewarded result, supplied
// by the game for its own rewarded sources.

#include <string>

namespace FirebaseTag {

template <typename T>
class IGetFirebaseRewardedTagInfoForAdService {
 public:
  virtual ~IGetFirebaseRewardedTagInfoForAdService() = default;
  virtual std::string GetRewardedVideoTagFromSourceType(T source) = 0;
};

}  // namespace FirebaseTag
