#pragma once
// The one table from a menu to the name its objects carry in a scene, and what follows from it:
// a menu's index (its row in the table, the order of MenuType's values) and the scene identifiers
// of its animated root, canvas and camera, which are the name followed by "/AnimationRoot",
// "/Canvas" and "/Camera". The names are the enumerators' own except for the option menu, whose
// objects are named "OptionsMenu".

#include "core/exceptions/Exceptions.hpp"
#include "screen_flow/transitions/Models/MenuEnums.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Transitions {

struct MenuSceneNameEntry {
  MenuType menu;
  std::string_view name;
};

inline constexpr std::size_t kMenuCount = 8;

inline constexpr std::array<MenuSceneNameEntry, kMenuCount> kMenuSceneNames{{
    {MenuType::LoadingMenu, "LoadingMenu"},
    {MenuType::SplashMenu, "SplashMenu"},
    {MenuType::LevelMenu, "LevelMenu"},
    {MenuType::OptionMenu, "OptionsMenu"},
    {MenuType::InGameMenu, "InGameMenu"},
    {MenuType::PauseMenu, "PauseMenu"},
    {MenuType::EndGameMenu, "EndGameMenu"},
    {MenuType::AdvertisementMenu, "AdvertisementMenu"},
}};

// Every menu, in table order: kMenus[MenuIndex(m)] == m.
inline constexpr std::array<MenuType, kMenuCount> kMenus = [] {
  std::array<MenuType, kMenuCount> menus{};
  for (std::size_t i = 0; i < kMenuCount; ++i) menus[i] = kMenuSceneNames[i].menu;
  return menus;
}();

// The menu's row in the table; a value outside MenuType's raises ArgumentOutOfRangeException.
constexpr std::size_t MenuIndex(MenuType menu) {
  for (std::size_t i = 0; i < kMenuCount; ++i)
    if (kMenuSceneNames[i].menu == menu) return i;
  throw Common::ArgumentOutOfRangeException("menu");
}

// The name of the menu's objects in a scene ("OptionsMenu" for the option menu).
constexpr std::string_view MenuSceneName(MenuType menu) { return kMenuSceneNames[MenuIndex(menu)].name; }

// "<name>/AnimationRoot": the menu's show/hide animator, its receiver and its dispatcher.
inline std::string AnimationRootId(MenuType menu) { return std::string(MenuSceneName(menu)) + "/AnimationRoot"; }
// "<name>/Canvas": the menu's canvas.
inline std::string CanvasId(MenuType menu) { return std::string(MenuSceneName(menu)) + "/Canvas"; }
// "<name>/Camera": the camera that draws the menu.
inline std::string CameraId(MenuType menu) { return std::string(MenuSceneName(menu)) + "/Camera"; }

}  // namespace Transitions
