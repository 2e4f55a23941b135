#pragma once
// Whole-file reading and writing of text files (the save file).

#include <string>

namespace Common::IO {

class IIoService {
 public:
  virtual ~IIoService() = default;

  // Whether a regular file exists at `path`.
  virtual bool FileExists(const std::string& path) = 0;
  // The whole file as UTF-8 text, without the byte-order mark it may start with. A missing or
  // unreadable file throws storage::FileReadError naming the path and the reason.
  virtual std::string ReadFile(const std::string& path) = 0;
  // Creates the file or replaces its whole content with `data` (UTF-8, no byte-order mark). The
  // file holds either its old content or the new one whatever happens; a failure throws
  // storage::FileWriteError naming the path and the reason. Note the order: data, then path.
  virtual void WriteDataToFile(const std::string& data, const std::string& path) = 0;
};

}  // namespace Common::IO
