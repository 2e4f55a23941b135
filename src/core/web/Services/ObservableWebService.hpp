#pragma once
// The web service: each subscription fetches the address once through the engine's background
// text fetch (engine::WebRequest: local files and file: addresses; http: and https: fail with
// an error text). Keeps no state.

#include "core/web/Contracts/IObservableWebService.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::Web {

class ObservableWebService final : public IObservableWebService {
 public:
  using Contracts = di::Interfaces<IObservableWebService>;

  rx::Observable<std::string> Get(const std::string& url) override;
};

}  // namespace Common::Web
