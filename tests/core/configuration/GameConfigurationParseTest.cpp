// Reading the game configuration file's text into the ring of levels.

#include "core/configuration/Models/GameConfigurationError.hpp"
#include "core/configuration/Streams/GameConfigurationFromJsonStream.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Configuration::GameConfigurationError;
using Configuration::GameConfigurationPtr;
using Configuration::LevelConfigurationPtr;
using Stream = Configuration::GameConfigurationFromJsonStream<int32_t>;

// What one entry of the lookup should look like. index is the entry's position in the file counted
// from 1, and nextId must be an id the lookup contains, because the test dereferences the result
// of looking it up.
struct Level {
  std::string id;
  std::string categoryId;
  int32_t data;
  int32_t index;
  std::string nextId;
};

// One input text and the ring expected from it. levels lists the lookup's entries, so an id
// repeated in the text appears here once.
struct RingCase {
  const char* name;
  std::string text;
  std::string version;
  std::vector<Level> levels;  // in lookup order
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class LevelRing : public ::testing::TestWithParam<RingCase> {};

// Walks the lookup and the expected list side by side. The order of iteration is part of what is
// tested, so a lookup that sorted its ids would fail on the case with zeta before alpha.
TEST_P(LevelRing, KeepsFileOrderAndLinksEachLevelToTheNextTheLastToTheFirst) {
  const RingCase& c = GetParam();
  const GameConfigurationPtr<int32_t> configuration = Stream::ParseJson(c.text, "test.json");
  EXPECT_EQ(configuration->Version(), c.version);
  const auto& lookup = configuration->LevelConfigurations();
  // Must stop the test on a mismatch, since the loop below indexes the expected levels by position
  // and would run past their end.
  ASSERT_EQ(lookup.size(), c.levels.size());
  std::size_t position = 0;
  for (const auto& [id, level] : lookup) {
    const Level& expected = c.levels[position++];
    EXPECT_EQ(id, expected.id);
    EXPECT_EQ(level->Id(), expected.id);
    EXPECT_EQ(level->CategoryId(), expected.categoryId);
    EXPECT_EQ(level->LevelConfigData(), expected.data);
    EXPECT_EQ(level->LevelIndex(), expected.index);
    const LevelConfigurationPtr<int32_t> next = level->NextLevel();
    ASSERT_NE(next, nullptr) << id;
    EXPECT_EQ(next, *lookup.TryGet(expected.nextId)) << id;  // the very object of the lookup
  }
}

// In the repeated-id case the entries are A, B, A. The third replaces the first but keeps its
// place, so A comes first with data 3 and index 3. That entry is also the file's last, so it leads
// to the first id, A, which is itself; B leads to the same object. The last case starts with a
// UTF-8 byte order mark, which the parser must skip; it stands in an ordinary literal because
// escapes have no effect in a raw one.
const RingCase kRingCases[] = {
    {"ThreeLevels",
     R"({"version": "2.1", "levels": [{"id": "A", "cid": "c1", "data": 10}, {"id": "B", "cid": "c1", "data": 20},
         {"id": "C", "cid": "c2", "data": 30}]})",
     "2.1",
     {{"A", "c1", 10, 1, "B"}, {"B", "c1", 20, 2, "C"}, {"C", "c2", 30, 3, "A"}}},
    {"OneLevelIsItsOwnNext",
     R"({"version": "1", "levels": [{"id": "A", "cid": "c", "data": 7}]})",
     "1",
     {{"A", "c", 7, 1, "A"}}},
    {"FileOrderNotAlphabetical",
     R"({"levels": [{"id": "zeta", "data": 1}, {"id": "alpha", "data": 2}, {"id": "mu", "data": 3}]})",
     "",
     {{"zeta", "", 1, 1, "alpha"}, {"alpha", "", 2, 2, "mu"}, {"mu", "", 3, 3, "zeta"}}},
    {"MissingOrNullMembersTakeDefaultsOthersIgnored",
     R"({"version": null, "comment": {"x": [1]}, "levels": [{"id": "A", "cid": null, "extra": true},
         {"id": "B", "data": null}]})",
     "",
     {{"A", "", 0, 1, "B"}, {"B", "", 0, 2, "A"}}},
    // The later entry of an id replaces the earlier one in the lookup, keeping its place; the
    // positions count every entry.
    {"RepeatedIdKeepsTheLaterEntry",
     R"({"levels": [{"id": "A", "data": 1}, {"id": "B", "data": 2}, {"id": "A", "data": 3}]})",
     "",
     {{"A", "", 3, 3, "A"}, {"B", "", 2, 2, "A"}}},
    {"EmptyIdAsTheLastEntryLeadsToTheFirst",
     R"({"levels": [{"id": "A", "data": 1}, {"id": "", "data": 2}]})",
     "",
     {{"A", "", 1, 1, ""}, {"", "", 2, 2, "A"}}},
    {"WholeRangeOfTheData",
     "\xEF\xBB\xBF"
     R"({"levels": [{"id": "lo", "data": -2147483648}, {"id": "hi", "data": 2147483647}]})",
     "",
     {{"lo", "", INT32_MIN, 1, "hi"}, {"hi", "", INT32_MAX, 2, "lo"}}},
};

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GameConfiguration, LevelRing, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<RingCase>& c) { return c.param.name; });

