#pragma once
// FetchRoutine: the stream behind the request-based web services. Each subscription runs one
// routine on the main thread:
//   1. it starts a request for the address (`start`, an engine::WebRequest factory);
//   2. it waits for the answer, which comes in a later frame;
//   3. if the subscription was released meanwhile, it emits nothing;
//   4. otherwise, on success it emits the body (`body` of the result) once and completes, on
//      failure it fails with a WebRequestException whose text is the request's error text;
//   5. the request, and the observer it holds, are released once the answer has been handed
//      on, or at once when the subscription is released while waiting. A routine runs once.

#include "core/web/Contracts/WebRequestException.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/rx/Observable.hpp"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Common::Web {

template <typename Body, typename Result, typename Start, typename BodyOf>
rx::Observable<Body> FetchRoutine(std::string url, Start start, BodyOf body) {
  return rx::Create<Body>([url = std::move(url), start, body](rx::ObserverPtr<Body> observer) {
    struct Routine {
      engine::WebRequest request;
    };
    auto routine = std::make_shared<Routine>();
    std::weak_ptr<Routine> weak = routine;
    routine->request = start(url, [observer, weak, body](const Result& result) {
      if (auto running = weak.lock()) running->request = {};
      if (result.Succeeded()) {
        observer->OnNext(body(result));
        observer->OnCompleted();
      } else {
        observer->OnError(std::make_exception_ptr(WebRequestException(result.error)));
      }
    });
    return rx::Subscription::Create([routine] {
      routine->request.Cancel();
      routine->request = {};
    });
  });
}

}  // namespace Common::Web
