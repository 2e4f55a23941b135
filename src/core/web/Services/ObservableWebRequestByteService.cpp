/*
 * Gives FetchRoutine the two steps that depend on the body type: starting a bytes request and
 * picking the bytes out of its result.
 */
#include "core/web/Services/ObservableWebRequestByteService.hpp"

#include "core/web/Helpers/WebFetchRoutine.hpp"
#include "platform/engine/web/WebRequest.hpp"

namespace Common::Web {

rx::Observable<std::vector<std::uint8_t>> ObservableWebRequestByteService::Get(const std::string& url) {
  return FetchRoutine<std::vector<std::uint8_t>, engine::WebBytesResult>(
      url,
      [](std::string address, engine::WebRequest::BytesCompletion done) {
        // The address is this call's own copy, so moving it leaves FetchRoutine's url intact for
        // later subscriptions.
        return engine::WebRequest::GetBytes(std::move(address), std::move(done));
      },
      [](const engine::WebBytesResult& result) { return result.bytes; });
}

}  // namespace Common::Web
