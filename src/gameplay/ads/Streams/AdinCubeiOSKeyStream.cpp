/*
 * Starts with the text read under kConfigKey, which may be empty, and then stays silent without
 * completing.
 */
#include "gameplay/ads/Streams/AdinCubeiOSKeyStream.hpp"

#include "gameplay/ads/Helpers/AdAppKeyHelper.hpp"

namespace Velmora::Scripts::Ad {

rx::Observable<std::string> AdinCubeiOSKeyStream::Describe() {
  return rx::Never<std::string>().StartWith(AdAppKeyHelper::ReadAppKey(*config, kConfigKey));
}

}  // namespace Velmora::Scripts::Ad
