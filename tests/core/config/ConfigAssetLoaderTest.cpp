// Reading the configuration asset file: the shipped asset, malformed files, and the override
// file that supplies the real values.

#include "ConfigTestSupport.hpp"
#include "core/config/CommonConfigAsset.hpp"
#include "core/config/ConfigAssetErrors.hpp"
#include "core/config/ConfigAssetLoader.hpp"
#include "core/config/UnionConfigAsset.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Common::KeyNotFoundException;
using Common::Configuration::Assets::CommonConfigAsset;
using Common::Configuration::Assets::ConfigAssetError;
using Common::Configuration::Assets::ConfigOverridePath;
using Common::Configuration::Assets::LoadConfigAsset;
using Common::Configuration::Assets::ReadConfigAssetFile;
using config_test::ScratchFolder;
using config_test::ShippedAsset;

// Every key the game reads from the asset.
std::vector<std::string> KeysTheGameReads() {
  // Gives 47 keys: nine fixed ones here, 25 and 10 from the loops, and three more at the end. A
  // key the game starts or stops reading has to be changed here and in the shipped asset together.
  std::vector<std::string> keys = {"AdinCubeAndroidKey",      "AdinCubeiOSKey",          "Adjust_App_Token",
                                   "Adjust_App_Secret_Id",    "Adjust_App_Secret_Long1", "Adjust_App_Secret_Long2",
                                   "Adjust_App_Secret_Long3", "Adjust_App_Secret_Long4", "FirebaseAndroidFlatIcon"};
  // Both ends are included, so this runs from game_started_10 to game_started_250 in steps of ten.
  // The next loop does the same from 25 to 250 in steps of 25.
  for (int games = 10; games <= 250; games += 10) keys.push_back("game_started_" + std::to_string(games));
  for (int ads = 25; ads <= 250; ads += 25) keys.push_back("fullscreen_ad_shown_" + std::to_string(ads));
  keys.push_back("RateApplicationStoreUrl");
  keys.push_back("SupportEmail");
  keys.push_back("ApplicationTrackerLink");
  return keys;
}

// With a start position of 0, rfind can match only at the beginning, which makes this a prefix
// test. It holds for five of the keys above: the one ending in Id and the four numbered Long
// parts.
bool IsSecretPart(const std::string& key) { return key.rfind("Adjust_App_Secret_", 0) == 0; }

// Keys that are no secrets: their shipped values are the real ones.
const std::map<std::string, std::string>& PublicValues() {
  // Built on the first call and then shared, so the iterators the caller compares from two calls
  // belong to the same map.
  static const std::map<std::string, std::string> values{
      {"RateApplicationStoreUrl", "market://details?id=com.velmora.game"},
      {"SupportEmail", "support@velmora.game"},
      {"ApplicationTrackerLink", "https://velmora.game/get"}};
  return values;
}

// Reads the shipped file without overrides and sorts its keys into three groups: public ones with
// their real value, secret parts that must be the number 0, and the rest with the placeholder
// text. The keys are then compared as a set in both directions, so a missing key and an extra one
// both fail.
TEST(ShippedConfigAsset, HoldsExactlyTheKeysTheGameReadsWithPlaceholderValues) {
  testing_support::RecordingLogSink log;
  auto file = ReadConfigAssetFile(ShippedAsset(), std::nullopt);
  auto& config = file->Config();
  const std::vector<std::string> expected = KeysTheGameReads();
  for (const std::string& key : expected) {
    SCOPED_TRACE(key);
    // An assertion, because reading a missing key would throw.
    ASSERT_TRUE(config.HasKey(key));
    const std::string value = config.GetString(key);
    if (auto known = PublicValues().find(key); known != PublicValues().end()) {
      EXPECT_EQ(value, known->second);
    } else if (IsSecretPart(key)) {
      // Read as a 64-bit decimal integer by the attribution start.
      int64_t number = -1;
      // Parsing has to succeed and to use up the whole text, so "0x" fails although it starts with
      // a valid 0. The number starts at -1, so a failed parse cannot pass for the expected zero.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      EXPECT_TRUE(error == std::errc() && end == value.data() + value.size());
      EXPECT_EQ(number, 0);
    } else {
      EXPECT_EQ(value, "PLACEHOLDER");
    }
  }
  // Nothing else is authored, so a misspelt key cannot hide beside the right one.
  std::set<std::string> authored;
  // Walks all assets of the file instead of asking the bound one, so a leaf that the configuration
  // does not reach is counted too. The cast skips unions and switches, and a leaf without an
  // authored list is passed over.
  for (const auto& asset : file->Assets())
    if (auto* leaf = dynamic_cast<CommonConfigAsset*>(asset.get()); leaf && leaf->UnionParameters())
      for (const auto& entry : *leaf->UnionParameters()) authored.insert(entry.key);
  EXPECT_EQ(authored, std::set<std::string>(expected.begin(), expected.end()));
  EXPECT_EQ(log.Count(logging::Level::Error), 0u);
}