// The ring is a cycle, A to B to A. If each level owned the next, the levels would keep one
// another alive after the configuration was gone, so the links must not own what they point to.
TEST(GameConfiguration, TheLevelsStayValidAsLongAsTheConfigurationLives) {
  // Declared outside the block so that this one level outlives the configuration.
  LevelConfigurationPtr<int32_t> first;
  {
    const GameConfigurationPtr<int32_t> configuration =
        Stream::ParseJson(R"({"levels": [{"id": "A"}, {"id": "B"}]})", "test.json");
    first = configuration->LevelConfigurations().At(0).second;
    // Two steps in a ring of two levels lead back to the start, which shows that the links work
    // while the configuration lives.
    EXPECT_EQ(first->NextLevel()->NextLevel(), first);
  }
  // A level kept after its configuration is gone no longer reaches the others.
  EXPECT_EQ(first->Id(), "A");
  // B was owned by the configuration alone and has gone with it, so the link yields null instead
  // of a dangling pointer.
  EXPECT_EQ(first->NextLevel(), nullptr);
}

// The entries are an empty id, A, B, A and C, at positions 1 to 5. The log sink comes before the
// parse so that it catches the warnings; neither an empty nor a repeated id is an error.
TEST(GameConfiguration, RepeatedAndEmptyIdsAreKeptWithAWarningNamingThePlaces) {
  testing_support::RecordingLogSink log;
  const GameConfigurationPtr<int32_t> configuration = Stream::ParseJson(
      R"({"levels": [{"id": ""}, {"id": "A"}, {"id": "B"}, {"id": "A"}, {"id": "C"}]})", "gameConfiguration.json");
  const auto& lookup = configuration->LevelConfigurations();
  // Five entries give four ids, because the second A takes over the first one's place.
  ASSERT_EQ(lookup.size(), 4u);
  // Nothing follows a level under the empty id, and it is not where the ring starts again.
  const LevelConfigurationPtr<int32_t> unnamed = *lookup.TryGet("");
  EXPECT_EQ(unnamed->LevelIndex(), 1);
  EXPECT_EQ(unnamed->NextLevel(), nullptr);
  const LevelConfigurationPtr<int32_t> a = *lookup.TryGet("A");
  // The surviving A is the entry at position 4. B therefore leads to it, and it leads on to C, the
  // entry after it in the file.
  EXPECT_EQ(a->LevelIndex(), 4);
  EXPECT_EQ((*lookup.TryGet("B"))->NextLevel(), a);
  EXPECT_EQ(a->NextLevel(), *lookup.TryGet("C"));
  EXPECT_EQ((*lookup.TryGet("C"))->NextLevel(), a) << "the ring starts again at the first named level";

  EXPECT_EQ(log.Count(logging::Level::Warning), 2u);
  // The places in the warnings are JSON pointers, which count from 0, while LevelIndex counts from
  // 1: the A at /levels/3 has index 4.
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "gameConfiguration.json: /levels/0/id: the level id is empty"));
  EXPECT_TRUE(log.Contains(logging::Level::Warning,
                           "gameConfiguration.json: /levels/3/id: the level id \"A\" is used already by /levels/1"));
}

