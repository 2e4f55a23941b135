// The leaf configuration asset: brace substitution, sets, resets and the clearing of unused
// slots.

#include "ConfigTestSupport.hpp"
#include "core/config/CommonConfigAsset.hpp"
#include "core/config/ConfigAssetErrors.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Common::DuplicateKeyException;
using Common::InvalidCastException;
using Common::InvalidOperationException;
using Common::KeyNotFoundException;
using Common::Configuration::Assets::CommonConfigAsset;
using Common::Configuration::Assets::ConfigCycleException;
using config_test::TextLeaf;
using ValueTypeEnum = CommonConfigAsset::ValueTypeEnum;

// How a read ends: with text, or with one of the three errors the test tells apart.
enum class Outcome { Text, KeyNotFound, Cycle, Invalid };

// One leaf and one read of it. The entries are key and text pairs that become the whole content of
// the leaf.
struct SubstitutionCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> entries;
  std::string key;
  Outcome outcome;
  std::string expected;  // the text read, or a fragment of the error
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const SubstitutionCase& c, std::ostream* out) { *out << c.name; }

class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

// Each way out of the read is compared with the outcome the case asks for. Catch clauses are tried
// from top to bottom, so a cycle is recognised first whatever its base class.
TEST_P(Substitution, ReadsTheTextWithItsReferencesReplaced) {
  const SubstitutionCase& c = GetParam();
  auto leaf = TextLeaf(c.entries);
  std::string message;
  try {
    const std::string text = leaf->GetString(c.key);
    // A read that should have failed stops here and shows the text it produced.
    ASSERT_EQ(c.outcome, Outcome::Text) << "read " << text;
    EXPECT_EQ(text, c.expected);
    return;
  } catch (const ConfigCycleException& error) {
    EXPECT_EQ(c.outcome, Outcome::Cycle);
    message = error.what();
  } catch (const KeyNotFoundException& error) {
    EXPECT_EQ(c.outcome, Outcome::KeyNotFound);
    message = error.what();
  } catch (const InvalidOperationException& error) {
    EXPECT_EQ(c.outcome, Outcome::Invalid);
    message = error.what();
  }
  // Reached after a caught error only, since a successful read has returned. The case gives a
  // fragment, so the rest of the wording is free to change.
  EXPECT_NE(message.find(c.expected), std::string::npos) << message;
}

// Builds length + 1 entries, each referring to the next. Chain(2) gives k0 = "{k1}", k1 = "{k2}"
// and k2 = "end", so reading k0 yields "end" after following two references.
std::vector<std::pair<std::string, std::string>> Chain(int length) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < length; ++i) entries.emplace_back("k" + std::to_string(i), "{k" + std::to_string(i + 1) + "}");
  entries.emplace_back("k" + std::to_string(length), "end");
  return entries;
}

// Each level refers twice to the next one, so the work doubles with each level.
std::vector<std::pair<std::string, std::string>> Doubling(int levels) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Doubling(2) gives d0 = "{d1}-{d1}", d1 = "{d2}-{d2}" and d2 = "xy", so d0 reads "xy-xy-xy-xy".
  // The 40 levels used below would need 2^40 copies of "xy", so that read can end only if
  // something bounds the work.
  for (int i = 0; i < levels; ++i)
    entries.emplace_back("d" + std::to_string(i), "{d" + std::to_string(i + 1) + "}-{d" + std::to_string(i + 1) + "}");
  entries.emplace_back("d" + std::to_string(levels), "xy");
  return entries;
}

