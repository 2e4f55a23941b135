#pragma once
// Fetching a text by address as a stream.

#include "platform/rx/Observable.hpp"

#include <string>

namespace Common::Web {

class IObservableWebService {
 public:
  virtual ~IObservableWebService() = default;

  // Each subscription makes its own request. On success the stream emits the body once and
  // completes; on failure it fails with a WebRequestException carrying the request's error text
  // and emits nothing. Either arrives on the main thread in a later frame than the
  // subscription. Disposing the subscription first means neither arrives.
  virtual rx::Observable<std::string> Get(const std::string& url) = 0;
};

}  // namespace Common::Web
