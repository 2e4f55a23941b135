#pragma once
// The file service over the local file system. It keeps no state and catches nothing: the
// caller decides what a failure means.

#include "core/io/Contracts/IIoService.hpp"
#include "platform/di/Interfaces.hpp"

namespace Common::IO {

class IoService final : public IIoService {
 public:
  using Contracts = di::Interfaces<IIoService>;

  bool FileExists(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  // Written to a temporary file beside the target, flushed, then renamed over it.
  void WriteDataToFile(const std::string& data, const std::string& path) override;
};

}  // namespace Common::IO
