// The tutorial page logic: which popups are pages, their authored entries, their follow-ups,
// and each mode's first and last page and completed flag as the two switches select the mode.

#include "core/text/EnumTraits.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/tutorials/Controllers/TutorialPopupHelper.hpp"
#include "screen_flow/velmora_popups/Entities/PopupType.hpp"
#include "support/PreferenceStoresStandIn.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using Scripts::Popups::PopupType;
using Scripts::Tutorial::TutorialPopupHelper;

// Every page and the entry of the settings it is filled from, in order.
const std::map<PopupType, std::string> kPageEntries{
    {PopupType::TutorialNormal1, "Normal_1"},     {PopupType::TutorialNormal2, "Normal_2"},
    {PopupType::TutorialNormal3, "Normal_3"},     {PopupType::TutorialNormal4, "Normal_4"},
    {PopupType::TutorialNormal5, "Normal_5"},     {PopupType::TutorialNormal6, "Normal_6"},
    {PopupType::TutorialExpert1, "Expert_1"},     {PopupType::TutorialExpert2, "Expert_2"},
    {PopupType::TutorialHardCore1, "Hardcore_1"}, {PopupType::TutorialHardCore2, "Hardcore_2"},
    {PopupType::TutorialHardCore3, "Hardcore_3"},
};

// Taking the types from the enum's own name table means a popup type added there joins both loops
// below without an edit here. PopupType{} has to be tested apart from the loops.
std::vector<PopupType> AllPopupTypes() {
  std::vector<PopupType> types;
  for (const auto& [type, name] : Common::EnumTraits<PopupType>::names) types.push_back(type);
  return types;
}

