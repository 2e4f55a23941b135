// Where the game configuration and the save file are looked for.

#include "core/configuration/Models/ConfigPaths.hpp"
#include "core/exceptions/Exceptions.hpp"
#include "platform/engine/Runtime.hpp"

#include <gtest/gtest.h>

namespace {

using User::ConfigPaths;

// The paths come from static functions while the folders are set on the runtime's application, so
// the runtime has to exist before they are asked for.
TEST(ConfigPaths, FollowTheFoldersTheProgramSet) {
  engine::Runtime runtime;
  engine::Application& application = runtime.application();
  // With no folder set, the asset path is merely relative, whereas the save path has no such
  // fallback and throws.
  EXPECT_EQ(ConfigPaths::GameStreamingAssetPath(), "Configuration/gameConfiguration.json");
  EXPECT_THROW(ConfigPaths::UserSaveDataPath(), Common::InvalidOperationException);

  application.SetStreamingAssetsPath("/opt/velmora/assets");
  application.SetPersistentDataPath("/home/player/.local/share/velmora");
  EXPECT_EQ(ConfigPaths::GameStreamingAssetPath(), "/opt/velmora/assets/Configuration/gameConfiguration.json");
  EXPECT_EQ(ConfigPaths::UserSaveDataPath(), "/home/player/.local/share/velmora/userSaveData.json");

  // A second folder shows that the path is built anew on each call instead of being remembered
  // from the first.
  application.SetStreamingAssetsPath("/srv/other");
  EXPECT_EQ(ConfigPaths::GameStreamingAssetPath(), "/srv/other/Configuration/gameConfiguration.json");
}

}  // namespace
