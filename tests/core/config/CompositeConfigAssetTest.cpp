// The switch and the union: forwarding, their errors, and assets that contain themselves.

#include "ConfigTestSupport.hpp"
#include "core/config/ConfigAssetErrors.hpp"
#include "core/config/SwitchBetweenConfigAsset.hpp"
#include "core/config/UnionConfigAsset.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Common::DuplicateKeyException;
using Common::KeyNotFoundException;
using Common::Configuration::Assets::AbstractConfigAsset;
using Common::Configuration::Assets::ConfigCycleException;
using Common::Configuration::Assets::SwitchBetweenConfigAsset;
using Common::Configuration::Assets::UnionConfigAsset;
using config_test::TextLeaf;

// A read or a set stops at the first leaf that has the key, while a reset goes on to all that have
// it. The order of the list is thus the order of precedence.
TEST(UnionConfigAsset, ReadsFromTheFirstLeafThatHasTheKeyAndResetsInEvery) {
  auto first = TextLeaf({{"shared", "first"}, {"ref", "{only_second}"}});
  auto second = TextLeaf({{"shared", "second"}, {"only_second", "2"}});
  // The union is given plain pointers, so the leaves are declared first and outlive it.
  UnionConfigAsset both({first.get(), second.get()});

  EXPECT_EQ(both.GetString("shared"), "first");
  EXPECT_EQ(both.GetString("only_second"), "2");
  EXPECT_TRUE(both.HasKey("only_second"));
  EXPECT_FALSE(both.HasKey("none"));
  // Substitution happens inside the serving leaf, against its own keys only.
  EXPECT_THROW(both.GetString("ref"), KeyNotFoundException);

  both.SetString("shared", "set");
  EXPECT_EQ(first->GetString("shared"), "set");
  EXPECT_EQ(second->GetString("shared"), "second");
  // Changed directly, because the set through the union reached only the first leaf. Without this
  // the reset would have nothing to restore in the second.
  second->SetString("shared", "set too");
  both.ResetString("shared");
  EXPECT_EQ(first->GetString("shared"), "first");
  EXPECT_EQ(second->GetString("shared"), "second");
  both.ResetString("none");  // no leaf has it: no error

  try {
    both.GetString("none");
    FAIL() << "a key no leaf has was read";
  } catch (const KeyNotFoundException& error) {
    EXPECT_STREQ(error.what(), "Key : none not found");
  }
  // Unlike a leaf, which adds an unknown key on a set, the union has no leaf to choose for it and
  // fails.
  EXPECT_THROW(both.SetInt("none", 1), KeyNotFoundException);
}

TEST(SwitchBetweenConfigAsset, ForwardsToTheAssetOfTheCurrentBundleId) {
  testing_support::RecordingLogSink log;
  auto game = TextLeaf({{"k", "game"}});
  auto sample = TextLeaf({{"k", "sample"}});
  // The first argument selects the current bundle id; the list maps each id to the asset that
  // serves it.
  SwitchBetweenConfigAsset bundles("game", {{"game", game.get()}, {"sample", sample.get()}});

  EXPECT_EQ(bundles.GetString("k"), "game");
  bundles.SetCurrentbundleId("sample");
  EXPECT_EQ(bundles.GetString("k"), "sample");
  // The flag is a new key, read back from the sample leaf itself to show where the set went.
  bundles.SetBoolToTrue("flag");
  EXPECT_TRUE(sample->GetBoolean("flag"));
  bundles.SetBoolToFalse("flag");
  EXPECT_FALSE(sample->GetBoolean("flag"));

  bundles.SetCurrentbundleId("unknown");
  // With no asset for the current id even HasKey throws; it does not answer false.
  EXPECT_THROW(bundles.HasKey("k"), KeyNotFoundException);
  // No entry matches, so the error is logged and both entries stay. With a matching id, as below,
  // only that entry is kept.
  bundles.ClearUnused();
  EXPECT_TRUE(log.Contains(logging::Level::Error, "No Bundle Id Matches currentbundleId !"));
  EXPECT_EQ(bundles.Subconfigs().size(), 2u);

  bundles.SetCurrentbundleId("sample");
  bundles.ClearUnused();
  // An assertion, since the next line reads element 0.
  ASSERT_EQ(bundles.Subconfigs().size(), 1u);
  EXPECT_EQ(bundles.Subconfigs()[0].config, sample.get());
}

