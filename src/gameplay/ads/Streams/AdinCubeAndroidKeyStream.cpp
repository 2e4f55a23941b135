/*
 * Gives the text stored under kConfigKey as a single first value and then stays open without
 * completing.
 */
#include "gameplay/ads/Streams/AdinCubeAndroidKeyStream.hpp"

#include "gameplay/ads/Helpers/AdAppKeyHelper.hpp"

namespace Velmora::Scripts::Ad {

rx::Observable<std::string> AdinCubeAndroidKeyStream::Describe() {
  return rx::Never<std::string>().StartWith(AdAppKeyHelper::ReadAppKey(*config, kConfigKey));
}

}  // namespace Velmora::Scripts::Ad