// A file of one leaf "L" holding `entries` (JSON text of the list).
std::string LeafFile(const std::string& entries) {
  // The entries are pasted between the brackets as they are. Several must be joined with commas by
  // the caller, and broken JSON passes straight through.
  return R"({"config": "L", "assets": [{"name": "L", "type": "CommonConfigAsset", "unionParameters": [)" + entries +
         "]}]}";
}

// Nothing is escaped, so a quote or a backslash in the key or the text would change the JSON
// around it.
std::string TextEntry(const std::string& key, const std::string& text) {
  return R"({"key": ")" + key + R"(", "value": {"valueType": "stringValue", "stringValue": ")" + text + R"("}})";
}

// Used for both the asset file and the override file. The expected text may stop before the end of
// the real message.
struct MalformedCase {
  const char* name;
  std::string text;
  std::string expected;  // after "<file>": the location and what is wrong
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// Carries a marker that the tests search for in messages. It is defined before the table because
// objects of one source file are initialised in order, and the table copies it.
const std::string kSecretEntry = TextEntry("token", "SECRET-123");

// Syntax errors give a line and a column counted from 1: column 36 is the "o" of oops, and the
// text cut to 120 characters fails at column 121, just past its end. Other faults give a JSON
// pointer, in which the slash of "a/b" is written ~1. A repeated name, key or id is reported at
// its second place, index 1. 3000000000 is above the largest 32-bit int, and 1e300 is above the
// largest float. A cycle is listed from the asset back to itself, as in U -> S -> U.
const MalformedCase kMalformedAssets[] = {
    {"SyntaxError", "{\n  \"config\": \"L\",\n  \"assets\": [{\"name\": \"SECRET-123\" oops}]\n}",
     ": line 3, column 36: not valid JSON"},
    {"Truncated", LeafFile(kSecretEntry).substr(0, 120), ": line 1, column 121: not valid JSON"},
    {"NotAnObject", R"(["SECRET-123"])", ": /: expected an object, found array"},
    {"UnknownTopMember", R"({"config": "L", "assets": [], "a/b": "SECRET-123"})", ": /a~1b: unknown member"},
    {"ConfigNamesNoAsset", R"({"config": "Nope", "assets": []})", ": /config: no asset is named 'Nope'"},
    {"AssetsNotAnArray", R"({"config": "L", "assets": {"L": "SECRET-123"}})",
     ": /assets: expected an array, found object"},
    {"DuplicateAssetName",
     R"({"config": "L", "assets": [{"name": "L", "type": "UnionConfigAsset", "subconfigs": []},
                                   {"name": "L", "type": "UnionConfigAsset", "subconfigs": []}]})",
     ": /assets/1/name: the asset name 'L' is used twice"},
    {"UnknownType", R"({"config": "L", "assets": [{"name": "L", "type": "Leaf"}]})",
     ": /assets/0/type: expected one of CommonConfigAsset, SwitchBetweenConfigAsset, UnionConfigAsset"},
    {"EntryWithoutKey", LeafFile(R"({"value": {"valueType": "stringValue", "stringValue": "SECRET-123"}})"),
     ": /assets/0/unionParameters/0/key: missing"},
    {"KeyAuthoredTwice", LeafFile(kSecretEntry + "," + kSecretEntry),
     ": /assets/0/unionParameters/1/key: the key 'token' is authored twice"},
    {"UnknownValueType",
     LeafFile(R"({"key": "k", "value": {"valueType": "secretValue", "stringValue": "SECRET-123"}})"),
     ": /assets/0/unionParameters/0/value/valueType: expected one of stringValue, intValue"},
    {"IntOutOfRange", LeafFile(R"({"key": "k", "value": {"valueType": "intValue", "intValue": 3000000000}})"),
     ": /assets/0/unionParameters/0/value/intValue: expected a whole number of at most 2147483647"},
    {"IntNotWhole", LeafFile(R"({"key": "k", "value": {"valueType": "intValue", "intValue": 1.5}})"),
     ": /assets/0/unionParameters/0/value/intValue: expected a whole number, found number"},
    {"FloatIsText", LeafFile(R"({"key": "k", "value": {"valueType": "floatValue", "floatValue": "SECRET-123"}})"),
     ": /assets/0/unionParameters/0/value/floatValue: expected a number, found string"},
    {"FloatTooLarge", LeafFile(R"({"key": "k", "value": {"valueType": "floatValue", "floatValue": 1e300}})"),
     ": /assets/0/unionParameters/0/value/floatValue: the number does not fit a float"},
    {"TextIsNumber", LeafFile(R"({"key": "k", "value": {"valueType": "stringValue", "stringValue": 123456789}})"),
     ": /assets/0/unionParameters/0/value/stringValue: expected a text, found number"},
    {"UnknownValueMember", LeafFile(R"({"key": "k", "value": {"valueType": "stringValue", "secret": "SECRET-123"}})"),
     ": /assets/0/unionParameters/0/value/secret: unknown member"},
    {"ObjectNamesNoAsset", LeafFile(R"({"key": "k", "value": {"valueType": "objectValue", "objectValue": "Gone"}})"),
     ": /assets/0/unionParameters/0/value/objectValue: no asset is named 'Gone'"},
    {"SubconfigNamesNoAsset",
     R"({"config": "U", "assets": [{"name": "U", "type": "UnionConfigAsset", "subconfigs": ["Gone"]}]})",
     ": /assets/0/subconfigs/0: no asset is named 'Gone'"},
    {"DuplicateBundleId",
     R"({"config": "S", "assets": [{"name": "S", "type": "SwitchBetweenConfigAsset", "currentbundleId": "a",
         "subconfigs": [{"bundleID": "a", "config": "L"}, {"bundleID": "a", "config": "L"}]},
        {"name": "L", "type": "CommonConfigAsset"}]})",
     ": /assets/0/subconfigs/1/bundleID: the bundle id 'a' is given twice"},
    {"SwitchContainsItself",
     R"({"config": "S", "assets": [{"name": "S", "type": "SwitchBetweenConfigAsset", "currentbundleId": "a",
         "subconfigs": [{"bundleID": "a", "config": "S"}]}]})",
     ": /assets/0: the config asset 'S' contains itself (S -> S)"},
    {"UnionContainsItselfThroughASwitch",
     R"({"config": "U", "assets": [{"name": "L", "type": "CommonConfigAsset", "unionParameters": []},
        {"name": "U", "type": "UnionConfigAsset", "subconfigs": ["L", "S"]},
        {"name": "S", "type": "SwitchBetweenConfigAsset", "currentbundleId": "a",
         "subconfigs": [{"bundleID": "a", "config": "U"}]}]})",
     ": /assets/1: the config asset 'U' contains itself (U -> S -> U)"},
};

