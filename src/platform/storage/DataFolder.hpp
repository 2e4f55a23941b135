#pragma once
// The folder where the game keeps everything it writes: stored settings, the save file, the
// recorded service calls and the log.
//
// It is the explicit override when one is given (the --data-dir option), else
// $XDG_DATA_HOME/velmora when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/velmora. Constructing a DataFolder creates the folder (and its parents) when
// missing and proves it writable by creating and removing a probe file; any failure throws
// DataFolderError with a one-line message naming the folder and the reason. It then removes the
// temporary files that whole-file writes of stopped processes left in it (RemoveStaleTemporaryFiles).

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace storage {

// Looks up an environment variable; returns nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process environment (std::getenv).
const char* ProcessEnvironment(const char* name);

class DataFolder {
 public:
  explicit DataFolder(const std::optional<std::filesystem::path>& overridePath = std::nullopt,
                      const EnvironmentLookup& environment = ProcessEnvironment);

  const std::filesystem::path& Path() const { return path_; }
  // The path of the file called `name` inside the folder.
  std::filesystem::path File(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace storage
