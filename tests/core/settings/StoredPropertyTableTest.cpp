/*
 * Checks a table that ties reactive properties to keys in a settings store. Read fills each
 * property from its key, or writes and saves the default when the key is missing or of the wrong
 * kind; WriteChanges then subscribes, so each later change is written and saved until the
 * subscriptions are disposed. The tests watch the store's list of operations, where every write is
 * followed by its own save, and the log. To prove that values reached the file, they reopen it and
 * read it into a second, fresh SmallStore.
 */
#include "core/settings/StoredPropertyTable.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/SettingsFile.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Common::Settings::StoredPropertyTable;
using testing_support::RecordingLogSink;
using testing_support::SettingsFile;

namespace {

// The value types wrap a single field, which the table reaches through a member pointer. Their
// equality is what makes setting the current value again count as no change.
struct Flag {
  bool On = false;
  friend bool operator==(const Flag&, const Flag&) = default;
};

struct Count {
  int32_t Value = 0;
  friend bool operator==(const Count&, const Count&) = default;
};

// The numbers are what the store holds, so renumbering an enumerator would change the meaning of
// files already written.
enum class Shade : int32_t { Red = 0, Green = 1, Blue = 2 };

struct Paint {
  Shade Colour = Shade::Red;
  friend bool operator==(const Paint&, const Paint&) = default;
};

struct Name {
  std::string Text;
  friend bool operator==(const Name&, const Name&) = default;
};

// A store of one property of each kind, with defaults other than the value types' own, so that a
// default that is not taken from the table shows.
class SmallStore {
 public:
  // The table keeps hold of the properties given here and the name default captures this, so a
  // SmallStore has to stay where it was built: a copy's table would still work on the original.
  SmallStore() {
    table.Switch(switchedOn, "switched_on", true, &Flag::On)
        .Switch(switchedOff, "switched_off", false, &Flag::On)
        .Integer(count, "count", 7, &Count::Value)
        .Integer(paint, "paint", Shade::Green, &Paint::Colour)
        .Text(
            name, "name", [this] { return "made-" + std::to_string(++namesMade); }, &Name::Text);
  }

  rx::ReactiveProperty<Flag> switchedOn;
  rx::ReactiveProperty<Flag> switchedOff;
  rx::ReactiveProperty<Count> count;
  rx::ReactiveProperty<Paint> paint;
  rx::ReactiveProperty<Name> name;
  int namesMade = 0;
  // Declared last and so destroyed first, before the properties it refers to.
  StoredPropertyTable table;
};

class StoredProperties : public ::testing::Test {
 protected:
  // Goes through the file on every call, because Reopen leaves a store with an empty operation
  // list and what is read next must come from there.
  testing_support::RecordingSettingsStore& Store() { return file.Store(); }

  SettingsFile file;
  SmallStore store;
};

TEST_F(StoredProperties, AFirstReadWritesAndSavesEachDefaultInTableOrder) {
  store.table.Read(Store());
  // Five properties give ten entries, each write with a save of its own instead of one save at the
  // end. Switches are stored as 1 or 0, enumerators by number (Green as 1), and only texts are
  // shown in quotes.
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "switched_on=1", "save",    //
                                    "switched_off=0", "save",   //
                                    "count=7", "save",          //
                                    "paint=1", "save",          //
                                    "name=\"made-1\"", "save",  //
                                }));
  EXPECT_TRUE(store.switchedOn.Value().On);
  EXPECT_FALSE(store.switchedOff.Value().On);
  EXPECT_EQ(store.count.Value().Value, 7);
  EXPECT_EQ(store.paint.Value().Colour, Shade::Green);
  EXPECT_EQ(store.name.Value().Text, "made-1");

  file.Reopen();
  SmallStore again;
  again.table.Read(Store());
  // All five keys are found now, so nothing is written, and the name generator is not even called.
  EXPECT_TRUE(Store().operations.empty());
  EXPECT_EQ(again.namesMade, 0);
  EXPECT_EQ(again.name.Value().Text, "made-1");
  EXPECT_EQ(again.paint.Value().Colour, Shade::Green);
}

