// No value of the configuration asset reaches a log line or an error text, whatever fails:
// only key, asset and file names do.

#include "ConfigTestSupport.hpp"
#include "core/config/ConfigAssetLoader.hpp"
#include "core/config/SwitchBetweenConfigAsset.hpp"
#include "core/config/UnionConfigAsset.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Common::Configuration::Assets::AbstractConfigAsset;
using Common::Configuration::Assets::CommonConfigAsset;
using Common::Configuration::Assets::LoadConfigAsset;
using Common::Configuration::Assets::ReadConfigAssetFile;
using config_test::ScratchFolder;

// Secret-looking values in every slot that can hold text, and references that fail.
const char* kSecretAsset = R"({"config": "Root", "assets": [
  {"name": "Root", "type": "SwitchBetweenConfigAsset", "currentbundleId": "game",
   "subconfigs": [{"bundleID": "game", "config": "Both"}]},
  {"name": "Both", "type": "UnionConfigAsset", "subconfigs": ["Secrets", "Numbers"]},
  {"name": "Secrets", "type": "CommonConfigAsset", "unionParameters": [
    {"key": "token", "value": {"valueType": "stringValue", "stringValue": "SECRET-123"}},
    {"key": "dangling", "value": {"valueType": "stringValue", "stringValue": "SECRET-123{SECRET-456}"}},
    {"key": "self", "value": {"valueType": "stringValue", "stringValue": "SECRET-123{self}"}},
    {"key": "grow", "value": {"valueType": "stringValue", "stringValue": "{g1}{g1}SECRET-1"}},
    {"key": "g1", "value": {"valueType": "stringValue", "stringValue": "{g2}{g2}SECRET-1"}},
    {"key": "g2", "value": {"valueType": "stringValue", "stringValue": "{g3}{g3}SECRET-1"}},
    {"key": "g3", "value": {"valueType": "stringValue", "stringValue": "{grow}SECRET-1"}},
    {"key": "object", "value": {"valueType": "objectValue", "objectValue": "Root"}}]},
  {"name": "Numbers", "type": "CommonConfigAsset", "unionParameters": [
    {"key": "count", "value": {"valueType": "intValue", "intValue": 5, "stringValue": "SECRET-123"}}]}]})";

