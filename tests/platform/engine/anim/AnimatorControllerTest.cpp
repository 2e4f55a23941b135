// Controller files with mistakes are refused with the file and the JSON location named.

#include "platform/engine/anim/AnimatorController.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

// The document that the cases below damage by one text edit apiece. It has to stay loadable
// itself, and its spacing matters as well as its content, because the edits look for literal
// snippets such as "length": 0.5.
const char* const kValid = R"({
  "name": "Door", "startState": "Closed", "triggers": ["Open"],
  "states": [{"name": "Closed"}, {"name": "Opening", "clip": {"length": 0.5, "alpha": {"from": 0, "to": 1}}},
             {"name": "Open", "clip": {"length": 0, "offset": {"from": [0, 0, 0], "to": [0, 1, 0]}}}],
  "transitions": [{"from": "Closed", "trigger": "Open", "to": "Opening"},
                  {"from": "Opening", "exitTime": true, "to": "Open"}]
})";

struct BadCase {
  const char* name;
  std::string json;
  std::string expected;  // after "<path>: "
};

// Changes the first occurrence alone, so a snippet must first appear at the spot the expected
// location names. A snippet that is absent is reported by the EXPECT, and then text.replace throws
// std::out_of_range because npos lies past the end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

class BadControllerFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadControllerFile, IsRefusedNamingTheFileAndTheLocation) {
  const BadCase& c = GetParam();
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("velmora-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto path = folder / (std::string(c.name) + ".json");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFile opens it.
  std::ofstream(path) << c.json;
  try {
    AnimatorController::LoadFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const AnimatorControllerError& error) {
    // rfind with position 0 can match at index 0 alone, which makes this a prefix test: the
    // message may go on after the expected text.
    EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": " + c.expected, 0), 0u) << error.what();
  }
  std::filesystem::remove_all(folder);
}

// The locations count from zero, so /transitions/1 is the second transition, and the repeated
// Closed state lands at /states/1. In NotJson the text is 9 characters long, so the input runs out
// at column 10. The lambda makes each name part of a test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerFile,
    ::testing::Values(
        BadCase{"UnknownTarget",
                Replace(kValid, R"("exitTime": true, "to": "Open")", R"("exitTime": true, "to": "Opne")"),
                "/transitions/1/to: unknown state 'Opne'"},
        BadCase{"UnknownSource", Replace(kValid, R"("from": "Closed")", R"("from": "Shut")"),
                "/transitions/0/from: unknown state 'Shut'"},
        BadCase{"MissingStart", Replace(kValid, R"("startState": "Closed",)", ""), "/startState: missing"},
        BadCase{"UnknownStart", Replace(kValid, R"("startState": "Closed")", R"("startState": "Ajar")"),
                "/startState: unknown state 'Ajar'"},
        BadCase{"UnknownTrigger", Replace(kValid, R"("trigger": "Open")", R"("trigger": "Close")"),
                "/transitions/0/trigger: unknown trigger 'Close'"},
        BadCase{"TriggerAndExitTime",
                Replace(kValid, R"("exitTime": true,)", R"("exitTime": true, "trigger": "Open",)"),
                "/transitions/1: a transition needs either"},
        BadCase{"NegativeLength", Replace(kValid, R"("length": 0.5)", R"("length": -1)"),
                "/states/1/clip/length: a clip length must be >= 0"},
        BadCase{"UnknownKey", Replace(kValid, R"("alpha")", R"("alfa")"), "/states/1/clip/alfa: unknown member"},
        BadCase{"DuplicateState", Replace(kValid, R"({"name": "Closed"})", R"({"name": "Closed"}, {"name": "Closed"})"),
                "/states/1/name: state 'Closed' is declared twice"},
        BadCase{"NotJson", "{\"name\": ", "line 1, column 10: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(AnimatorController, ReadsStatesClipsAndTransitionsAnyStateFirst) {
  // The wildcard transition goes in ahead of the two existing ones, which shifts the clip-end
  // transition from index 1 to index 2.
  auto document = nlohmann::json::parse(
      Replace(kValid, R"("transitions": [)", R"("transitions": [{"from": "*", "trigger": "Open", "to": "Open"},)"));
  auto c = AnimatorController::Parse(document, "Door.json");
  EXPECT_EQ(c->Name(), "Door");
  // The document names no layer, so this is the default.
  EXPECT_EQ(c->Layer(), "BaseLayer");
  EXPECT_EQ(c->StartState(), c->FindState("Closed"));
  const AnimatorState& opening = c->States()[static_cast<std::size_t>(c->FindState("Opening"))];
  EXPECT_DOUBLE_EQ(opening.clip.length, 0.5);
  ASSERT_TRUE(opening.clip.alpha.has_value());
  EXPECT_FLOAT_EQ(opening.clip.alpha->to, 1.0f);
  EXPECT_FALSE(opening.clip.scale.has_value());
  ASSERT_EQ(c->Transitions().size(), 3u);
  EXPECT_EQ(c->Transitions()[0].from, AnimatorTransition::kAnyState);
  EXPECT_EQ(c->Transitions()[2].trigger, AnimatorTransition::kAtClipEnd);
}

}  // namespace
}  // namespace engine