// Has no members of its own; its name ties the test body to the table of cases.
class MalformedAsset : public ::testing::TestWithParam<MalformedCase> {};

// Runs each file through both entry points. ReadConfigAssetFile throws the error, while
// LoadConfigAsset logs the same text and returns a configuration that has no keys.
TEST_P(MalformedAsset, IsReportedByFileAndLocationAndTheProgramRunsWithoutKeys) {
  const MalformedCase& c = GetParam();
  ScratchFolder folder;
  const auto path = folder.Write("asset.json", c.text);
  // The message must begin with the path of the file, followed directly by the location.
  const std::string expected = path.string() + c.expected;
  try {
    ReadConfigAssetFile(path, std::nullopt);
    FAIL() << "the file was accepted";
  } catch (const ConfigAssetError& error) {
    // A prefix test: the match is tried at position 0 only, so the message may go on after the
    // expected part.
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    // The message may say where the fault is and of what kind the value is, but must not repeat
    // the value.
    EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos) << error.what();
  }

  // Installed after the first read, so what it records comes from LoadConfigAsset.
  testing_support::RecordingLogSink log;
  auto file = LoadConfigAsset(path, std::nullopt);
  EXPECT_TRUE(log.Contains(logging::Level::Error, expected));
  // Several of the broken files do author this key, so finding it would mean that part of a
  // rejected file had been kept.
  EXPECT_FALSE(file->Config().HasKey("token"));
  EXPECT_THROW(file->Config().GetString("Adjust_App_Token"), KeyNotFoundException);
}