// Runs `call` and gives the text of the std::invalid_argument it raised ("" when none).
std::string InvalidArgumentText(const std::function<void()>& call) {
  // Only std::invalid_argument is caught, so an exception of another type escapes and fails the
  // test. A call that returns normally gives "", which equals none of the messages expected below,
  // so a missing exception fails the comparison too.
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

// googletest builds a new fixture for each test, so a mode set on `modes` in one test is gone
// before the next one starts.
class TutorialHelper : public ::testing::Test {
 protected:
  // The members are built before this body runs, so `helper` already holds the address of
  // `settings` when the entries are filled in. The tests depend on it reading the entries at the
  // time of the call.
  TutorialHelper() {
    // Each entry carries its own name, so a copy shows which entry it came from.
    auto& pages = settings.TutorialPopups;
    // The loop copies each pair, but the pair holds a pointer, so the writes still land in
    // `settings`.
    for (auto [entry, name] : std::vector<std::pair<Scripts::Game::TutorialPopupParameters*, std::string>>{
             {&pages.Normal_1, "Normal_1"},
             {&pages.Normal_2, "Normal_2"},
             {&pages.Normal_3, "Normal_3"},
             {&pages.Normal_4, "Normal_4"},
             {&pages.Normal_5, "Normal_5"},
             {&pages.Normal_6, "Normal_6"},
             {&pages.Expert_1, "Expert_1"},
             {&pages.Expert_2, "Expert_2"},
             {&pages.Hardcore_1, "Hardcore_1"},
             {&pages.Hardcore_2, "Hardcore_2"},
             {&pages.Hardcore_3, "Hardcore_3"}}) {
      // Both fields derive from the same name: Normal_3 gets the text key "Normal_3" and the clip
      // "Normal_3.clip". A result mixing two entries would therefore fail one of the two checks on
      // it.
      entry->MainTextKey = name;
      entry->VideoClip = name + ".clip";
    }
  }

  Scripts::Game::GameSpecificSettings settings;
  testing_support::GameModesStandIn modes;
  // Declared last because it takes the addresses of the two members above, which are thus built
  // before it and destroyed after it.
  TutorialPopupHelper helper{&settings, &modes};
};

TEST_F(TutorialHelper, ElevenOfTheTwentyOnePopupTypesArePagesEachFilledFromItsOwnEntry) {
  const std::vector<PopupType> types = AllPopupTypes();
  // The count stops the test when a popup type is added or removed, so that someone decides
  // whether it belongs in kPageEntries. Today 11 are pages and the other 10 must be refused.
  ASSERT_EQ(types.size(), 21u);
  for (PopupType type : types) {
    SCOPED_TRACE(Common::EnumName(type));
    const auto page = kPageEntries.find(type);
    const bool isPage = page != kPageEntries.end();
    EXPECT_EQ(TutorialPopupHelper::IsTutorialPopup(type), isPage);
    if (isPage) {
      // The result is held by value, and its fields are compared with the name the fixture wrote
      // into the matching entry.
      const Scripts::Game::TutorialPopupParameters parameters = helper.PopupTypeToTutorialPopupParameters(type);
      EXPECT_EQ(parameters.MainTextKey, page->second);
      EXPECT_EQ(parameters.VideoClip, page->second + ".clip");
    } else {
      // A popup that is no page must raise an error naming it, not give back an empty set of
      // parameters.
      EXPECT_EQ(InvalidArgumentText([&] { helper.PopupTypeToTutorialPopupParameters(type); }),
                "Popup Type not recognized : " + Common::EnumName(type));
    }
  }
  // PopupType{} is the enum's zero value, tested here because the loop covers just the types in
  // the name table.
  EXPECT_FALSE(TutorialPopupHelper::IsTutorialPopup(PopupType{}));
  EXPECT_EQ(InvalidArgumentText([&] { helper.PopupTypeToTutorialPopupParameters(PopupType{}); }),
            "Popup Type not recognized : 0")
      << "no popup shown yet prints as its number";
}

TEST_F(TutorialHelper, EachPageButTheLastOfItsModeIsFollowedByTheNext) {
  // Eight pairs for eleven pages: Normal gives five, Expert one and Hardcore two, since the last
  // page of each mode has no entry. No pair leads from one mode into another.
  const std::map<PopupType, PopupType> followUps{
      {PopupType::TutorialNormal1, PopupType::TutorialNormal2},
      {PopupType::TutorialNormal2, PopupType::TutorialNormal3},
      {PopupType::TutorialNormal3, PopupType::TutorialNormal4},
      {PopupType::TutorialNormal4, PopupType::TutorialNormal5},
      {PopupType::TutorialNormal5, PopupType::TutorialNormal6},
      {PopupType::TutorialExpert1, PopupType::TutorialExpert2},
      {PopupType::TutorialHardCore1, PopupType::TutorialHardCore2},
      {PopupType::TutorialHardCore2, PopupType::TutorialHardCore3},
  };
  for (PopupType type : AllPopupTypes()) {
    SCOPED_TRACE(Common::EnumName(type));
    const bool isPage = kPageEntries.contains(type);
    // The types found here are done after two checks; the rest fall through to the error cases
    // below.
    if (const auto next = followUps.find(type); next != followUps.end()) {
      EXPECT_TRUE(TutorialPopupHelper::HasFollowUp(type));
      EXPECT_EQ(TutorialPopupHelper::GetFollowUp(type), next->second);
      continue;
    }
    // A last page, or no page at all.
    EXPECT_EQ(InvalidArgumentText([&] { TutorialPopupHelper::GetFollowUp(type); }),
              "Popup Type has no follow up : " + Common::EnumName(type));
    // The two calls differ for a last page: HasFollowUp answers false for TutorialNormal6, while
    // GetFollowUp throws. For a popup that is no page both throw, each with its own message.
    if (isPage)
      EXPECT_FALSE(TutorialPopupHelper::HasFollowUp(type));
    else
      EXPECT_EQ(InvalidArgumentText([&] { TutorialPopupHelper::HasFollowUp(type); }),
                "Popup Type not recognized : " + Common::EnumName(type));
  }
  // The expected name is written out here, so this check doesn't depend on Common::EnumName, which
  // the loop uses to build its expected messages.
  EXPECT_EQ(InvalidArgumentText([] { TutorialPopupHelper::HasFollowUp(PopupType::ApplicationQuit); }),
            "Popup Type not recognized : ApplicationQuit");
}

TEST_F(TutorialHelper, TheSwitchesSelectTheModesFirstAndLastPageAndItsCompletedFlag) {
  struct Case {
    const char* name;
    bool timed;
    bool hoover;
    TutorialPopupHelper::Mode mode;
    PopupType first;
    PopupType last;
  };
  // All four combinations of the two switches. `hoover` matters only while `timed` is on: both
  // untimed rows expect Normal, while the timed rows split into Expert with it and Hardcore
  // without it.
  const std::vector<Case> cases{
      {"Normal, hoover on", false, true, TutorialPopupHelper::Mode::Normal, PopupType::TutorialNormal1,
       PopupType::TutorialNormal6},
      {"Normal, hoover off", false, false, TutorialPopupHelper::Mode::Normal, PopupType::TutorialNormal1,
       PopupType::TutorialNormal6},
      {"Expert", true, true, TutorialPopupHelper::Mode::Expert, PopupType::TutorialExpert1, PopupType::TutorialExpert2},
      {"Hardcore", true, false, TutorialPopupHelper::Mode::Hardcore, PopupType::TutorialHardCore1,
       PopupType::TutorialHardCore3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case starts with the three completed flags false, so the flag set by
    // one case can't satisfy the next.
    testing_support::GameModesStandIn store;
    TutorialPopupHelper pages{&settings, &store};
    store.Set(c.timed, c.hoover);
    EXPECT_EQ(pages.CurrentMode(), c.mode);
    EXPECT_EQ(pages.GetTutorialFirstPopupFromCurrentMode(), c.first);
    EXPECT_EQ(pages.GetLastPopup(), c.last);

    // Only the mode's own flag is read and written.
    auto flags = [&store] {
      // The order Normal, Expert, Hardcore has to match the numeric values of Mode, because the
      // mode is used below as an index into these lists.
      return std::vector<bool>{store.normalTutorial.Value().Completed, store.expertTutorial.Value().Completed,
                               store.hardCoreTutorial.Value().Completed};
    };
    std::vector<bool> expected{false, false, false};
    // For Expert, index 1, this expects {false, true, false}: the write must reach its own flag
    // and leave the other two alone.
    expected[static_cast<std::size_t>(c.mode)] = true;
    EXPECT_FALSE(pages.IsCompletedForCurrentMode());
    pages.SetCompletedForCurrentMode();
    EXPECT_TRUE(pages.IsCompletedForCurrentMode());
    EXPECT_EQ(flags(), expected);

    // Another mode's flag says nothing about this mode.
    std::vector<bool> others{true, true, true};
    // The reverse of the check above: for Expert the store now holds {true, false, true}, and a
    // helper that accepted just any completed flag would wrongly answer true.
    others[static_cast<std::size_t>(c.mode)] = false;
    store.normalTutorial.SetValue({others[0]});
    store.expertTutorial.SetValue({others[1]});
    store.hardCoreTutorial.SetValue({others[2]});
    EXPECT_FALSE(pages.IsCompletedForCurrentMode());
  }
}

TEST_F(TutorialHelper, TheModeIsReadWhenAsked) {
  // One helper is kept through three switch settings, so a mode remembered from construction or
  // from the first question would give a wrong page further down.
  modes.Set(false, true);
  EXPECT_EQ(helper.GetTutorialFirstPopupFromCurrentMode(), PopupType::TutorialNormal1);
  modes.Set(true, false);
  EXPECT_EQ(helper.GetTutorialFirstPopupFromCurrentMode(), PopupType::TutorialHardCore1);
  EXPECT_EQ(helper.GetLastPopup(), PopupType::TutorialHardCore3);
  modes.Set(true, true);
  EXPECT_EQ(helper.GetLastPopup(), PopupType::TutorialExpert2);
}

}  // namespace
}  // namespace Velmora
