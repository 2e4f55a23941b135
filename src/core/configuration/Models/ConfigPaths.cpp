/*
 * Builds both paths as strings from the running application's folders; only the save path insists
 * that its folder is set.
 */
#include "core/configuration/Models/ConfigPaths.hpp"

#include "core/exceptions/Exceptions.hpp"
#include "platform/engine/Runtime.hpp"

namespace User {

std::string ConfigPaths::GameStreamingAssetPath() {
  const std::filesystem::path& folder = engine::Runtime::Current().application().StreamingAssetsPath();
  return (folder / GameConfigurationFile).string();
}

std::string ConfigPaths::UserSaveDataPath() {
  const std::filesystem::path& folder = engine::Runtime::Current().application().PersistentDataPath();
  // Joined to an empty folder, the file name would stay a relative path and resolve against the
  // working directory.
  if (folder.empty())
    throw Common::InvalidOperationException("The persistent data folder is not set, so the save file has no place");
  return (folder / UserSaveDataFile).string();
}

}  // namespace User