INSTANTIATE_TEST_SUITE_P(ConfigAssetLoader, MalformedAsset, ::testing::ValuesIn(kMalformedAssets),
                         [](const auto& testCase) { return testCase.param.name; });

// Without an asset file the caller still gets a configuration it can query, and each key is simply
// absent.
TEST(ConfigAssetLoader, AMissingAssetFileIsReportedByName) {
  ScratchFolder folder;
  testing_support::RecordingLogSink log;
  auto file = LoadConfigAsset(folder / "absent.json", std::nullopt);
  EXPECT_TRUE(log.Contains(logging::Level::Error, (folder / "absent.json").string() + ": no such file"));
  EXPECT_FALSE(file->Config().HasKey("Adjust_App_Token"));
}

TEST(ConfigAssetLoader, ReadsEveryKindLinksObjectsAndBindsTheNamedAsset) {
  ScratchFolder folder;
  // Root selects bundle "b", which leads to Both, and that reads Kinds before Other. Assets may be
  // named before they appear in the file, as Root does with Both and Other. The key "o" points
  // back to Root, but an object value is only a link and does not count as containing it, so no
  // cycle is reported. NoList belongs to no other asset and leaves out its list.
  const auto path = folder.Write("asset.json", R"({"config": "Root", "assets": [
    {"name": "Root", "type": "SwitchBetweenConfigAsset", "currentbundleId": "b",
     "subconfigs": [{"bundleID": "a", "config": "Other"}, {"bundleID": "b", "config": "Both"}]},
    {"name": "Both", "type": "UnionConfigAsset", "subconfigs": ["Kinds", "Other"]},
    {"name": "Kinds", "type": "CommonConfigAsset", "unionParameters": [
      {"key": "i", "value": {"valueType": "intValue", "intValue": -2147483648}},
      {"key": "f", "value": {"valueType": "floatValue", "floatValue": 0.25}},
      {"key": "b", "value": {"valueType": "boolValue", "boolValue": true}},
      {"key": "o", "value": {"valueType": "objectValue", "objectValue": "Root"}},
      {"key": "none", "value": {"valueType": "stringValue", "stringValue": null}},
      {"key": "t", "value": {"valueType": "stringValue", "stringValue": "{u}!"}},
      {"key": "u", "value": {"valueType": "stringValue", "stringValue": "hi"}}]},
    {"name": "Other", "type": "CommonConfigAsset", "unionParameters": [
      {"key": "t", "value": {"valueType": "stringValue", "stringValue": "other"}},
      {"key": "only", "value": {"valueType": "stringValue", "stringValue": "there"}}]},
    {"name": "NoList", "type": "CommonConfigAsset"}]})");
  auto file = ReadConfigAssetFile(path, std::nullopt);
  auto& config = file->Config();
  // The configuration is the very asset the file names, not a copy of it.
  EXPECT_EQ(&config, file->Find("Root"));
  // The lowest 32-bit value is accepted. It arrives through the switch and the union, as do the
  // reads that follow.
  EXPECT_EQ(config.GetInt("i"), INT32_MIN);
  EXPECT_EQ(config.GetFloat("f"), 0.25f);
  EXPECT_TRUE(config.GetBoolean("b"));
  EXPECT_EQ(config.GetObject("o"), file->Find("Root"));
  // The key exists but its text is null, so the error is an invalid operation and not a missing
  // key.
  EXPECT_THROW(config.GetString("none"), Common::InvalidOperationException);
  // Both leaves have "t". Kinds comes first, and its "{u}!" is completed from its own "u" = "hi".
  EXPECT_EQ(config.GetString("t"), "hi!");
  EXPECT_EQ(config.GetString("only"), "there");
  // Find also reaches an asset that Root does not lead to, and a leaf without a list answers
  // false.
  EXPECT_FALSE(file->Find("NoList")->HasKey("t"));
  EXPECT_EQ(file->Find("Absent"), nullptr);
}

// ---- overrides ------------------------------------------------------------------------------

const char* kKindsAsset = R"({"config": "U", "assets": [
  {"name": "U", "type": "UnionConfigAsset", "subconfigs": ["A", "B"]},
  {"name": "A", "type": "CommonConfigAsset", "unionParameters": [
    {"key": "token", "value": {"valueType": "stringValue", "stringValue": "PLACEHOLDER"}},
    {"key": "i", "value": {"valueType": "intValue", "intValue": 1}},
    {"key": "f", "value": {"valueType": "floatValue", "floatValue": 1}},
    {"key": "b", "value": {"valueType": "boolValue", "boolValue": false}},
    {"key": "o", "value": {"valueType": "objectValue"}}]},
  {"name": "B", "type": "CommonConfigAsset", "unionParameters": [
    {"key": "token", "value": {"valueType": "stringValue", "stringValue": "PLACEHOLDER"}},
    {"key": "kept", "value": {"valueType": "stringValue", "stringValue": "PLACEHOLDER"}}]}]})";

