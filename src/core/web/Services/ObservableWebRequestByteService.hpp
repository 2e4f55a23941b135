#pragma once
// A web service that fetches the bytes at an address through one request per subscription
// (FetchRoutine over engine::WebRequest::GetBytes: local files and file: addresses; other
// addresses fail with an error text). The bytes are the file's, unchanged. Keeps no state;
// available, not bound by an installer.

#include "core/web/Contracts/IObservableWebByteService.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::Web {

class ObservableWebRequestByteService final : public IObservableWebByteService {
 public:
  using Contracts = di::Interfaces<IObservableWebByteService>;

  rx::Observable<std::vector<std::uint8_t>> Get(const std::string& url) override;
};

}  // namespace Common::Web
