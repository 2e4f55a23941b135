// The one table of menu names: the shipped main scene binds every menu's animated root, canvas
// and camera under the identifiers the table gives, and a menu's index is its place in the table.

#include "core/exceptions/Exceptions.hpp"
#include "screen_flow/transitions/Models/MenuSceneNames.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

using namespace Transitions;

namespace {

// Every identifier a scene document binds a component or an object under.
void CollectBinds(const nlohmann::json& node, std::set<std::string>& binds) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "bind" && value.is_string()) binds.insert(value.get<std::string>());
      CollectBinds(value, binds);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) CollectBinds(item, binds);
  }
}

}  // namespace

TEST(MenuSceneNames, TheShippedMainSceneBindsEveryMenuUnderTheTablesIdentifiers) {
  nlohmann::json scene;
  std::ifstream(testing_support::GameHarness::DefaultAssetsFolder() / "scenes" / "main.json") >> scene;
  std::set<std::string> binds;
  CollectBinds(scene, binds);
  for (const MenuType menu : kMenus) {
    SCOPED_TRACE(std::string(MenuSceneName(menu)));
    EXPECT_EQ(binds.count(AnimationRootId(menu)), 1u);
    EXPECT_EQ(binds.count(CanvasId(menu)), 1u);
    EXPECT_EQ(binds.count(CameraId(menu)), 1u);
  }
  // The option menu's objects carry a name of their own.
  EXPECT_EQ(CanvasId(MenuType::OptionMenu), "OptionsMenu/Canvas");
  EXPECT_EQ(binds.count("OptionMenu/Canvas"), 0u);
}

TEST(MenuSceneNames, EachMenuHasOneRowAndAValueOutsideTheEnumerationIsRejected) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < kMenuCount; ++i) {
    EXPECT_EQ(MenuIndex(kMenus[i]), i);
    names.insert(std::string(MenuSceneName(kMenus[i])));
  }
  EXPECT_EQ(names.size(), kMenuCount) << "two menus share a name";
  EXPECT_EQ(Common::EnumTraits<MenuType>::names.size(), kMenuCount) << "a menu is missing from the table";
  EXPECT_THROW(MenuIndex(static_cast<MenuType>(3)), Common::ArgumentOutOfRangeException);
  EXPECT_THROW(AnimationRootId(static_cast<MenuType>(512)), Common::ArgumentOutOfRangeException);
}