// Shows that an override takes the place of the authored value itself, in each leaf that has the
// key, and that it is matched to the kind the key was authored with.
TEST(ConfigOverrides, ReplaceTheAuthoredValueOfTheirKeyInEveryLeaf) {
  ScratchFolder folder;
  const auto asset = folder.Write("asset.json", kKindsAsset);
  // One value for each of text, whole number, float and flag, plus a key that no leaf has. The
  // last one is no fault of the file: the other four still apply.
  const auto overrides =
      folder.Write("real.json", R"({"token": "real-token", "i": 42, "f": 2.5, "b": true, "misspelt_key": "x"})");
  testing_support::RecordingLogSink log;
  auto file = LoadConfigAsset(asset, overrides);
  auto& config = file->Config();
  EXPECT_EQ(config.GetString("token"), "real-token");
  // Read from the second leaf directly, because the union would stop at the first one and hide it.
  EXPECT_EQ(file->Find("B")->GetString("token"), "real-token");
  // A key the override file does not mention keeps the value from the asset file.
  EXPECT_EQ(config.GetString("kept"), "PLACEHOLDER");
  EXPECT_EQ(config.GetInt("i"), 42);
  EXPECT_EQ(config.GetFloat("f"), 2.5f);
  EXPECT_TRUE(config.GetBoolean("b"));
  // The override is what the asset is authored with now: a reset brings it back.
  config.SetString("token", "changed");
  // Had the override been stored as a set value, this would bring back the placeholder.
  config.ResetString("token");
  EXPECT_EQ(config.GetString("token"), "real-token");
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "'misspelt_key' matches no authored key"));
  // The unmatched key is logged as a warning, so no error is expected.
  EXPECT_EQ(log.Count(logging::Level::Error), 0u);
}

// Overrides each key the game reads and reads each one back, which shows that all of them are
// authored as text in the shipped asset.
TEST(ConfigOverrides, TheShippedAssetTakesTheRealValues) {
  ScratchFolder folder;
  std::string text = "{";
  for (const std::string& key : KeysTheGameReads())
    text += "\"" + key + "\": \"" + (IsSecretPart(key) ? "1234567890123" : "value-of-" + key) + "\",";
  // Each entry ends in a comma, and the last one is overwritten with the closing brace. This
  // relies on the list having at least one key: with none, the opening brace would be overwritten.
  text.back() = '}';
  auto file = ReadConfigAssetFile(ShippedAsset(), folder.Write("real.json", text));
  // The secret parts are quoted digits in the file, so they come back as text, digit for digit.
  for (const std::string& key : KeysTheGameReads())
    EXPECT_EQ(file->Config().GetString(key), IsSecretPart(key) ? "1234567890123" : "value-of-" + key);
}

// Column 24 is the second of the two commas, and column 22 is the place just after the
// unterminated text. The remaining cases are valid JSON with an unsuitable value: the kind each
// key is authored with decides what is accepted, so 123 is refused for the text "token" without
// being converted. TextForAWholeNumber puts a good entry before the bad one. A key that holds an
// object cannot be overridden at all.
const MalformedCase kMalformedOverrides[] = {
    {"SyntaxError", "{\"token\": \"SECRET-123\",, }", ": line 1, column 24: not valid JSON"},
    {"UnterminatedText", "{\"token\": \"SECRET-123", ": line 1, column 22: not valid JSON"},
    {"NotAnObject", R"(["SECRET-123"])", ": /: expected an object, found array"},
    {"TextForAWholeNumber", R"({"token": "SECRET-0", "i": "SECRET-123"})",
     ": /i: expected a whole number, found string"},
    {"NumberForAText", R"({"token": 123})", ": /token: expected a text, found number"},
    {"TextForAFlag", R"({"b": "SECRET-123"})", ": /b: expected true or false, found string"},
    {"NullForAText", R"({"token": null})", ": /token: expected a text, found null"},
    {"ObjectEntry", R"({"o": "SECRET-123"})", ": /o: the key 'o' is not authored as a text, number or flag"},
};