// The recorder is created before the first load, so log lines from every later step are captured.
// Failures are provoked in two groups, reads from a loaded asset and files that cannot be loaded,
// and their texts gather in errors. The searches run at the end, over both the error texts and the
// log lines, so a new failing case belongs above them and must be added to the expected count.
TEST(ConfigSecrecy, NoValueAppearsInAnyLogLineOrErrorText) {
  ScratchFolder folder;
  testing_support::RecordingLogSink log;
  std::vector<std::string> errors;
  // Runs an action that has to throw and keeps its message with the label in front. Only
  // std::exception is caught, so anything else thrown would escape and fail the test.
  const auto expectFailure = [&](const char* what, const std::function<void()>& action) {
    try {
      action();
      // This is a non-fatal failure, so the remaining cases still run; the missing entry then
      // shows up in the count of errors checked below.
      ADD_FAILURE() << what << " did not fail";
    } catch (const std::exception& error) {
      errors.push_back(std::string(what) + ": " + error.what());
    }
  };

  // The override file gives token a second secret, SECRET-789, so that values from override files
  // are searched for as well as those from the asset. SECRET-KEYLESS is a key, and key names may
  // be shown, which is why no search looks for it.
  const auto asset = folder.Write("asset.json", kSecretAsset);
  const auto good = folder.Write("good.json", R"({"token": "SECRET-789", "SECRET-KEYLESS": 1})");
  auto file = LoadConfigAsset(asset, good);
  AbstractConfigAsset& config = file->Config();
  // Proves that the override took effect: the asset itself holds SECRET-123 for token. Without
  // this, the search for SECRET-7 could pass simply because the value was never loaded.
  ASSERT_EQ(config.GetString("token"), "SECRET-789");

  // Reads that fail.
  expectFailure("dangling reference", [&] { config.GetString("dangling"); });
  // The text of self refers to itself, so resolving it has no end and must be reported as an
  // error.
  expectFailure("self reference", [&] { config.GetString("self"); });
  // The chain runs grow, g1, g2, g3 and back to grow. Three of the four texts name the next key
  // twice, so one trip around would already reach grow 2 x 2 x 2 = 8 times if each reference were
  // followed.
  expectFailure("cycle through a chain", [&] { config.GetString("grow"); });
  expectFailure("missing key", [&] { config.GetString("absent"); });
  // The object entry refers to Root, a SwitchBetweenConfigAsset, so asking for it as a
  // CommonConfigAsset has to fail.
  expectFailure("wrong object type", [&] { config.GetObject<CommonConfigAsset>("object"); });
  // The count entry is declared as an int but also carries SECRET-123 in its text slot. Reading it
  // as text must fail, and the message must not quote that slot.
  expectFailure("text slot of an int", [&] {
    config.ClearUnused();
    config.GetString("count");
  });
  // The cast holds because the asset's config member names Root, whose type is
  // SwitchBetweenConfigAsset. It refers to the same object as config, so changing the bundle id
  // here affects the reads that follow.
  auto& root = static_cast<Common::Configuration::Assets::SwitchBetweenConfigAsset&>(config);
  root.SetCurrentbundleId("SECRET-bundle-is-a-name-not-a-value");
  // No subconfig has this bundle id, so even token, which was readable before, now fails. The id
  // is a name and may be shown; its text avoids the three prefixes searched for at the end.
  expectFailure("unknown bundle", [&] { config.GetString("token"); });
  // Goes back to the one bundle id the asset knows. The reset that follows names a key without an
  // entry and stands outside expectFailure, so it must return without throwing.
  root.SetCurrentbundleId("game");
  config.ResetString("absent");
  // big is 600010 characters long, so double would expand to 2 x 600010 + 1 = 1200021. The secret
  // sits at the end of big, where a message quoting the tail of the text would show it.
  auto big = config_test::TextLeaf({{"big", std::string(600000, 'S') + "SECRET-123"}, {"double", "{big}-{big}"}});
  expectFailure("text too long", [&] { big->GetString("double"); });

  // Files that fail, each with a secret next to the fault.
  const std::vector<std::pair<const char*, std::string>> badOverrides = {
      {"override syntax", R"({"token": "SECRET-123",, })"}, {"override unterminated", R"({"token": "SECRET-123)"},
      {"override type", R"({"count": "SECRET-123"})"},      {"override of an object", R"({"object": "SECRET-123"})"},
      {"override not an object", R"(["SECRET-123"])"},
  };
  for (const auto& [what, text] : badOverrides) {
    const auto path = folder.Write("bad.json", text);
    // Each bad file is used twice. ReadConfigAssetFile must throw, which feeds errors, while
    // LoadConfigAsset runs outside expectFailure and must get past the same file without an
    // exception, which leaves the log as the place to look for a leak.
    expectFailure(what, [&] { ReadConfigAssetFile(asset, path); });
    LoadConfigAsset(asset, path);
  }
  // The first case cuts the asset's text at 700 characters, after the first secrets and before the
  // closing brackets. The other two are well-formed JSON with the secret in the very member that
  // is wrong.
  const std::vector<std::pair<const char*, std::string>> badAssets = {
      {"asset syntax", std::string(kSecretAsset).substr(0, 700)},
      {"asset type", R"({"config": "L", "assets": [{"name": "L", "type": "CommonConfigAsset", "unionParameters": [
          {"key": "k", "value": {"valueType": "intValue", "intValue": "SECRET-123"}}]}]})"},
      {"asset value type", R"({"config": "L", "assets": [{"name": "L", "type": "CommonConfigAsset",
          "unionParameters": [{"key": "k", "value": {"valueType": "SECRET-123"}}]}]})"},
  };
  for (const auto& [what, text] : badAssets) {
    const auto path = folder.Write("bad-asset.json", text);
    // Here the asset file itself is broken and there is no override, so the failure can only come
    // from reading the asset.
    expectFailure(what, [&] { ReadConfigAssetFile(path, std::nullopt); });
    LoadConfigAsset(path, std::nullopt);
  }

  // Eight failing reads, five overrides and three assets make 16 messages. Stopping on any other
  // count keeps the searches below from passing because a case produced no text.
  ASSERT_EQ(errors.size(), 8u + badOverrides.size() + badAssets.size());
  // Searching for prefixes also finds shortened values: SECRET-1 covers SECRET-123 and the bare
  // SECRET-1 of the chain, SECRET-4 covers SECRET-456, and SECRET-7 covers SECRET-789 from the
  // good override.
  for (const std::string& text : errors) EXPECT_EQ(text.find("SECRET-1"), std::string::npos) << text;
  for (const std::string& text : errors) EXPECT_EQ(text.find("SECRET-4"), std::string::npos) << text;
  for (const std::string& text : errors) EXPECT_EQ(text.find("SECRET-7"), std::string::npos) << text;
  const auto lines = log.Lines();
  // Asks for at least one line per bad file, 5 + 3 = 8, since an empty log would satisfy the
  // searches without proving anything.
  EXPECT_GE(lines.size(), badOverrides.size() + badAssets.size());
  for (const auto& line : lines) EXPECT_EQ(line.text.find("SECRET-1"), std::string::npos) << line.text;
  for (const auto& line : lines) EXPECT_EQ(line.text.find("SECRET-4"), std::string::npos) << line.text;
  for (const auto& line : lines) EXPECT_EQ(line.text.find("SECRET-7"), std::string::npos) << line.text;
}

}  // namespace