// Replacement works on the innermost braces and does not scan its result again: "{x{b}}" with b =
// "1" becomes "{x1}", which stays as text and is not looked up as key x1. Errors carry the path or
// the key at fault: a missing reference names the key whose text holds it, and a cycle lists the
// keys from the one read to the repeated one. The two Chain cases lie on either side of the depth
// limit, ten above it and one below.
const SubstitutionCase kSubstitutionCases[] = {
    {"PlainText", {{"a", "plain"}}, "a", Outcome::Text, "plain"},
    {"RepeatedReferenceReplacedEverywhere", {{"a", "x{b}y{b}"}, {"b", "1"}}, "a", Outcome::Text, "x1y1"},
    {"ReferencesAreSubstitutedFirst", {{"a", "{b}"}, {"b", "{c}"}, {"c", "z"}}, "a", Outcome::Text, "z"},
    {"TwoDifferentReferences", {{"a", "{b}+{c}"}, {"b", "1"}, {"c", "2"}}, "a", Outcome::Text, "1+2"},
    {"EmptyBracesReadTheEmptyKey", {{"a", "<{}>"}, {"", "E"}}, "a", Outcome::Text, "<E>"},
    {"OnlyInnermostBracesMatch", {{"a", "{x{b}}"}, {"b", "1"}}, "a", Outcome::Text, "{x1}"},
    {"UnclosedBraceIsText", {{"a", "{b"}, {"b", "1"}}, "a", Outcome::Text, "{b"},
    {"EmptyText", {{"a", ""}}, "a", Outcome::Text, ""},
    {"MissingKey", {{"a", "x"}}, "nope", Outcome::KeyNotFound, "'nope'"},
    {"ReferenceToMissingKeyNamesTheReferringKey", {{"a", "{b}"}, {"b", "{gone}"}}, "a", Outcome::KeyNotFound, "'b'"},
    {"SelfReference", {{"a", "x{a}"}}, "a", Outcome::Cycle, "(a -> a)"},
    {"IndirectSelfReference", {{"a", "{b}"}, {"b", "{c}"}, {"c", "{a}"}}, "a", Outcome::Cycle, "(a -> b -> c -> a)"},
    {"CycleBelowTheKeyRead", {{"a", "{b}"}, {"b", "{b}"}}, "a", Outcome::Cycle, "(a -> b -> b)"},
    {"DeepChainIsBounded", Chain(CommonConfigAsset::kMaxSubstitutionDepth + 10), "k0", Outcome::Invalid, "deeper"},
    {"ChainWithinTheBound", Chain(CommonConfigAsset::kMaxSubstitutionDepth - 1), "k0", Outcome::Text, "end"},
    {"DoublingIsBounded", Doubling(40), "d0", Outcome::Invalid, "'d0'"},
};

// The lambda turns the case name into the test name, so names in the table must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(CommonConfigAsset, Substitution, ::testing::ValuesIn(kSubstitutionCases),
                         [](const auto& testCase) { return testCase.param.name; });

// A leaf with one entry of each kind, each with a stray text slot too.
std::unique_ptr<CommonConfigAsset> MixedLeaf(engine::Object* object) {
  // Entry 0 keeps the default kind, which is text. The other five are given a kind below.
  std::vector<CommonConfigAsset::KeyValueValueUnion> list(6);
  const char* keys[] = {"text", "int", "float", "bool", "object", "odd"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].key = keys[i];
    // The stray text goes into a slot that the kind of entries 1 to 5 does not select. It lets the
    // ClearUnused test see whether such slots are emptied.
    list[i].value->stringValue = std::string("stray ") + keys[i];
  }
  list[0].value->stringValue = "authored";
  list[1].value->valueType = ValueTypeEnum::intValue;
  list[1].value->intValue = 7;
  list[2].value->valueType = ValueTypeEnum::floatValue;
  list[2].value->floatValue = 2.5f;
  list[3].value->valueType = ValueTypeEnum::boolValue;
  list[3].value->boolValue = true;
  list[4].value->valueType = ValueTypeEnum::objectValue;
  list[4].value->objectValue = object;
  // The value 9 is outside the named kinds. The int slot is filled as well, so that a clearing has
  // something to remove besides the text.
  list[5].value->valueType = static_cast<ValueTypeEnum>(9);
  list[5].value->intValue = 3;
  return std::make_unique<CommonConfigAsset>(std::move(list));
}

TEST(CommonConfigAsset, GetsReadTheMatchingSlotWithoutSubstitution) {
  // Declared before the leaf, which keeps a plain pointer to it, so it is destroyed after the
  // leaf. Its text refers to a key it lacks; handing out the object does not read that text.
  auto other = TextLeaf({{"v", "{w}"}});
  auto leaf = MixedLeaf(other.get());
  EXPECT_EQ(leaf->GetInt("int"), 7);
  EXPECT_EQ(leaf->GetFloat("float"), 2.5f);
  EXPECT_TRUE(leaf->GetBoolean("bool"));
  EXPECT_EQ(leaf->GetObject("object"), other.get());
  EXPECT_EQ(leaf->GetObject<CommonConfigAsset>("object"), other.get());
  EXPECT_EQ(leaf->GetObject<CommonConfigAsset>("text"), nullptr);  // nothing stored
  EXPECT_THROW(leaf->GetInt("missing"), KeyNotFoundException);
  EXPECT_TRUE(leaf->HasKey("odd"));
  EXPECT_FALSE(leaf->HasKey("missing"));
}

TEST(CommonConfigAsset, GetObjectOfAnotherTypeIsACastError) {
  // Derives from the common base but is no configuration asset, so the stored pointer is valid and
  // only the typed read can fail.
  class Unrelated : public engine::Object {};
  Unrelated unrelated;
  auto leaf = MixedLeaf(&unrelated);
  EXPECT_THROW(leaf->GetObject<CommonConfigAsset>("object"), InvalidCastException);
}

