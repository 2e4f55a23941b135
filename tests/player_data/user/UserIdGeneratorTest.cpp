/*
 * Checks the form of generated identifiers, and their variety over many calls.
 */
#include "player_data/user/Helpers/UserIdGenerator.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

TEST(UserIdGenerator, MakesDistinctLowerCaseVersionFourIdentifiers) {
  // Stricter than a plain grouping check: the third group must begin with 4, the version digit,
  // and the fourth with 8, 9, a or b, the variant.
  static const std::regex kShape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  std::set<char> digits;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = User::UserIdGenerator::NewUserId();
    ASSERT_TRUE(std::regex_match(id, kShape)) << id;
    seen.insert(id);
    digits.insert(id.begin(), id.end());
  }
  EXPECT_EQ(seen.size(), 2000u);
  EXPECT_EQ(digits.size(), 17u);  // every hexadecimal digit and the hyphen
}

}  // namespace