TEST_F(StoredProperties, StoredValuesAreReadAsTheyAreAndNothingIsWritten) {
  // Prepare plants values without adding to the operation list, so whatever appears there comes
  // from the table. The two switches are stored as the opposite of their defaults, to show that
  // the stored value wins.
  Store().Prepare("switched_on", 0);
  Store().Prepare("switched_off", 1);
  Store().Prepare("count", -40);
  Store().Prepare("paint", 7);  // no name of Shade: passed on as it is
  Store().Prepare("name", std::string(""));
  store.table.Read(Store());
  EXPECT_TRUE(Store().operations.empty());
  EXPECT_EQ(store.namesMade, 0);
  EXPECT_FALSE(store.switchedOn.Value().On);
  EXPECT_TRUE(store.switchedOff.Value().On);
  EXPECT_EQ(store.count.Value().Value, -40);
  EXPECT_EQ(static_cast<int32_t>(store.paint.Value().Colour), 7);
  EXPECT_EQ(store.name.Value().Text, "");
}

// --- a switch reads on only from 1 ---------------------------------------------------------------

struct SwitchCase {
  const char* name;
  int32_t stored;
  bool readsOn;
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

// Uses both switches because their defaults differ. A stored 2 has to read as off even for
// switched_on, whose default is true, which shows that an odd number is not taken as missing.
class StoredSwitch : public StoredProperties, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StoredSwitch, ReadsOnOnlyFromOneWhateverItsDefault) {
  Store().Prepare("switched_on", GetParam().stored);
  Store().Prepare("switched_off", GetParam().stored);
  store.table.Read(Store());
  EXPECT_EQ(store.switchedOn.Value().On, GetParam().readsOn);
  EXPECT_EQ(store.switchedOff.Value().On, GetParam().readsOn);
  // The odd number is also left in the store; reading does not tidy it up to 0 or 1.
  EXPECT_TRUE(Store().WritesOf("switched_on").empty());
  EXPECT_TRUE(Store().WritesOf("switched_off").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitch,
                         ::testing::Values(SwitchCase{"One", 1, true}, SwitchCase{"Zero", 0, false},
                                           SwitchCase{"Two", 2, false}, SwitchCase{"MinusOne", -1, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- a key of the wrong kind ---------------------------------------------------------------------

struct WrongKindCase {
  const char* name;
  const char* key;
  std::optional<int32_t> storedInt;
  std::optional<std::string> storedText;
  // Only the value, without the key: WritesOf gives "7" where the operation list has "count=7".
  std::string rewrittenAs;  // as the recording store shows the write
  friend void PrintTo(const WrongKindCase& c, std::ostream* os) { *os << c.name; }
};

class StoredWrongKind : public StoredProperties, public ::testing::WithParamInterface<WrongKindCase> {};

TEST_P(StoredWrongKind, IsTreatedAsMissingWithAWarningThatNamesTheKey) {
  const WrongKindCase& c = GetParam();
  if (c.storedInt) Store().Prepare(c.key, *c.storedInt);
  if (c.storedText) Store().Prepare(c.key, *c.storedText);
  // Created before the read so that it catches the warning.
  RecordingLogSink log;
  store.table.Read(Store());
  EXPECT_EQ(Store().WritesOf(c.key), (std::vector<std::string>{c.rewrittenAs}));
  // The other four keys are missing in this run and get their defaults too, so a count of one also
  // shows that a merely missing key is not warned about.
  EXPECT_EQ(log.Count(logging::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(logging::Level::Warning, "\"" + std::string(c.key) + "\""));

  // What was written is what a later start reads, without a warning.
  file.Reopen();
  RecordingLogSink later;
  SmallStore again;
  again.table.Read(Store());
  EXPECT_TRUE(Store().operations.empty());
  EXPECT_EQ(later.Count(logging::Level::Warning), 0u);
}

// Nothing is converted between kinds: the text 12 under count does not become 12 but is replaced
// by the default 7, and Blue is replaced by 1, the default Green, not by Blue's 2.
INSTANTIATE_TEST_SUITE_P(Cases, StoredWrongKind,
                         ::testing::Values(WrongKindCase{"SwitchStoredAsText", "switched_on", std::nullopt, "0", "1"},
                                           WrongKindCase{"CountStoredAsText", "count", std::nullopt, "12", "7"},
                                           WrongKindCase{"CountStoredAsEmptyText", "count", std::nullopt, "", "7"},
                                           WrongKindCase{"ShadeStoredAsItsName", "paint", std::nullopt, "Blue", "1"},
                                           WrongKindCase{"NameStoredAsANumber", "name", 42, std::nullopt,
                                                         "\"made-1\""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- changes -------------------------------------------------------------------------------------

TEST_F(StoredProperties, EachLaterChangeIsWrittenAndSavedAtOnceAndAnEqualValueWritesNothing) {
  // Read comes before WriteChanges, so that loading the values is not itself taken for a change
  // and written back.
  store.table.Read(Store());
  rx::CompositeDisposable subscriptions;
  store.table.WriteChanges(Store(), subscriptions);
  // The ten are the five writes and five saves of the first read.
  EXPECT_EQ(Store().operations.size(), 10u) << "subscribing writes nothing";
  Store().operations.clear();

  // These repeat the values the properties already hold from their defaults, so no write may
  // follow.
  store.switchedOn.SetValue({true});
  store.count.SetValue({7});
  store.name.SetValue({"made-1"});
  EXPECT_TRUE(Store().operations.empty());

  store.switchedOn.SetValue({false});
  store.switchedOff.SetValue({true});
  store.count.SetValue({-3});
  store.paint.SetValue({Shade::Blue});
  store.name.SetValue({"player-7"});
  // A second change to count, at the top of the int32 range. It gets a write of its own after the
  // name, so the list follows the order of the changes and not that of the table.
  store.count.SetValue({2147483647});
  EXPECT_EQ(Store().operations, (std::vector<std::string>{
                                    "switched_on=0", "save",      //
                                    "switched_off=1", "save",     //
                                    "count=-3", "save",           //
                                    "paint=2", "save",            //
                                    "name=\"player-7\"", "save",  //
                                    "count=2147483647", "save",   //
                                }));

  subscriptions.Dispose();
  Store().operations.clear();
  // The property itself still takes the 5, but the file keeps 2147483647, as the reopened store
  // shows below.
  store.count.SetValue({5});
  EXPECT_TRUE(Store().operations.empty()) << "nothing is written once the subscriptions are disposed";

  file.Reopen();
  SmallStore again;
  again.table.Read(Store());
  EXPECT_FALSE(again.switchedOn.Value().On);
  EXPECT_TRUE(again.switchedOff.Value().On);
  EXPECT_EQ(again.count.Value().Value, 2147483647);
  EXPECT_EQ(again.paint.Value().Colour, Shade::Blue);
  EXPECT_EQ(again.name.Value().Text, "player-7");
}

TEST_F(StoredProperties, AFailedSaveIsLoggedNotRaisedAndTheChangeIsSavedWithTheNextOne) {
  store.table.Read(Store());
  rx::CompositeDisposable subscriptions;
  store.table.WriteChanges(Store(), subscriptions);
  RecordingLogSink log;
  Store().failSaves = true;
  // The write and save run inside SetValue, so a failure raised there would reach whoever set the
  // property. It must end in the log, with the new value kept in memory.
  EXPECT_NO_THROW(store.count.SetValue({11}));
  EXPECT_EQ(store.count.Value().Value, 11);
  EXPECT_TRUE(log.Contains(logging::Level::Error, "disk I/O error"));
  Store().failSaves = false;
  // A change to another key: its save has to carry the earlier count along, which is why 11 is
  // found after the reopen although count was not set again.
  store.switchedOff.SetValue({true});
  // The subscriptions belong to the store as it was before the reopen, so they end first.
  subscriptions.Dispose();

  file.Reopen();
  SmallStore again;
  again.table.Read(Store());
  EXPECT_EQ(again.count.Value().Value, 11);
  EXPECT_TRUE(again.switchedOff.Value().On);
}

}  // namespace
