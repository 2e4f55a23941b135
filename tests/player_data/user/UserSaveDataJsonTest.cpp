// The text of the save file: member order, entry order, the shortest form of each float that
// reads back as the same float, and text that JSON cannot hold.

#include "player_data/user/Models/UserSaveDataJson.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace User;
using S = Transitions::UserLevelStatus;

namespace {

// Builds save data with a single level, so that a test can vary just the float and look for it in
// the written text.
UserSaveData<float> OneEntry(const std::string& id, float value) {
  LevelSaveDataMap<float> levels;
  levels.Set(id, LevelSaveData<float>(S::Lose, value));
  return UserSaveData<float>(std::move(levels));
}

// Entries are written in the order in which their ids were first set, not sorted: level_9 stays
// ahead of level_1. Setting level_9 again replaces 120 by 130.5 but does not move it to the end.
TEST(UserSaveDataJson, WritesTheMembersInOrderWithoutIndentation) {
  LevelSaveDataMap<float> levels;
  levels.Set("level_9", LevelSaveData<float>(S::Win3Stars, 120.0f));
  levels.Set("level_1", LevelSaveData<float>(S::Lose, 0.1f));
  levels.Set("level_9", LevelSaveData<float>(S::WinPerfect, 130.5f));  // keeps its place
  EXPECT_EQ(UserSaveDataJson<float>::Write(UserSaveData<float>(levels, "level_9")),
            R"({"LastCompletedLevelId":"level_9","LevelSaveData":{"level_9":{"LevelStatus":4,"SaveData":130.5},)"
            R"("level_1":{"LevelStatus":5,"SaveData":0.1}}})");
  EXPECT_EQ(UserSaveDataJson<float>::Write(UserSaveData<float>::CreateDefault()),
            R"({"LastCompletedLevelId":"","LevelSaveData":{}})");
}

// Checks both directions for each float: the exact text that is written, and that reading this
// text gives the same bits. For 0.1f the text must be 0.1 and not the longer digits of the float
// widened to a double.
TEST(UserSaveDataJson, EveryFiniteFloatReadsBackBitForBitInItsShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The literal 16777217 already becomes 16777216 in the compiler, since floats above 2 to the
  // 24th are two apart. Negative zero keeps its decimal part, unlike other whole numbers, because
  // an integer zero has no sign to carry. 1e-45 is enough for the smallest denormal, as no other
  // float lies closer.
  const std::vector<Case> cases = {
      {0.1f, "0.1"},
      {1520.5f, "1520.5"},
      {16777216.0f, "16777216"},
      {16777217.0f, "16777216"},  // not a float: the nearest one
      {-0.0f, "-0.0"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {FLT_MIN, "1.1754944e-38"},
      {FLT_MAX, "3.4028235e+38"},
      {-123456.79f, "-123456.79"},
      {0.3f, "0.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = UserSaveDataJson<float>::Write(OneEntry("L", c.value));
    // The closing brace is part of the search, so 0.1 followed by further digits does not match.
    EXPECT_NE(text.find(std::string(R"("SaveData":)") + c.text + "}"), std::string::npos) << text;
    const auto read = UserSaveDataJson<float>::Read(text);
    ASSERT_TRUE(read.has_value());
    // Compares bits, because 0.0 and -0.0 are equal as floats and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(read->LevelSaveData.TryGet("L")->SaveData), std::bit_cast<uint32_t>(c.value));
  }
}

TEST(UserSaveDataJson, ValuesJsonCannotHoldAreWrittenAsTheNearestNumber) {
  struct Case {
    float value;
    float readBack;
  };
  const std::vector<Case> cases = {
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), FLT_MAX},
      {-std::numeric_limits<float>::infinity(), -FLT_MAX},
  };
  for (const Case& c : cases) {
    const auto read = UserSaveDataJson<float>::Read(UserSaveDataJson<float>::Write(OneEntry("L", c.value)));
    ASSERT_TRUE(read.has_value()) << c.value;
    EXPECT_EQ(read->LevelSaveData.TryGet("L")->SaveData, c.readBack) << c.value;
  }
}

// Quotes, backslashes and line breaks need escaping in JSON, and the accented letters and the
// symbol are multi-byte UTF-8.
TEST(UserSaveDataJson, IdsWithQuotesAndOtherCharactersSurviveTheRoundTrip) {
  const std::vector<std::string> ids = {"a \"quoted\" id", "back\\slash", "line\nbreak", "niveau été 🎯", ""};
  LevelSaveDataMap<float> levels;
  for (const std::string& id : ids) levels.Set(id, LevelSaveData<float>(S::Win1Star, 1.0f));
  // The first id is also passed as the last completed level, so its quotes are tested both as an
  // object key and as a string value.
  const auto read = UserSaveDataJson<float>::Read(UserSaveDataJson<float>::Write(UserSaveData<float>(levels, ids[0])));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->LastCompletedLevelId, ids[0]);
  std::vector<std::string> readIds;
  for (const auto& [id, entry] : read->LevelSaveData) readIds.push_back(id);
  // Comparing vectors checks the order of the ids as well as their text.
  EXPECT_EQ(readIds, ids);
}

