// The game's game-services ids: 55 achievements and 3 boards, each a distinct 18-character id.

#include "social/velmora_social/Constants/GPGSIds.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Velmora::Scripts::Constants::GPGSId;
using Velmora::Scripts::Constants::GPGSIds;

// Runs every listed achievement and board through one check of name prefix, id length and
// uniqueness, then compares the number of distinct ids with the expected total.
TEST(GPGSIds, EveryAchievementAndBoardHasItsOwnEighteenCharacterId) {
  std::set<std::string> ids;
  std::set<std::string> names;
  auto check = [&](const GPGSId& entry, const std::string& prefix) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_EQ(std::string(entry.name).rfind(prefix, 0), 0u);
    EXPECT_EQ(entry.id.size(), 18u);
    EXPECT_TRUE(ids.insert(std::string(entry.id)).second) << "id used twice: " << entry.id;
    EXPECT_TRUE(names.insert(std::string(entry.name)).second) << "name listed twice";
  };
  for (const GPGSId& entry : GPGSIds::Achievements) check(entry, "achievement_");
  for (const GPGSId& entry : GPGSIds::Leaderboards) check(entry, "leaderboard_");
  // Both lists share one set, so an id used for an achievement and a board is caught too: 55 + 3 =
  // 58.
  EXPECT_EQ(ids.size(), 58u);
}
