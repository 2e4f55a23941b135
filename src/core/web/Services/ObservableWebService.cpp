/*
 * Turns a callback-style text request into a stream without FetchRoutine: the callback keeps the
 * observer, and the subscription keeps the request so that releasing it cancels the fetch.
 */
#include "core/web/Services/ObservableWebService.hpp"

#include "core/web/Contracts/WebRequestException.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/rx/Rx.hpp"

namespace Common::Web {

rx::Observable<std::string> ObservableWebService::Get(const std::string& url) {
  return rx::Create<std::string>([url](rx::ObserverPtr<std::string> observer) {
    engine::WebRequest request = engine::WebRequest::GetText(url, [observer](const engine::WebTextResult& result) {
      if (result.Succeeded()) {
        observer->OnNext(result.text);
        observer->OnCompleted();
      } else {
        observer->OnError(std::make_exception_ptr(WebRequestException(result.error)));
      }
    });
    // mutable because Cancel is called on the lambda's own copy of the request, which would
    // otherwise be const.
    return rx::Subscription::Create([request]() mutable { request.Cancel(); });
  });
}

}  // namespace Common::Web
