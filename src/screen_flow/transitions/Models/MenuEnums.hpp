#pragma once
// The menus, the stages of a move between two menus, and what can move the menu state.
// Bit values compared for equality, never masked.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Transitions {

enum class MenuType : int32_t {
  LoadingMenu = 2,
  SplashMenu = 4,
  LevelMenu = 8,
  OptionMenu = 16,
  InGameMenu = 32,
  PauseMenu = 64,
  EndGameMenu = 128,
  AdvertisementMenu = 256,
};

enum class TransitionState : int32_t {
  Closing = 2,                   // the previous menu's hide animation runs
  Opening = 4,                   // the current menu's show animation runs
  Done = 8,                      // the current menu is fully shown
  TryingToShowInterstitial = 16  // the previous menu is hidden and an interstitial was asked for
};

enum class ChangeMenuIntentType : int32_t {
  OpenAnimationFinished = 1,
  CloseAnimationFinished = 2,
  BeginTransition = 3,
  InterstitialFinished = 4,
};

}  // namespace Transitions

template <>
struct Common::EnumTraits<Transitions::MenuType> {
  using E = Transitions::MenuType;
  static constexpr std::array<std::pair<E, std::string_view>, 8> names{{
      {E::LoadingMenu, "LoadingMenu"},
      {E::SplashMenu, "SplashMenu"},
      {E::LevelMenu, "LevelMenu"},
      {E::OptionMenu, "OptionMenu"},
      {E::InGameMenu, "InGameMenu"},
      {E::PauseMenu, "PauseMenu"},
      {E::EndGameMenu, "EndGameMenu"},
      {E::AdvertisementMenu, "AdvertisementMenu"},
  }};
};

template <>
struct Common::EnumTraits<Transitions::TransitionState> {
  using E = Transitions::TransitionState;
  static constexpr std::array<std::pair<E, std::string_view>, 4> names{{
      {E::Closing, "Closing"},
      {E::Opening, "Opening"},
      {E::Done, "Done"},
      {E::TryingToShowInterstitial, "TryingToShowInterstitial"},
  }};
};

template <>
struct Common::EnumTraits<Transitions::ChangeMenuIntentType> {
  using E = Transitions::ChangeMenuIntentType;
  static constexpr std::array<std::pair<E, std::string_view>, 4> names{{
      {E::OpenAnimationFinished, "OpenAnimationFinished"},
      {E::CloseAnimationFinished, "CloseAnimationFinished"},
      {E::BeginTransition, "BeginTransition"},
      {E::InterstitialFinished, "InterstitialFinished"},
  }};
};
