#pragma once
// A web service that fetches the text at an address through one request per subscription
// (FetchRoutine over engine::WebRequest::GetText: local files and file: addresses; other
// addresses fail with an error text). Keeps no state; available, not bound by an installer.

#include "core/web/Contracts/IObservableWebService.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::Web {

class ObservableWebRequestService final : public IObservableWebService {
 public:
  using Contracts = di::Interfaces<IObservableWebService>;

  rx::Observable<std::string> Get(const std::string& url) override;
};

}  // namespace Common::Web
