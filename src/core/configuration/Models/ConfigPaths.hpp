#pragma once
// Where the game's files are: the game configuration among the shipped files, the save file
// in the persistent data folder. Both are read from the current runtime's application at each
// call, so they follow the folders the program set.

#include <string>

namespace User {

struct ConfigPaths {
  static constexpr const char* GameConfigurationFile = "Configuration/gameConfiguration.json";
  static constexpr const char* UserSaveDataFile = "userSaveData.json";

  // The streaming-assets folder joined to GameConfigurationFile (just GameConfigurationFile
  // when no folder is set, which the fetch reads from the streaming-assets folder anyway).
  static std::string GameStreamingAssetPath();
  // The persistent data folder joined to UserSaveDataFile. Common::InvalidOperationException
  // when the program has not set that folder: the save file must never land in some other one.
  static std::string UserSaveDataPath();
};

}  // namespace User
