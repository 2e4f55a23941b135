/*
 * Calling Get only builds the stream; FetchRoutine keeps the address and both lambdas and runs
 * them for each subscription.
 */
#include "core/web/Services/ObservableWebRequestService.hpp"

#include "core/web/Helpers/WebFetchRoutine.hpp"
#include "platform/engine/web/WebRequest.hpp"

namespace Common::Web {

rx::Observable<std::string> ObservableWebRequestService::Get(const std::string& url) {
  // Body and result types are spelled out because they cannot be deduced from the arguments.
  return FetchRoutine<std::string, engine::WebTextResult>(
      url,
      [](std::string address, engine::WebRequest::Completion done) {
        return engine::WebRequest::GetText(std::move(address), std::move(done));
      },
      [](const engine::WebTextResult& result) { return result.text; });
}

}  // namespace Common::Web
