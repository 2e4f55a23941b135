#pragma once
// Fetching the bytes at an address as a stream.

#include "platform/rx/Observable.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Common::Web {

class IObservableWebByteService {
 public:
  virtual ~IObservableWebByteService() = default;

  // Each subscription makes its own request. On success the stream emits the body's bytes once
  // and completes; on failure it fails with a WebRequestException carrying the request's error
  // text and emits nothing. Either arrives on the main thread in a later frame than the
  // subscription. Disposing the subscription first means neither arrives.
  virtual rx::Observable<std::vector<std::uint8_t>> Get(const std::string& url) = 0;
};

}  // namespace Common::Web