// The file's level order is what the save keeps, whatever else the file holds around the level map.
TEST(UserSaveDataJson, EntriesAreReadInTheFileOrder) {
  struct Case {
    const char* name;
    const char* text;
    const char* entries;  // "id=status:value " in the order read
  };
  // An id takes the place of its first mention, even when that mention is null: b as null, then a,
  // then b with 3 reads as b, a. A null after an entry removes the entry. A second level map
  // replaces the first completely, so x does not survive. Objects outside the map or nested inside
  // an entry do not add ids.
  const std::vector<Case> cases = {
      {"ids that do not sort in file order",
       R"({"LevelSaveData":{"L9":{"LevelStatus":5,"SaveData":9},"L10":{"LevelStatus":5,"SaveData":10},)"
       R"("A":{"LevelStatus":1,"SaveData":1},"L1":{"LevelStatus":5,"SaveData":2}}})",
       "L9=5:9 L10=5:10 A=1:1 L1=5:2 "},
      {"an id given twice holds its last value in the place of its first",
       R"({"LevelSaveData":{"b":{"LevelStatus":5,"SaveData":1},"a":{"LevelStatus":5,"SaveData":2},)"
       R"("b":{"LevelStatus":2,"SaveData":3}}})",
       "b=2:3 a=5:2 "},
      {"an id given first as null and then as an entry",
       R"({"LevelSaveData":{"b":null,"a":{"LevelStatus":5,"SaveData":2},"b":{"LevelStatus":5,"SaveData":3}}})",
       "b=5:3 a=5:2 "},
      {"an id given first as an entry and then as null",
       R"({"LevelSaveData":{"b":{"LevelStatus":5,"SaveData":3},"a":{"LevelStatus":5,"SaveData":2},"b":null}})",
       "a=5:2 "},
      {"a level map given twice: the last one",
       R"({"LevelSaveData":{"x":{"LevelStatus":5,"SaveData":1}},"LevelSaveData":{"z":{"LevelStatus":5,"SaveData":2},)"
       R"("y":{"LevelStatus":5,"SaveData":3}}})",
       "z=5:2 y=5:3 "},
      {"objects beside the level map and inside its entries name no level",
       R"({"Extra":{"q":{"LevelStatus":1}},"More":[{"r":{}}],"LevelSaveData":{"s":{"LevelStatus":5,"SaveData":1,)"
       R"("Notes":{"t":{"LevelStatus":1}}}},"After":{"u":{}}})",
       "s=5:1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = UserSaveDataJson<float>::Read(c.text);
    ASSERT_TRUE(read.has_value());
    std::string entries;
    // Flattens the entries to one text, so order, status and value are compared together. The cast
    // to int drops fractions, so the cases use whole numbers.
    for (const auto& [id, entry] : read->LevelSaveData)
      entries += id + "=" + std::to_string(static_cast<int32_t>(entry.LevelStatus)) + ":" +
                 std::to_string(static_cast<int>(entry.SaveData)) + " ";
    EXPECT_EQ(entries, c.entries);
  }
}

}  // namespace