// A fixture of its own, so that these cases run against the override file and not the asset file.
class MalformedOverrides : public ::testing::TestWithParam<MalformedCase> {};

// The counterpart of the asset test above: reading throws, while loading logs the error and goes
// on with the values the asset was authored with.
TEST_P(MalformedOverrides, AreReportedByFileAndLocationAndLeaveTheAssetsOwnValues) {
  const MalformedCase& c = GetParam();
  ScratchFolder folder;
  // This file is sound, so a failure can come only from the overrides.
  const auto asset = folder.Write("asset.json", kKindsAsset);
  const auto overrides = folder.Write("real.json", c.text);
  // The error must name the override file, not the asset file it was to be applied to.
  const std::string expected = overrides.string() + c.expected;
  try {
    ReadConfigAssetFile(asset, overrides);
    FAIL() << "the overrides were accepted";
  } catch (const ConfigAssetError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
  }

  testing_support::RecordingLogSink log;
  auto file = LoadConfigAsset(asset, overrides);
  EXPECT_TRUE(log.Contains(logging::Level::Error, expected));
  // All or nothing: no override of the file applies, not even a good one before the fault.
  EXPECT_EQ(file->Config().GetString("token"), "PLACEHOLDER");
  // Still the authored 1. In the case that overrides both keys, neither change is visible.
  EXPECT_EQ(file->Config().GetInt("i"), 1);
  // Looks through the recorded lines of all levels, not only the error, for any part of an
  // override value.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(ConfigOverrides, MalformedOverrides, ::testing::ValuesIn(kMalformedOverrides),
                         [](const auto& testCase) { return testCase.param.name; });

// Losing the override file costs only the overrides. A missing asset file, by contrast, leaves no
// keys at all.
TEST(ConfigOverrides, AMissingOverrideFileIsReportedAndTheAssetStays) {
  ScratchFolder folder;
  testing_support::RecordingLogSink log;
  auto file = LoadConfigAsset(folder.Write("asset.json", kKindsAsset), folder / "absent.json");
  EXPECT_TRUE(log.Contains(logging::Level::Error, (folder / "absent.json").string() + ": no such file"));
  EXPECT_EQ(file->Config().GetString("token"), "PLACEHOLDER");
}

// First checks the choice of path alone with a made-up environment, then the loading with the real
// one.
TEST(ConfigOverrides, TheCommandLineFileWinsOverTheEnvironment) {
  // What is given on the command line, what the environment holds, and the path that should be
  // chosen, or none.
  struct Case {
    std::optional<std::filesystem::path> commandLine;
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> expected;
  };
  // The command line wins when both are given, and the variable serves when it is alone. A
  // variable set to empty text counts as not set, so it does not become an empty path.
  const Case cases[] = {
      {"/cli.json", {{"VELMORA_CONFIG_OVERRIDES", "/env.json"}}, "/cli.json"},
      {std::nullopt, {{"VELMORA_CONFIG_OVERRIDES", "/env.json"}}, "/env.json"},
      {std::nullopt, {{"VELMORA_CONFIG_OVERRIDES", ""}}, std::nullopt},
      {std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Behaves like getenv: null for a name that is not set, otherwise a pointer to its text. The
    // pointer refers to the map of the case, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ConfigOverridePath(c.commandLine, lookup), c.expected);
  }

  // LoadConfigAsset reads the real environment.
  ScratchFolder folder;
  const auto asset = folder.Write("asset.json", kKindsAsset);
  // The last argument replaces a value that may already be set. The text is copied by setenv, so
  // the temporary path may go away afterwards.
  ASSERT_EQ(setenv("VELMORA_CONFIG_OVERRIDES", folder.Write("env.json", R"({"token": "from-env"})").c_str(), 1), 0);
  // Copies the text out, because the loaded file is a temporary that is gone at the end of the
  // statement.
  const auto fromEnvironment = LoadConfigAsset(asset, std::nullopt)->Config().GetString("token");
  // Loaded while the variable is still set, so that the two sources really compete.
  const auto fromCommandLine =
      LoadConfigAsset(asset, folder.Write("cli.json", R"({"token": "from-cli"})"))->Config().GetString("token");
  // The environment belongs to the whole process. Left set, the variable would supply overrides to
  // later loads that pass no path, so it is removed before the results are checked.
  unsetenv("VELMORA_CONFIG_OVERRIDES");
  EXPECT_EQ(fromEnvironment, "from-env");
  EXPECT_EQ(fromCommandLine, "from-cli");
}

}  // namespace