TEST(CommonConfigAsset, ASetReplacesEveryKindAndAResetBringsTheAuthoredSlotBack) {
  auto leaf = MixedLeaf(nullptr);
  // A set replaces the whole value, not one slot of it: after this the key has an int and no text.
  leaf->SetInt("text", 5);
  EXPECT_EQ(leaf->GetInt("text"), 5);
  EXPECT_THROW(leaf->GetString("text"), InvalidOperationException);  // the new value holds no text
  leaf->ResetString("text");
  EXPECT_EQ(leaf->GetString("text"), "authored");
  EXPECT_EQ(leaf->GetInt("text"), 0);  // a reset holds only the slot it names

  // A leaf accepts a set of a key it was not authored with, and HasKey is not needed first.
  leaf->SetString("added", "new");  // a new key
  EXPECT_EQ(leaf->GetString("added"), "new");
  // Changes two authored keys of different kinds, so that ResetAll has to restore both, next to
  // the added key it must leave alone.
  leaf->SetString("text", "changed");
  leaf->SetBool("bool", false);
  leaf->ResetAll();
  EXPECT_EQ(leaf->GetString("text"), "authored");
  EXPECT_TRUE(leaf->GetBoolean("bool"));
  EXPECT_EQ(leaf->GetString("added"), "new");  // not authored: keeps its set value
}

TEST(CommonConfigAsset, AResetOfAKeyNeverAuthoredIsLoggedByNameAndChangesNothing) {
  testing_support::RecordingLogSink log;
  auto leaf = MixedLeaf(nullptr);
  leaf->SetString("added", "new");
  // One call for each of the five kinds, all on the same key, so the loop expects one logged error
  // from each.
  const std::vector<std::function<void()>> resets = {
      [&] { leaf->ResetString("added"); }, [&] { leaf->ResetInt("added"); },    [&] { leaf->ResetFloat("added"); },
      [&] { leaf->ResetBool("added"); },   [&] { leaf->ResetObject("added"); },
  };
  for (const auto& reset : resets) reset();
  EXPECT_EQ(leaf->GetString("added"), "new");
  EXPECT_EQ(log.Count(logging::Level::Error), resets.size());
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Trying to reset key : added but it was not found !"));
}

TEST(CommonConfigAsset, ClearUnusedKeepsTheAuthoredKindSeenThroughEveryKeyNotReplaced) {
  auto leaf = MixedLeaf(nullptr);
  // Done before the clearing so that the key holds a set value while its authored entry still
  // exists behind it.
  leaf->SetString("float", "replaced");
  leaf->ClearUnused();
  EXPECT_EQ(leaf->GetString("text"), "authored");
  EXPECT_THROW(leaf->GetString("int"), InvalidOperationException);  // its stray text is gone
  EXPECT_EQ(leaf->GetInt("int"), 7);
  EXPECT_THROW(leaf->GetString("bool"), InvalidOperationException);
  EXPECT_TRUE(leaf->GetBoolean("bool"));
  EXPECT_EQ(leaf->GetString("float"), "replaced");  // replaced before: not the authored object
  EXPECT_EQ(leaf->GetInt("odd"), 0);                // a kind outside the five clears every slot
  EXPECT_THROW(leaf->GetString("odd"), InvalidOperationException);
  leaf->ResetFloat("float");
  // The authored number comes back although the key was replaced when the unused slots were
  // cleared.
  EXPECT_EQ(leaf->GetFloat("float"), 2.5f);
}

TEST(CommonConfigAsset, AKeyAuthoredTwiceFailsTheLookup) {
  // The repeated key is separated by another one, and no read is made: building the leaf is enough
  // to fail.
  EXPECT_THROW(TextLeaf({{"a", "1"}, {"b", "2"}, {"a", "3"}}), DuplicateKeyException);
}

TEST(CommonConfigAsset, WithoutAnAuthoredListEveryReadFails) {
  testing_support::RecordingLogSink log;
  // No list at all, which is not the same as an empty one. Reads report a missing key, a set is
  // refused as an invalid operation, a reset is logged, and ResetAll and ClearUnused simply
  // return.
  CommonConfigAsset leaf(std::nullopt);
  EXPECT_FALSE(leaf.HasKey("a"));
  EXPECT_THROW(leaf.GetString("a"), KeyNotFoundException);
  EXPECT_THROW(leaf.GetBoolean("a"), KeyNotFoundException);
  EXPECT_THROW(leaf.SetString("a", "x"), InvalidOperationException);
  leaf.ResetString("a");
  leaf.ResetAll();
  leaf.ClearUnused();
  EXPECT_TRUE(log.Contains(logging::Level::Error, "Trying to reset key : a but it was not found !"));
}

}  // namespace
