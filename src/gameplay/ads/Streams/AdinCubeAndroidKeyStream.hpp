#pragma once
// The Android app key of the ad service, read from the configuration asset key
// "AdinCubeAndroidKey" when the stream is first subscribed, and given once to every subscriber;
// the stream never completes. A missing key gives an empty one (see AdAppKeyHelper).

#include "core/config/AbstractConfigAsset.hpp"
#include "core/reactive/AbstractHotStream.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "services/ads/Contracts/ToImplementContracts.hpp"

#include <string>

namespace Velmora::Scripts::Ad {

class AdinCubeAndroidKeyStream final : public Common::Reactive::AbstractReplayLastStream<std::string>,
                                       public AdinCube::IAdinCubeAndroidKeyStream {
 public:
  using Contracts = di::Interfaces<AdinCube::IAdinCubeAndroidKeyStream>;

  static constexpr const char* kConfigKey = "AdinCubeAndroidKey";

  void Inject(di::Injector& in) { in(config); }

 protected:
  rx::Observable<std::string> Describe() override;

 private:
  Common::Configuration::Assets::AbstractConfigAsset* config = nullptr;
};

}  // namespace Velmora::Scripts::Ad