TEST(SwitchBetweenConfigAsset, ABundleIdGivenTwiceFailsTheLookup) {
  auto leaf = TextLeaf({{"k", "v"}});
  // Both entries name the same leaf, so it is the repeated id alone that is refused.
  EXPECT_THROW(SwitchBetweenConfigAsset("a", {{"a", leaf.get()}, {"a", leaf.get()}}), DuplicateKeyException);
}

// Every operation of an asset, by name.
const std::vector<std::pair<const char*, std::function<void(AbstractConfigAsset&)>>> kOperations = {
    {"HasKey", [](AbstractConfigAsset& a) { a.HasKey("k"); }},
    {"GetString", [](AbstractConfigAsset& a) { a.GetString("k"); }},
    {"GetInt", [](AbstractConfigAsset& a) { a.GetInt("k"); }},
    {"GetObject", [](AbstractConfigAsset& a) { a.GetObject("k"); }},
    {"SetString", [](AbstractConfigAsset& a) { a.SetString("k", "v"); }},
    {"SetBool", [](AbstractConfigAsset& a) { a.SetBool("k", true); }},
    {"ResetString", [](AbstractConfigAsset& a) { a.ResetString("k"); }},
    {"ResetAll", [](AbstractConfigAsset& a) { a.ResetAll(); }},
    {"ClearUnused", [](AbstractConfigAsset& a) { a.ClearUnused(); }},
};

TEST(CompositeConfigAssets, AnAssetThatContainsItselfFailsEveryOperationInsteadOfRecursing) {
  auto leaf = TextLeaf({{"other", "v"}});
  // A switch that is its own sub-asset.
  SwitchBetweenConfigAsset direct("self", {});
  direct.SetName("Direct");
  // A switch can be pointed at itself only once it exists, so the entry is set after construction.
  // OnEnable follows before any operation is tried.
  direct.SetSubconfigs({{"self", &direct}});
  direct.OnEnable();
  // A union that reaches itself through a switch, behind a leaf without the key.
  UnionConfigAsset* outerPtr = nullptr;
  // Created empty because the union needs its address first; the entry added below closes the loop
  // from outer to middle and back to outer.
  SwitchBetweenConfigAsset middle("loop", {});
  UnionConfigAsset outer({leaf.get(), &middle});
  outer.SetName("Outer");
  outerPtr = &outer;
  middle.SetSubconfigs({{"loop", outerPtr}});
  middle.OnEnable();

  for (AbstractConfigAsset* asset :
       {static_cast<AbstractConfigAsset*>(&direct), static_cast<AbstractConfigAsset*>(&outer)}) {
    // Nine operations on two assets give 18 checks. The key "k" is in no leaf, so a lookup in
    // outer goes past the leaf and into the loop.
    for (const auto& [name, operation] : kOperations) {
      // All checks fail on the same line, so the trace names the asset and the operation.
      SCOPED_TRACE(asset->Name() + " " + name);
      EXPECT_THROW(operation(*asset), ConfigCycleException);
    }
  }
  // The guard is released after a failure: the leaf-only paths still work.
  EXPECT_EQ(outer.GetString("other"), "v");
}

// The nested union reaches the leaf by four routes, two through each mention of the inner union. A
// repeated visit is allowed as long as the asset is not already being visited further up the same
// path.
TEST(CompositeConfigAssets, TheSameLeafTwiceIsNotACycle) {
  auto leaf = TextLeaf({{"k", "v"}});
  UnionConfigAsset twice({leaf.get(), leaf.get()});
  UnionConfigAsset nested({&twice, &twice});
  EXPECT_EQ(nested.GetString("k"), "v");
  nested.ResetString("k");
  nested.ResetAll();
  EXPECT_EQ(nested.GetString("k"), "v");
}

}  // namespace