// location takes two forms: a line and column when the text is not valid JSON, and a JSON pointer
// when the JSON is valid but its content is wrong.
struct BadFileCase {
  const char* name;
  std::string text;
  std::string location;
  std::string problem;  // the start of the problem's text
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadGameConfiguration : public ::testing::TestWithParam<BadFileCase> {};

// Only GameConfigurationError is caught, so a JSON library exception that got through unconverted
// would fail the test.
TEST_P(BadGameConfiguration, IsAnErrorNamingTheFileAndThePlace) {
  const BadFileCase& c = GetParam();
  try {
    // The file name is used only for the messages here; the text is passed in directly and no file
    // is opened.
    Stream::ParseJson(c.text, "Configuration/gameConfiguration.json");
    ADD_FAILURE() << "accepted";
  } catch (const GameConfigurationError& e) {
    EXPECT_EQ(e.File(), "Configuration/gameConfiguration.json");
    EXPECT_EQ(e.Location(), c.location);
    // Compares only as much as the case gives, so the table can leave out the tail of the JSON
    // parser's own wording.
    EXPECT_EQ(e.Problem().substr(0, c.problem.size()), c.problem) << e.Problem();
    EXPECT_EQ(std::string(e.what()), e.File() + ": " + e.Location() + ": " + e.Problem());
  }
}

// Columns count from 1. In NotJson the third line has its stray closing brace at column 16, right
// after the comma. TruncatedFile is 23 characters long and is reported at column 24, one past the
// end. For 1e400, which fills columns 23 to 27, the place is the number's last character. The two
// range cases lie exactly one beyond the limits of int32_t, whose limits themselves are accepted
// in the ring cases.
const BadFileCase kBadFileCases[] = {
    {"NotJson", "{\n  \"levels\": [\n    {\"id\": \"a\",}\n  ]\n}", "line 3, column 16",
     "not valid JSON (syntax error while parsing object key"},
    {"EmptyText", "", "line 1, column 1", "not valid JSON (syntax error while parsing value - unexpected end of input"},
    {"TruncatedFile", R"({"levels": [{"id": "a"})", "line 1, column 24", "not valid JSON (syntax error"},
    {"IllFormedUtf8", "{\"levels\": [{\"id\": \"\xFF\"}]}", "line 1, column 21", "not valid JSON (syntax error"},
    {"TopLevelIsNotAnObject", R"([{"id": "a"}])", "/", "expected an object, found array"},
    {"MissingLevels", R"({"version": "1"})", "/levels", "missing"},
    {"NullLevels", R"({"levels": null})", "/levels", "missing"},
    {"LevelsNotAList", R"({"levels": {"id": "a"}})", "/levels", "expected an array, found object"},
    {"EmptyList", R"({"version": "1", "levels": []})", "/levels", "the list of levels is empty"},
    {"LevelNotAnObject", R"({"levels": [{"id": "a"}, "b"]})", "/levels/1", "expected an object, found string"},
    {"LevelWithoutId", R"({"levels": [{"id": "a"}, {"cid": "c", "data": 2}]})", "/levels/1/id", "missing"},
    {"NullId", R"({"levels": [{"id": null}]})", "/levels/0/id", "missing"},
    {"IdNotText", R"({"levels": [{"id": 1}]})", "/levels/0/id", "expected a text, found number"},
    {"NumberBeyondDouble", "{\"levels\": [\n  {\"id\": \"a\", \"data\": 1e400}]}", "line 2, column 27",
     "not valid JSON (number overflow parsing '1e400')"},
    {"VersionNotText", R"({"version": 1.5, "levels": [{"id": "a"}]})", "/version", "expected a text, found number"},
    {"CategoryNotText", R"({"levels": [{"id": "a", "cid": true}]})", "/levels/0/cid", "expected a text, found boolean"},
    {"DataNotANumber", R"({"levels": [{"id": "a", "data": "5"}]})", "/levels/0/data",
     "expected a whole number, found string"},
    {"DataWithAFraction", R"({"levels": [{"id": "a", "data": 1.5}]})", "/levels/0/data",
     "expected a whole number, found number"},
    {"DataAboveTheRange", R"({"levels": [{"id": "a", "data": 2147483648}]})", "/levels/0/data",
     "expected a whole number of at most 2147483647"},
    {"DataBelowTheRange", R"({"levels": [{"id": "a", "data": -2147483649}]})", "/levels/0/data",
     "expected a whole number of at least -2147483648"},
};

INSTANTIATE_TEST_SUITE_P(GameConfiguration, BadGameConfiguration, ::testing::ValuesIn(kBadFileCases),
                         [](const ::testing::TestParamInfo<BadFileCase>& c) { return c.param.name; });

}  // namespace
